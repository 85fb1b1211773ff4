/*
 * Builds the main window around a stacked widget. The widget's first page is the home shell, which
 * wraps the master page in a background, and the Navigator is attached to the stack. The Navigator
 * also gets builders for three destinations, so it can create those pages when asked. The window
 * title follows the language flag and is set again each time the theme notifier signals a change.
 */
#include "app/MyApp.h"

#include "kit/Background.h"
#include "core/GlobalData.h"
#include "app/HomeWrapper.h"
#include "app/MasterPage.h"
#include "kit/Navigator.h"
#include "n2yo/ui/ApiHitWarningBar.h"
#include "notifications/ui/NotificationListPage.h"
#include "qso/ui/MyQsoListPage.h"
#include "radio/ui/LivePassPage.h"
#include "settings/ChangeNotifier.h"

#include <QStackedWidget>

MyApp::MyApp(QWidget* parent) : QMainWindow(parent), _pages(new QStackedWidget(this)), _master(new MasterPage)
{
    _home = new HomeWrapper(new Background(_master));
    _pages->addWidget(_home);
    Navigator::instance().attach(_pages);
    // Each builder receives a string. Only the live-pass builder uses it, passing it on as the
    // satellite name.
    Navigator::instance().setBuilder(Navigator::Destination::ScheduledNotifications,
                                     [](const QString&) { return new NotificationListPage; });
    Navigator::instance().setBuilder(Navigator::Destination::QsoList, [](const QString&) { return new MyQsoListPage; });
    Navigator::instance().setBuilder(Navigator::Destination::LivePass,
                                     [](const QString& satellite) { return new LivePassPage(satellite); });
    setCentralWidget(_pages);
    setMinimumSize(720, 560);
    resize(1180, 800);
    connect(&ThemeNotifier(), &ChangeNotifier::changed, this, &MyApp::rebuild);
    // The request counter's two warnings float over whichever page counted.
    ApiHitWarningBar::install();
    // Runs once here so the title is correct before any theme change arrives.
    rebuild();
}

QString MyApp::productName()
{
    return isEnglish ? QStringLiteral("Orbiqa") : QStringLiteral("أوربيكا");
}

void MyApp::rebuild()
{
    setWindowTitle(productName());
    update();
}
