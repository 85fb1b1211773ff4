#include "kit/ConfirmDialog.h"

#include "kit/ThemeColors.h"

#include <QCoroSignal>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

ConfirmDialog::ConfirmDialog(const QString& title, const QString& text, const QStringList& choices, QWidget* parent)
    : GradientDialog(QStringLiteral("help_outline"), title, parent)
{
    auto* divider = new QFrame;
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: %1;").arg(ThemeColors::dialogBorderColor().name()));
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(labelStyleSheet(13));
    bodyLayout()->addWidget(divider);
    bodyLayout()->addWidget(label);
    addButton(QStringLiteral("Cancel"), Rejected);
    // Accepted is 1: the first choice answers as a plain "Confirm" did.
    for (qsizetype i = 0; i < choices.size(); ++i)
        addButton(choices[i], int(Accepted + i));
}

QCoro::Task<bool> ConfirmDialog::ask(QWidget* parent, QString title, QString text)
{
    QStringList confirm(QStringLiteral("Confirm"));
    co_return co_await choose(parent, std::move(title), std::move(text), std::move(confirm)) == 0;
}

QCoro::Task<int> ConfirmDialog::choose(QWidget* parent, QString title, QString text, QStringList choices)
{
    // Deleted here rather than on close: the answer arrives queued on the
    // dialog, and a dialog deleted on close would drop it.
    QPointer<ConfirmDialog> dialog = new ConfirmDialog(title, text, choices, parent);
    dialog->open();
    const int result = co_await qCoro(dialog.data(), &QDialog::finished);
    if (dialog)
        dialog->deleteLater();
    co_return result - Accepted;
}
