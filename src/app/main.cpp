#include "kit/AppIcon.h"
#include "kit/FontConstants.h"
#include "kit/ThemeColors.h"
#include "app/MyApp.h"
#include "app/SingleInstance.h"
#include "app/Startup.h"
#include "core/AppIdentity.h"
#include "map/TileCoverage.h"
#include "map/ui/MapView.h"
#include "notifications/NotificationService.h"
#include "notifications/ui/FallbackNotifier.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QIcon>
#include <QLocale>
#include <QPalette>
#include <QStyle>
#include <QTimer>

#include <cstdio>

namespace {

// The start-up benchmark's map figure: the time until the Map tab has drawn
// a frame holding every tile of its view. Polled, so it costs the window
// nothing when the variable is not set.
void reportMapFrame(QWidget* root, const QElapsedTimer& sinceStart)
{
    auto* poll = new QTimer(root);
    poll->setInterval(2);
    QObject::connect(poll, &QTimer::timeout, root, [root, poll, &sinceStart] {
        auto* map = root->findChild<MapView*>();
        if (!map || !map->isVisible() || map->camera().viewport().isEmpty())
            return;
        const QList<TileId> tiles = TileCoverage::tiles(map->camera());
        for (const TileId tile : tiles) {
            if (!map->tileLoader().image(tile))
                return;
        }
        poll->stop();
        map->repaint();
        std::printf("map-frame-ms %lld tiles %lld\n", static_cast<long long>(sinceStart.elapsed()),
                    static_cast<long long>(tiles.size()));
        std::fflush(stdout);
        QApplication::quit();
    });
    poll->start();
}

// The options this program knows besides Qt's own (-platform, -style, …),
// which QApplication takes out of the arguments before they are checked.
void describeOptions(QCommandLineParser& parser)
{
    parser.setApplicationDescription(
        QStringLiteral("Predict amateur satellite passes, get reminded before they start and log your QSOs."));
    parser.addHelpOption();
    parser.addVersionOption();
    // Qt's options are single-dash words: "-reverse" must not read as "-v".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
}

// --help and --version are answered before the window's application object
// exists, so they need no display and open no file, socket or settings store.
// Qt prints them and ends the process.
void answerInformationRequest(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    describeOptions(parser);
    // Qt's own options are unknown here; they are checked after QApplication.
    parser.parse(arguments);
    const bool help = parser.isSet(QStringLiteral("help"));
    if (!help && !parser.isSet(QStringLiteral("version")))
        return;
    const QCoreApplication information(argc, argv);
    if (help)
        parser.showHelp();
    parser.showVersion();
}

}  // namespace

int main(int argc, char* argv[])
{
    QElapsedTimer sinceStart;
    sinceStart.start();

    QApplication::setOrganizationName(QStringLiteral("Orbiqa"));
    QApplication::setApplicationName(AppIdentity::name);
    QApplication::setApplicationVersion(QStringLiteral(ORBIQA_VERSION));
    answerInformationRequest(argc, argv);

    QApplication app(argc, argv);
    {
        // What is left once Qt took its own options: anything unknown ends
        // the start with Qt's message and usage hint.
        QCommandLineParser parser;
        describeOptions(parser);
        parser.process(app);
    }
    // Ties the window to the installed desktop entry (the Wayland app id;
    // on X11 the entry's StartupWMClass matches the application name).
    QApplication::setDesktopFileName(AppIdentity::desktopId);
    // The installed theme icon where there is one, else the drawn icon, so a
    // build run from its folder has its icon in the task bar too.
    QIcon windowIcon = QIcon::fromTheme(AppIdentity::desktopId);
    if (windowIcon.isNull()) {
        for (const int size : {16, 32, 48, 64, 128})
            windowIcon.addPixmap(QPixmap::fromImage(AppIcon::image(size)));
    }
    QApplication::setWindowIcon(windowIcon);

    // One instance per user: a second start brings the first to the front.
    SingleInstance instance;
    if (!instance.claim())
        return 0;

    // Dates and numbers read the same on every desktop, whatever its locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // A fixed light toolkit look with the blue primary colour; dark mode is
    // drawn by the pages themselves.
    QApplication::setStyle(QStringLiteral("Fusion"));
    QPalette palette = QApplication::style()->standardPalette();
    palette.setColor(QPalette::Highlight, ThemeColors::accentColor());
    QApplication::setPalette(palette);
    FontConstants::loadApplicationFonts();
    QApplication::setFont(FontConstants::globalFontStyle().font);

    // Reminders no notification server takes go to the tray or the window;
    // gone before the application object, as its tray icon needs it.
    FallbackNotifier reminderFallback;
    NotificationService::instance().setFallback(&reminderFallback);

    std::unique_ptr<MyApp> root;
    QObject::connect(&instance, &SingleInstance::raiseRequested, &app, [&root] {
        if (!root)
            return;
        root->showNormal();
        root->raise();
        root->activateWindow();
    });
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
        } else if (qEnvironmentVariableIsSet("ORBIQA_REPORT_MAP_FRAME")) {
            reportMapFrame(root.get(), sinceStart);
        }
    });
    return QApplication::exec();
}
