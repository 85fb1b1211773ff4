#include "kit/FontConstants.h"
#include "app/MyApp.h"
#include "app/Startup.h"
#include "notifications/NotificationService.h"
#include "notifications/ui/FallbackNotifier.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QPalette>
#include <QStyle>
#include <QTimer>

#include <cstdio>

int main(int argc, char* argv[])
{
    QElapsedTimer sinceStart;
    sinceStart.start();

    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Orbiqa"));
    QApplication::setApplicationName(QStringLiteral("Orbiqa"));
    QApplication::setApplicationVersion(QStringLiteral(ORBIQA_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("orbiqa"));
    // Dates and numbers read the same on every desktop, whatever its locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // A fixed light toolkit look with the blue primary colour; dark mode is
    // drawn by the pages themselves.
    QApplication::setStyle(QStringLiteral("Fusion"));
    QPalette palette = QApplication::style()->standardPalette();
    palette.setColor(QPalette::Highlight, QColor::fromRgb(0xFF2196F3));
    QApplication::setPalette(palette);
    FontConstants::loadApplicationFonts();
    QApplication::setFont(FontConstants::globalFontStyle().font);

    // Reminders no notification server takes go to the tray or the window;
    // gone before the application object, as its tray icon needs it.
    FallbackNotifier reminderFallback;
    NotificationService::instance().setFallback(&reminderFallback);

    std::unique_ptr<MyApp> root;
    _initializeServices().then([&] {
        root = std::make_unique<MyApp>();
        root->show();
        // The start-up benchmark asks for the time to the first frame.
        if (qEnvironmentVariableIsSet("ORBIQA_REPORT_FIRST_FRAME")) {
            QTimer::singleShot(0, [&] {
                std::printf("first-frame-ms %lld\n", static_cast<long long>(sinceStart.elapsed()));
                std::fflush(stdout);
                QApplication::quit();
            });
        }
    });
    return QApplication::exec();
}
