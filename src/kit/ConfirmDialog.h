#pragma once

#include "kit/GradientDialog.h"

#include <QCoroTask>

#include <QStringList>

// A question: title, a divider, the text, "Cancel" and the choices after it
// ("Confirm" for a yes-or-no question).
class ConfirmDialog : public GradientDialog
{
    Q_OBJECT
public:
    ConfirmDialog(const QString& title, const QString& text, const QStringList& choices, QWidget* parent = nullptr);

    // Opens the dialog and answers true only for "Confirm"; "Cancel",
    // Escape and closing the window answer false.
    static QCoro::Task<bool> ask(QWidget* parent, QString title, QString text);
    // Answers the index of the choice taken; -1 for "Cancel", Escape and
    // closing the window.
    static QCoro::Task<int> choose(QWidget* parent, QString title, QString text, QStringList choices);
};
