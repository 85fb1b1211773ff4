/*
 * Shows a pass alert by other means when no notification server answers. show tries a tray balloon
 * first and otherwise puts a timed message bar on a host window. The tray icon is created on first
 * use and kept for the notifier's lifetime, so later alerts reuse the same icon.
 */
#include "notifications/ui/FallbackNotifier.h"

#include "platform/ui/MessageBar.h"

#include <QApplication>
#include <QStyle>
#include <QSystemTrayIcon>

namespace {

QWidget* hostWindow()
{
    // The active window comes first. Otherwise the first visible plain top-level window in Qt's
    // list is used, which skips dialogs, tool windows and other window types.
    if (QWidget* active = QApplication::activeWindow())
        return active;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (window->isVisible() && window->windowType() == Qt::Window)
            return window;
    }
    return nullptr;
}

}  // namespace

FallbackNotifier::FallbackNotifier() = default;
FallbackNotifier::~FallbackNotifier() = default;

void FallbackNotifier::show(const PassAlert& alert)
{
    // Widgets need a QApplication; a console-only process has nowhere to show.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    if (_showInTray(alert))
        return;
    if (QWidget* window = hostWindow())
        MessageBar::showMessage(window, alert.title + QStringLiteral(" — ") + alert.body, kMessageSeconds);
}

bool FallbackNotifier::_showInTray(const PassAlert& alert)
{
    // Returning false here lets show fall through to the message bar.
    if (!QSystemTrayIcon::isSystemTrayAvailable() || !QSystemTrayIcon::supportsMessages())
        return false;
    if (!_tray) {
        QIcon icon = QApplication::windowIcon();
        // If the application has no window icon, a standard information icon is used, so the tray
        // is never given an empty icon.
        if (icon.isNull())
            icon = QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation);
        _tray = std::make_unique<QSystemTrayIcon>(icon);
        _tray->setToolTip(QStringLiteral("Orbiqa"));
    }
    _tray->show();
    // The tray balloon gets the long text, while the message bar gets only the title and body.
    _tray->showMessage(alert.title, alert.expandedText, QSystemTrayIcon::Information);
    return true;
}
