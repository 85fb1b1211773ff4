// Every control a keyboard can reach says what it is: a screen reader (Orca,
// through AT-SPI) hears each focusable widget's accessible name, which is
// its text, the text of the label that names it, or the name it was given.
// Walks the six tabs and every page pushed over the shell.

#include "fixtures/TempDataHome.h"
#include "fixtures/TempSettings.h"
#include "app/BottomNavBar.h"
#include "app/MasterPage.h"
#include "kit/AppBar.h"
#include "app/MyApp.h"
#include "app/Startup.h"
#include "core/GlobalData.h"
#include "kit/Navigator.h"
#include "kit/Page.h"
#include "pages/ui/FirstTimeDialog.h"
#include "pages/ui/SupportPage.h"
#include "pages/ui/UserManualPage.h"
#include "passes/ui/PassTimelinePage.h"
#include "qso/QsoRecord.h"
#include "qso/ui/HomePage2.h"
#include "settings/Settings.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLineEdit>
#include <QtTest>

#include <functional>

using namespace Qt::StringLiterals;

class AccessibilityTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempDataHome> _dataHome;
    std::unique_ptr<TempSettings> _settings;
    std::unique_ptr<MyApp> _app;

    // What a screen reader says for the widget; empty when it says nothing.
    static QString spokenName(QWidget* widget)
    {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
        return face ? face->text(QAccessible::Name).trimmed() : QString();
    }

    static QString describe(QWidget* widget)
    {
        QString text = QString::fromLatin1(widget->metaObject()->className());
        if (!widget->objectName().isEmpty())
            text += u'#' + widget->objectName();
        for (QWidget* up = widget->parentWidget(); up && !qobject_cast<Page*>(up); up = up->parentWidget()) {
            if (!up->objectName().isEmpty() && !up->objectName().startsWith(u"qt_")) {
                text += QStringLiteral(" in ") + up->objectName();
                break;
            }
        }
        return text;
    }

    // Focusable widgets of `root` (shown or not: a control that appears later
    // needs its name as much) that a screen reader would announce unnamed.
    static QStringList unnamed(QWidget* root, const QString& pageName)
    {
        QStringList offenders;
        for (QWidget* widget : root->findChildren<QWidget*>()) {
            if (!(widget->focusPolicy() & Qt::TabFocus))
                continue;
            // Parts of Qt's composite widgets (a spin box's line edit, a
            // scroll area's viewport, a combo box's list) are announced
            // through their owner.
            if (widget->objectName().startsWith(u"qt_") || widget->inherits("QComboBoxListView"))
                continue;
            if (spokenName(widget).isEmpty())
                offenders << pageName + QStringLiteral(": ") + describe(widget);
        }
        return offenders;
    }

