#include "platform/ui/DesktopFilePicker.h"

#include <QCoroSignal>
#include <QFileDialog>
#include <QPointer>

QCoro::Task<QString> DesktopFilePicker::pickFile(QWidget* parent, QString title, QString extension)
{
    QPointer<QFileDialog> dialog = new QFileDialog(parent, title);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setNameFilter(extension.toUpper() + QStringLiteral(" files (*.") + extension + u')');
    dialog->setWindowModality(Qt::WindowModal);
    dialog->open();
    // Deleted here rather than on close: the answer arrives queued on the
    // dialog, and a dialog deleted on close would drop it.
    const int answer = co_await qCoro(dialog.data(), &QDialog::finished);
    QString path;
    if (dialog) {
        if (answer == QDialog::Accepted && !dialog->selectedFiles().isEmpty())
            path = dialog->selectedFiles().first();
        dialog->deleteLater();
    }
    co_return path;
}
