#pragma once

#include <QCoroTask>
#include <QString>

class QWidget;

// Lets the operator choose one file to open: the desktop's file dialog,
// unless a test chose another picker.
class FilePicker
{
public:
    virtual ~FilePicker() = default;

    // The chosen file's path, or empty when the operator cancelled.
    // `extension` restricts the choice ("json", without the dot).
    virtual QCoro::Task<QString> pickFile(QWidget* parent, QString title, QString extension) = 0;

    static FilePicker& instance();

    // Makes `picker` the process-wide picker; nullptr restores the desktop
    // one. The caller keeps ownership and must restore before destroying it.
    static void setInstanceForTesting(FilePicker* picker);
};
