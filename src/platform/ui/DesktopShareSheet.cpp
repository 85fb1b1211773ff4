#include "platform/ui/DesktopShareSheet.h"

#include "platform/ui/ShareDialog.h"

#include <QApplication>
#include <QCoroSignal>
#include <QScopedPointer>
#include <QScreen>

namespace {

// Files can be handed on only through a dialog, which needs a widget
// application with a screen to show it on.
bool hasDisplay()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr &&
           QGuiApplication::primaryScreen() != nullptr;
}

}  // namespace

QCoro::Task<ShareResult> DesktopShareSheet::share(const QStringList& files, const QString& text, const QString& subject,
                                                  QWidget* anchor)
{
    if (!hasDisplay())
        co_return ShareResult::Unavailable;

    // Owned here rather than by the anchor's window, so closing that window
    // cannot delete the dialog while this waits for it. Deleted later, as
    // this resumes from inside the dialog's own signal.
    const QScopedPointer<ShareDialog, QScopedPointerDeleteLater> dialog(new ShareDialog(files, text, subject));
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->adjustSize();
    if (anchor) {
        const QRect area = anchor->window()->frameGeometry();
        QRect placed = dialog->frameGeometry();
        placed.moveCenter(area.center());
        dialog->move(placed.topLeft());
    }
    dialog->show();

    const auto result = co_await qCoro(dialog.data(), &QDialog::finished);
    co_return result == QDialog::Accepted ? ShareResult::Shared : ShareResult::Dismissed;
}
