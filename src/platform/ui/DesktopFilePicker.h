#pragma once

#include "platform/ui/FilePicker.h"

// The desktop's file dialog, shown modal over the parent's window.
class DesktopFilePicker : public FilePicker
{
public:
    QCoro::Task<QString> pickFile(QWidget* parent, QString title, QString extension) override;
};
