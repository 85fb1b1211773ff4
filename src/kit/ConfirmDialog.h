#pragma once

#include "kit/GradientDialog.h"

#include <QCoroTask>

// A yes-or-no question: title, a divider, the text, "Cancel" and "Confirm".
class ConfirmDialog : public GradientDialog
{
    Q_OBJECT
public:
    ConfirmDialog(const QString& title, const QString& text, QWidget* parent = nullptr);

    // Opens the dialog and answers true only for "Confirm"; "Cancel",
    // Escape and closing the window answer false.
    static QCoro::Task<bool> ask(QWidget* parent, QString title, QString text);
};