private Q_SLOTS:
    void init()
    {
        isEnglish = true;
        isDarkMode = false;
        // The QSO log and reminders a test writes stay in a folder of its own.
        _dataHome = std::make_unique<TempDataHome>();
        _settings = std::make_unique<TempSettings>();
        QCoro::waitFor(_initializeServices());
        _settings->keepTilesLocal();
        // A request a test sets off goes nowhere.
        QVERIFY(QCoro::waitFor(Settings::n2yoBaseUrl.write(QStringLiteral("http://127.0.0.1:9"))));
        _app = std::make_unique<MyApp>();
        _app->resize(1000, 700);
        _app->show();
        QVERIFY(QTest::qWaitForWindowExposed(_app.get()));
    }

    void cleanup()
    {
        while (Navigator::instance().depth() > 0)
            Navigator::instance().pop();
        _app.reset();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<FirstTimeDialog*>(w))
                delete w;
        }
        _settings.reset();
        _dataHome.reset();
    }

    void everyFocusableControlHasAName()
    {
        QStringList offenders;
        MasterPage* shell = _app->masterPage();
        offenders << unnamed(shell->appBar(), QStringLiteral("title bar"));
        offenders << unnamed(shell->bottomNavBar(), QStringLiteral("tab bar"));
        if ((shell->bottomNavBar()->focusPolicy() & Qt::TabFocus) && spokenName(shell->bottomNavBar()).isEmpty())
            offenders << QStringLiteral("tab bar: BottomNavBar");
        for (int i = 0; i < MasterPage::kTabCount; ++i) {
            shell->selectTab(i);
            offenders << unnamed(shell->page(i), QStringLiteral("tab %1").arg(i));
        }

        auto editor = [] {
            auto* page = new HomePage2;
            QsoRecord record;
            record.callsign = QStringLiteral("DL1ABC");
            page->startEditing(0, record);
            return page;
        };
        const QDateTime from = QDateTime::currentDateTimeUtc();
        const std::pair<QString, std::function<void()>> pushed[] = {
            {QStringLiteral("reminder list"),
             [] { Navigator::instance().open(Navigator::Destination::ScheduledNotifications); }},
            {QStringLiteral("QSO list"), [] { Navigator::instance().open(Navigator::Destination::QsoList); }},
            {QStringLiteral("QSO edit"), [&] { Navigator::instance().push(editor()); }},
            {QStringLiteral("pass timeline"),
             [&] { Navigator::instance().push(new PassTimelinePage({}, u"JO62qm"_s, from, from.addDays(1))); }},
            {QStringLiteral("live pass"),
             [] { Navigator::instance().open(Navigator::Destination::LivePass, u"ISS"_s); }},
            {QStringLiteral("user manual"), [] { Navigator::instance().push(new UserManualPage); }},
            {QStringLiteral("support"), [] { Navigator::instance().push(new SupportPage); }},
        };
        for (const auto& [name, open] : pushed) {
            open();
            Page* page = Navigator::instance().top();
            QVERIFY2(page, qPrintable(name));
            offenders << unnamed(page, name);
            Navigator::instance().pop();
        }
        QVERIFY2(offenders.isEmpty(), qPrintable(QStringLiteral("\n  ") + offenders.join(QStringLiteral("\n  "))));
    }

    // The tab bar is one stop of the Tab chain; the arrows walk the tabs.
    void tabBarWorksFromTheKeyboard()
    {
        MasterPage* shell = _app->masterPage();
        QWidget* bar = shell->bottomNavBar();
        QVERIFY(bar->focusPolicy() & Qt::TabFocus);
        bar->setFocus();
        QTest::keyClick(bar, Qt::Key_Right);
        QCOMPARE(shell->selectedIndex(), 1);
        QCOMPARE(bar->accessibleDescription(), QStringLiteral("One Sat"));
        QTest::keyClick(bar, Qt::Key_End);
        QCOMPARE(shell->selectedIndex(), MasterPage::kTabCount - 1);
        QTest::keyClick(bar, Qt::Key_Right);
        QCOMPARE(shell->selectedIndex(), MasterPage::kTabCount - 1);
        QTest::keyClick(bar, Qt::Key_Left);
        QCOMPARE(shell->selectedIndex(), MasterPage::kTabCount - 2);
        QTest::keyClick(bar, Qt::Key_Home);
        QCOMPARE(shell->selectedIndex(), 0);
    }

    // Enter in a field of a form presses the page's main button.
    void enterPressesThePageMainButton_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("button");
        QTest::newRow("One Sat") << 1 << "duration"
                                 << "request";
        QTest::newRow("Many Sats") << 2 << "startTime"
                                   << "request";
        QTest::newRow("New QSO") << 3 << "field0"
                                 << "saveQso";
        QTest::newRow("My Settings") << 4 << "email"
                                     << "saveSettings";
    }
    void enterPressesThePageMainButton()
    {
        QFETCH(int, tab);
        QFETCH(QString, field);
        QFETCH(QString, button);
        MasterPage* shell = _app->masterPage();
        shell->selectTab(tab);
        Page* page = shell->page(tab);
        auto* edit = page->findChild<QLineEdit*>(field);
        auto* main = page->findChild<QAbstractButton*>(button);
        QVERIFY(edit);
        QVERIFY(main);
        // A form that is filled in, so that its button can act.
        for (QLineEdit* other : page->findChildren<QLineEdit*>()) {
            if (other->text().isEmpty())
                other->setText(QStringLiteral("1"));
        }
        QVERIFY(main->isEnabled());
        QSignalSpy clicked(main, &QAbstractButton::clicked);
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(clicked.size(), 1);
    }
};

QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
