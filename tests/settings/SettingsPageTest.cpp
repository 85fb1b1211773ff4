/*
 * Drives SettingsPage through its widgets, found by object name: it types, clicks and saves, then
 * reads the message bar, the error labels under each input, the SettingsStore and the notifier
 * events. Each test gets a fresh TempSettings from init(). cleanup() releases the notifier log,
 * any leftover dialogs, the page and the settings, in that order. openPage() builds the page and
 * waits until it has loaded and the keyring has answered; find(), type(), click(), save() and
 * error() all work on that page, so they need it first. Some tests build the whole MyApp shell
 * instead, and picture tests write PNGs to ORBIQA_TEST_OUTPUT_DIR. The global isDarkMode and
 * isEnglish flags are reset where tests change them.
 */
#include "fixtures/PictureLooks.h"
#include "kit/AppBar.h"
#include "kit/Background.h"
#include "app/BottomNavBar.h"
#include "app/MasterPage.h"
#include "app/MyApp.h"
#include "kit/Navigator.h"
#include "core/GlobalData.h"
#include "kit/ThemeColors.h"
#include "catalogue/SatelliteData.h"
#include "fixtures/NotifierLog.h"
#include "fixtures/TempSettings.h"
#include "notifications/ui/NotificationListPage.h"
#include "pages/ui/FirstTimeDialog.h"
#include "platform/ui/MessageBar.h"
#include "settings/ChangeNotifier.h"
#include "settings/Settings.h"
#include "settings/ui/SatelliteSelectionSection.h"
#include "settings/ui/SettingsPage.h"
#include "settings/ui/MySatellitesSection.h"
#include "settings/ui/RadioSettingsSection.h"
#include "settings/ui/UserSatelliteDialog.h"
#include "catalogue/UserCatalogue.h"
#include "fixtures/TempDataHome.h"
#include "kit/CheckBox.h"
#include "kit/ConfirmDialog.h"
#include "kit/SectionPanel.h"
#include "kit/ToggleSwitch.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QtTest>

namespace K = Settings;

// The fixture owns one page and one settings sandbox at a time. Tests that make a second page
// replace or reset _page themselves.
class SettingsPageTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempSettings> _settings;
    // Destroyed in cleanup() before _settings, so the page never outlives the store it loaded
    // from.
    std::unique_ptr<SettingsPage> _page;
    // Null until listen() is called. events() dereferences it, so every test that reads events
    // must call listen() first.
    std::unique_ptr<NotifierLog> _log;

    // Any earlier page is destroyed when the new one is assigned. Every field then reads from the
    // store as it is now, which tests use to check that saved values load back.
    SettingsPage& openPage()
    {
        _page = std::make_unique<SettingsPage>();
        _page->resize(900, 700);
        _page->show();
        // The key's input opens once the keyring has answered.
        [&] { QTRY_VERIFY(!_page->isLoading() && !find<QLineEdit>(QStringLiteral("apiKey"))->isReadOnly()); }();
        // QTRY_VERIFY returns on failure, which only a void function allows; that is why the wait
        // is wrapped in a lambda. A timeout ends just the lambda, so the page is still returned
        // and the caller carries on after the recorded failure.
        return *_page;
    }

    // Searches all descendants of _page, so openPage() must come first. A missing name aborts the
    // whole run with qFatal instead of handing back a null pointer, so a misspelt object name
    // shows at once.
    template <typename T>
    T* find(const QString& name)
    {
        auto* w = _page->findChild<T*>(name);
        if (!w)
            qFatal("no widget %s", qPrintable(name));
        return w;
    }

    // The field is cleared first, so it ends up holding exactly text. An empty text just leaves it
    // empty. keyClicks sends real key events, unlike setText.
    void type(const QString& field, const QString& text)
    {
        auto* input = find<QLineEdit>(field);
        input->clear();
        QTest::keyClicks(input, text);
    }

    // Each click lands 10 pixels in from the right edge, halfway down. A 100×30 button, for
    // example, is hit at (90, 15). times repeats the same click, as used for the step buttons.
    void click(const QString& name, int times = 1)
    {
        auto* button = find<QAbstractButton>(name);
        for (int i = 0; i < times; ++i)
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(button->width() - 10, button->height() / 2));
    }

    // Waits up to 5000 ms for the page to stop loading. On a timeout it returns a marker text
    // instead of whatever the message bar still shows, so a stuck save fails the comparisons
    // rather than passing on an old message.
    QString save()
    {
        click(QStringLiteral("saveSettings"));
        if (!QTest::qWaitFor([&] { return !_page->isLoading(); }, 5000))
            return QStringLiteral("(still saving)");
        return MessageBar::currentText(_page.get());
    }

    // The label name is the field name plus "Error", for example "apiKeyError". A label hidden
    // from the page counts as no refusal even if it still holds old text, so an empty result means
    // nothing is shown.
    QString error(const QString& field)
    {
        auto* label = find<QLabel>(field + QStringLiteral("Error"));
        return label->isVisibleTo(_page.get()) ? label->text() : QString();
    }

    // Polls the top-level widgets for the default qWaitFor time and keeps the last visible
    // ConfirmDialog it finds. Returns nullptr when none appears, which callers check with QVERIFY.
    static ConfirmDialog* openConfirmDialog()
    {
        ConfirmDialog* dialog = nullptr;
        QTest::qWaitFor([&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* d = qobject_cast<ConfirmDialog*>(w); d && d->isVisible())
                    dialog = d;
            }
            return dialog != nullptr;
        });
        return dialog;
    }

    // Picks the choice that saves as `value`.
    void choose(const QString& name, const QVariant& value)
    {
        // findData matches the item's stored data, not its visible text. choose(name, 450), for
        // example, picks whichever entry saves as 450.
        auto* box = find<QComboBox>(name);
        const int at = box->findData(value);
        if (at < 0)
            qFatal("no choice %s in %s", qPrintable(value.toString()), qPrintable(name));
        box->setCurrentIndex(at);
    }

    // A new log replaces any earlier one, so only events from this moment on are recorded.
    void listen() { _log = std::make_unique<NotifierLog>(); }
    QStringList& events() { return _log->events; }

    // The picture is taken from a Background frame, so the page shows on the window's backdrop.
    static void saveShot(QWidget& page, const QString& name)
    {
        // Tall enough that the whole form shows without scrolling.
        Background frame(&page);
        frame.resize(1000, 2750);
        frame.show();
        // Gives the new frame a moment to lay out and paint before it is grabbed.
        QTest::qWait(50);
        frame.grab().save(QStringLiteral(ORBIQA_TEST_OUTPUT_DIR "/settings-page-") + name + QStringLiteral(".png"));
        // Detaches the page before the frame goes out of scope, so destroying the frame does not
        // take the page with it; _page still owns the page.
        page.setParent(nullptr);
    }

private Q_SLOTS:
    // isDarkMode is global and several tests switch it on, so each test starts in the light theme
    // with an empty settings sandbox.
    void init()
    {
        isDarkMode = false;
        _settings = std::make_unique<TempSettings>();
    }

    // Dialogs a test left open, such as a ConfirmDialog or UserSatelliteDialog, are deleted so
    // they cannot turn up in the next test's openConfirmDialog() search. topLevelWidgets() returns
    // a copy, so deleting while looping does not disturb the list.
    void cleanup()
    {
        _log.reset();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<QDialog*>(w))
                delete w;
        }
        _page.reset();
        _settings.reset();
        isDarkMode = false;
    }

    // An empty expected error means the input must show no refusal. Each row tests one rule:
    // "AB-CD-EFG" has 9 characters and is too short, "ABCDEFGHIJ" has 10 but no dash, and "
    // ABC-DEF   " is trimmed to 7 characters before the length check.
    void validationOnSave_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("apiKey");
        QTest::addColumn<QString>("emailError");
        QTest::addColumn<QString>("apiKeyError");

        const QString none;
        QTest::newRow("9-character key with dashes") << none << "AB-CD-EFG" << none << "API key seems too short";
        QTest::newRow("10 characters without a dash")
            << none << "ABCDEFGHIJ" << none << "API key format should contain dashes (-)";
        QTest::newRow("blanks around a short key count as short")
            << none << "   ABC-DEF   " << none << "API key seems too short";
        QTest::newRow("one-letter top-level domain")
            << "op@example.c" << none << "Please enter a valid email address" << none;
        QTest::newRow("no at sign") << "op.example.com" << none << "Please enter a valid email address" << none;
        QTest::newRow("both wrong") << "op@@x.org"
                                    << "SHORT"
                                    << "Please enter a valid email address"
                                    << "API key seems too short";
        QTest::newRow("empty values") << none << none << none << none;
        QTest::newRow("blank values") << "   "
                                      << "  " << none << none;
        QTest::newRow("valid values") << " op.name+sat@mail.example.org "
                                      << "ABCD12-EFGH34-IJKL56-MNOP78" << none << none;
    }

    // On success both values are stored trimmed. On a refusal neither is stored, even when only
    // one of them was wrong, so the save is all or nothing.
    void validationOnSave()
    {
        QFETCH(QString, email);
        QFETCH(QString, apiKey);
        QFETCH(QString, emailError);
        QFETCH(QString, apiKeyError);
        openPage();
        auto& store = SettingsStore::instance();
        type(QStringLiteral("email"), email);
        type(QStringLiteral("apiKey"), apiKey);
        const QString message = save();

        QCOMPARE(error(QStringLiteral("email")), emailError);
        QCOMPARE(error(QStringLiteral("apiKey")), apiKeyError);
        if (emailError.isEmpty() && apiKeyError.isEmpty()) {
            QCOMPARE(message, QStringLiteral("Settings saved successfully!"));
            QCOMPARE(store.getString(K::defaultEmail.key()), email.trimmed());
            QCOMPARE(store.getString(K::n2yoApiKey.key()), apiKey.trimmed());
        } else {
            // Nothing written; the bar names the first refusal, under its input too.
            QVERIFY(!store.contains(K::defaultEmail.key()));
            QVERIFY(!store.contains(K::n2yoApiKey.key()));
            // With both inputs refused, as in the "both wrong" row, the bar names the email error,
            // because email is checked first.
            QCOMPARE(message, QStringLiteral("Error saving settings: ") + (emailError.isEmpty() ? apiKeyError
                                                                                             : emailError));
        }
        // No label anywhere on the page may echo the key, including error texts. A blank key is
        // skipped because every label text contains the empty string.
        if (!apiKey.trimmed().isEmpty()) {
            for (auto* label : _page->findChildren<QLabel*>())
                QVERIFY2(!label->text().contains(apiKey.trimmed()), qPrintable(label->objectName()));
        }
    }

    // The save button is far below the key: a refused save brings the field
    // and its message back into view and puts the cursor there.
    void refusedSaveShowsTheField()
    {
        // The page is scrolled to the bottom first, so the key field starts out of view and the
        // test can show that the refused save scrolls back to it.
        openPage();
        type(QStringLiteral("apiKey"), QStringLiteral("SHORT"));
        auto* scroll = find<QScrollArea>(QStringLiteral("settingsScroll"));
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        auto* error = find<QLabel>(QStringLiteral("apiKeyError"));
        auto* input = find<QLineEdit>(QStringLiteral("apiKey"));
        // A widget counts as in view only if its whole rectangle, mapped into viewport
        // coordinates, lies inside the viewport; a partly visible field does not count.
        const auto inView = [&](QWidget* w) {
            return scroll->viewport()->rect().contains(QRect(w->mapTo(scroll->viewport(), QPoint()), w->size()));
        };
        QVERIFY(!inView(input));

        QCOMPARE(save(), QStringLiteral("Error saving settings: API key seems too short"));
        QVERIFY(inView(error) && inView(input));
        QCOMPARE(_page->focusWidget(), input);
    }

    // Scrolling the page over a slider leaves its value alone; once the
    // slider has the focus, the wheel moves it.
    void wheelMovesOnlyAFocusedSlider_data()
    {
        // The slider starts at its maximum of 90. Passing over it leaves 90, while the focused
        // case expects one downward notch to bring it to 87.
        QTest::addColumn<bool>("focused");
        QTest::addColumn<double>("angle");
        QTest::newRow("passing over") << false << 90.0;
        QTest::newRow("focused") << true << 87.0;
    }

    void wheelMovesOnlyAFocusedSlider()
    {
        QFETCH(bool, focused);
        QFETCH(double, angle);
        openPage();
        // Focus has an effect only in the active window, so the page is activated and the test
        // waits for it before setFocus() is tried.
        _page->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(_page.get()));
        auto* slider = find<QSlider>(QStringLiteral("minPassAngleSlider"));
        slider->triggerAction(QAbstractSlider::SliderToMaximum);
        if (focused)
            slider->setFocus();
        QCOMPARE(slider->hasFocus(), focused);
        const QPointF pointer = slider->rect().center();
        // angleDelta (0, -120) is one downward wheel notch. There is no pixel delta and no scroll
        // phase.
        QWheelEvent wheel(pointer, slider->mapToGlobal(pointer), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(slider, &wheel);
        // Not taken by the slider, the notch goes on to the page, which scrolls.
        QCOMPARE(wheel.isAccepted(), focused);
        // The page's value follows the slider, so it shows whether the slider moved: unchanged at
        // 90 when ignored, 87 when focused.
        QCOMPARE(_page->minPassAngle(), angle);
    }

    // The refused save as the operator sees it in the shell, in both themes
    // and with the Arabic title.
    void refusedSavePictures()
    {
        // The first-launch flag is cleared before MyApp is built.
        _settings->keepTilesLocal();
        QCoro::waitFor(SettingsStore::instance().setBool(K::firstTimeLaunch.key(), false));
        MyApp app;
        app.resize(720, 900);
        app.show();
        QVERIFY(QTest::qWaitForWindowExposed(&app));
        // Tab 4 is the settings page, and the cast checks that page(4) really is a SettingsPage
        // before it is used.
        app.masterPage()->selectTab(4);
        auto* page = qobject_cast<SettingsPage*>(app.masterPage()->page(4));
        QVERIFY(page);
        QTRY_VERIFY(!page->isLoading() && !page->findChild<QLineEdit*>(QStringLiteral("apiKey"))->isReadOnly());
        auto* key = page->findChild<QLineEdit*>(QStringLiteral("apiKey"));
        // The key shows in plain text so the pictures show what was typed.
        key->setEchoMode(QLineEdit::Normal);
        QTest::keyClicks(key, QStringLiteral("AB-CD-EFG"));
        // Rebuilding inside each look repaints the page in that look's theme and language. The
        // scroll goes back to the bottom and the save is repeated, so each picture shows the
        // refusal in that look.
        forEachLook([&](const QString& look) {
            app.masterPage()->rebuild();
            auto* scroll = page->findChild<QScrollArea*>(QStringLiteral("settingsScroll"));
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
            page->findChild<QPushButton*>(QStringLiteral("saveSettings"))->click();
            QTRY_VERIFY(!page->isLoading());
            QCOMPARE(MessageBar::currentText(page->window()), QStringLiteral("Error saving settings: API key seems too short"));
            QVERIFY(app.grab().save(QStringLiteral(ORBIQA_TEST_OUTPUT_DIR "/settings-refused-save-") + look +
                                    QStringLiteral(".png")));
        });
        // The looks include the Arabic one, so the language is set back for the tests that follow.
        isEnglish = true;
    }

    // The key is stored before the page opens, so the page must load it back from the store.
    void apiKeyHiddenUntilRevealed()
    {
        _settings->openStore();
        QCoro::waitFor(SettingsStore::instance().setString(K::n2yoApiKey.key(), QStringLiteral("ABCD12-EFGH34")));
        openPage();
        auto* key = find<QLineEdit>(QStringLiteral("apiKey"));
        QCOMPARE(key->text(), QStringLiteral("ABCD12-EFGH34"));
        QCOMPARE(key->echoMode(), QLineEdit::Password);
        // The reveal toggle is an action on the line edit itself; triggering it twice must return
        // to masked entry.
        auto* reveal = key->findChild<QAction*>(QStringLiteral("revealApiKey"));
        QVERIFY(reveal);
        reveal->trigger();
        QCOMPARE(key->echoMode(), QLineEdit::Normal);
        reveal->trigger();
        QCOMPARE(key->echoMode(), QLineEdit::Password);
        // With a working keyring the page has nothing to say about where the key is.
        QVERIFY(!find<QLabel>(QStringLiteral("credentialsNote"))->isVisibleTo(_page.get()));
    }

    // The callsign is trimmed and upper-cased, so "  dl1abc " is stored as "DL1ABC". The grid
    // locator is only trimmed and keeps its case, so " JN58td " is stored as "JN58td".
    void callsignStoredTrimmedAndUpperCased()
    {
        openPage();
        type(QStringLiteral("callsign"), QStringLiteral("  dl1abc "));
        type(QStringLiteral("gridLocation"), QStringLiteral(" JN58td "));
        QCOMPARE(save(), QStringLiteral("Settings saved successfully!"));
        QCOMPARE(SettingsStore::instance().getString(K::defaultCallsign.key()), QStringLiteral("DL1ABC"));
        QCOMPARE(SettingsStore::instance().getString(K::defaultGridLocation.key()), QStringLiteral("JN58td"));
        // The input keeps what was typed until the page loads again.
        QCOMPARE(find<QLineEdit>(QStringLiteral("callsign"))->text(), QStringLiteral("  dl1abc "));
    }

    void stepButtonsStopAtTheirBounds()
    {
        openPage();
        auto& page = *_page;
        click(QStringLiteral("minPassAngleMinus"));
        // One minus click reaches 0 and it stays there, which shows the lower bound.
        QCOMPARE(page.minPassAngle(), 0.0);
        QCOMPARE(find<QLabel>(QStringLiteral("minPassAngleText"))->text(), QStringLiteral("Minimum Pass Angle: 0°"));
        // Three plus clicks from 0 give 3, one degree per click.
        click(QStringLiteral("minPassAnglePlus"), 3);
        QCOMPARE(page.minPassAngle(), 3.0);
        find<QSlider>(QStringLiteral("minPassAngleSlider"))->triggerAction(QAbstractSlider::SliderToMaximum);
        QCOMPARE(page.minPassAngle(), 90.0);
        click(QStringLiteral("minPassAnglePlus"));
        QCOMPARE(page.minPassAngle(), 90.0);
        QCOMPARE(find<QLabel>(QStringLiteral("minPassAngleText"))->text(), QStringLiteral("Minimum Pass Angle: 90°"));

        // The minutes row shows only while reminders are on.
        auto* minutesText = find<QLabel>(QStringLiteral("minutesText"));
        QVERIFY(!minutesText->isVisibleTo(&page));
        click(QStringLiteral("notificationsEnabled"));
        QVERIFY(minutesText->isVisibleTo(&page));
        // The reminder time starts at 5 minutes. Four minus clicks reach the lower bound of 1, and
        // a fifth leaves it at 1.
        QCOMPARE(page.minutesBefore(), 5.0);
        click(QStringLiteral("minutesMinus"), 4);
        QCOMPARE(page.minutesBefore(), 1.0);
        click(QStringLiteral("minutesMinus"));
        QCOMPARE(page.minutesBefore(), 1.0);
        find<QSlider>(QStringLiteral("minutesSlider"))->triggerAction(QAbstractSlider::SliderToMaximum);
        // The slider's maximum is 240 minutes, and a plus click past it changes nothing.
        QCOMPARE(page.minutesBefore(), 240.0);
        click(QStringLiteral("minutesPlus"));
        QCOMPARE(page.minutesBefore(), 240.0);
        QCOMPARE(minutesText->text(), QStringLiteral("Alert Minutes Before Pass: 240 min"));

        QCOMPARE(save(), QStringLiteral("Settings saved successfully!"));
        // The angle is read back as a double and the minutes as an int, matching how each is
        // stored.
        QCOMPARE(SettingsStore::instance().getDouble(K::minPassAngle.key()), 90.0);
        QCOMPARE(SettingsStore::instance().getInt(K::notifMinutesBefore.key()), 240);
    }

    void untickingGridHuntingClearsItsOptions()
    {
        openPage();
        const QStringList options{QStringLiteral("placeWorkedGrids"), QStringLiteral("placeCoverageCircles"),
                                  QStringLiteral("placeGridLines")};
        // The three options stay hidden until grid hunting is ticked.
        auto* worked = find<CheckBox>(options[0]);
        QVERIFY(!worked->isVisibleTo(_page.get()));
        click(QStringLiteral("gridHuntingEnabled"));
        QVERIFY(worked->isVisibleTo(_page.get()));
        for (const QString& option : options)
            click(option);
        for (const QString& option : options)
            QVERIFY(find<CheckBox>(option)->isChecked());

        // Unticking grid hunting hides the options and also clears them, so ticking it again shows
        // all three unchecked rather than as they were left.
        click(QStringLiteral("gridHuntingEnabled"));
        QVERIFY(!worked->isVisibleTo(_page.get()));
        click(QStringLiteral("gridHuntingEnabled"));
        for (const QString& option : options)
            QVERIFY2(!find<CheckBox>(option)->isChecked(), qPrintable(option));

        QCOMPARE(save(), QStringLiteral("Settings saved successfully!"));
        QCOMPARE(SettingsStore::instance().getBool(K::gridHuntingEnabled.key()), true);
        QCOMPARE(SettingsStore::instance().getBool(K::placeWorkedGrids.key()), false);
    }

    void reset_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("cancel") << "Cancel";
        QTest::newRow("dismissed") << "Escape";
        QTest::newRow("confirm") << "Confirm";
    }

    void reset()
    {
        QFETCH(QString, answer);
        // Every value below differs from its default, so the reset has something to undo in each
        // kind of entry: string, bool, list and int.
        auto& store = _settings->openStore();
        QCoro::waitFor(store.setString(K::defaultCallsign.key(), QStringLiteral("K1ABC")));
        QCoro::waitFor(store.setBool(QStringLiteral("sat_AO-7"), false));
        QCoro::waitFor(store.setBool(K::firstTimeLaunch.key(), false));
        QCoro::waitFor(store.setBool(K::darkModeEnabled.key(), true));
        QCoro::waitFor(store.setStringList(K::scheduledNotifications.key(), {QStringLiteral("{\"id\":1}")}));
        QCoro::waitFor(store.setInt(K::apiHitCounter.key(), 17));
        openPage();
        QVERIFY(isDarkMode);
        // The log starts after the page has loaded, so only events caused by the reset are
        // counted.
        listen();

        click(QStringLiteral("resetSettings"));
        // QPointer turns null if the dialog deletes itself on closing, so the wait below works
        // whether the dialog is deleted or only hidden.
        QPointer<ConfirmDialog> dialog = openConfirmDialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->title(), QStringLiteral("Reset Settings"));
        // "Escape" is sent as a key to the dialog. The other answers are the dialog's button
        // labels.
        if (answer == QStringLiteral("Escape"))
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            QTest::mouseClick(dialog->button(answer), Qt::LeftButton);
        QTRY_VERIFY(!dialog || !dialog->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!_page->isLoading(), 5000);

        const bool confirmed = answer == QStringLiteral("Confirm");
        if (!confirmed) {
            // A short pause gives any late write a chance to happen before the store is checked
            // for being unchanged.
            QTest::qWait(50);
            QCOMPARE(store.getString(K::defaultCallsign.key()), QStringLiteral("K1ABC"));
            QCOMPARE(store.getStringList(K::scheduledNotifications.key())->size(), 1);
            QCOMPARE(find<QLineEdit>(QStringLiteral("callsign"))->text(), QStringLiteral("K1ABC"));
            QVERIFY(events().isEmpty());
            QVERIFY(isDarkMode);
            return;
        }
        QTRY_COMPARE(MessageBar::currentText(_page.get()),
                     QStringLiteral("Settings reset to defaults and saved successfully!"));
        QCOMPARE(store.getString(K::defaultCallsign.key()), QString());
        QCOMPARE(store.getBool(QStringLiteral("sat_AO-7")), true);
        // After the reset the list may be gone or empty; value_or treats a missing list as empty.
        QVERIFY(store.getStringList(K::scheduledNotifications.key()).value_or(QStringList()).isEmpty());
        QVERIFY(!store.contains(K::apiHitCounter.key()));
        QVERIFY(!isDarkMode);
        // A confirmed reset announces satellites, grid hunters, location and theme, in that order,
        // the same four events as a normal save.
        QCOMPARE(events(), (QStringList{"satellites", "gridHunters", "location", "theme"}));
        QCOMPARE(find<QLineEdit>(QStringLiteral("callsign"))->text(), QString());
        QVERIFY(find<CheckBox>(QStringLiteral("sat_AO-7"))->isChecked());
        QVERIFY(!find<ToggleSwitch>(QStringLiteral("darkMode"))->isChecked());
        // The next start greets the operator again.
        _settings->restart();
        // Restarting and reopening the store checks what was written, not just the page's current
        // state.
        _settings->openStore();
        // The first-launch flag was set to false above, so after the reset the first-time check is
        // true again.
        QVERIFY(QCoro::waitFor(FirstTimeDialog::isFirstTime()));
        // ...and grid hunting starts with nothing ticked.
        click(QStringLiteral("gridHuntingEnabled"));
        // The grid options are cleared by the reset too, not only hidden.
        QVERIFY(!find<CheckBox>(QStringLiteral("placeGridLines"))->isChecked());
    }

    void darkModeSwitchRecoloursWithoutSaving()
    {
        openPage();
        // The shell's part: a theme change rebuilds every page.
        connect(&ThemeNotifier(), &ChangeNotifier::changed, _page.get(), &SettingsPage::rebuild);
        listen();
        auto* panel = _page->findChild<SectionPanel*>();
        // Samples the middle of the first section panel's header: half its width across and half
        // the header height down.
        const QPoint inHeader(panel->width() / 2, SectionPanel::kHeaderHeight / 2);
        const QColor lightHeader = panel->grab().toImage().pixelColor(inHeader);

        click(QStringLiteral("darkMode"));
        QVERIFY(isDarkMode);
        QCOMPARE(events(), QStringList{QStringLiteral("theme")});
        // The switch recolours at once and sends a theme event, but nothing is stored until the
        // page is saved.
        QVERIFY(!SettingsStore::instance().contains(K::darkModeEnabled.key()));
        const QColor darkHeader = panel->grab().toImage().pixelColor(inHeader);
        QVERIFY2(darkHeader.lightness() < lightHeader.lightness() - 60,
                 qPrintable(darkHeader.name() + QStringLiteral(" vs ") + lightHeader.name()));
        // Checked while dark: the ISS box uses the colour labelColor gives for it, and that colour
        // is a fixed value.
        QCOMPARE(find<CheckBox>(QStringLiteral("sat_ISS"))->textColor(), SatelliteSelectionSection::labelColor("ISS"));
        QCOMPARE(SatelliteSelectionSection::labelColor(QStringLiteral("ISS")), QColor::fromRgb(0xFF64B4FF));

        click(QStringLiteral("darkMode"));
        QVERIFY(!isDarkMode);
        // Switching back must restore exactly the same light header colour, not just something
        // lighter.
        QCOMPARE(panel->grab().toImage().pixelColor(inHeader), lightHeader);
    }

    void darkModeSwitchRecoloursTheWholeWindow()
    {
        auto& store = _settings->openStore();
        QCoro::waitFor(store.setBool(K::firstTimeLaunch.key(), false));
        _settings->keepTilesLocal();
        MyApp app;
        app.resize(1000, 760);
        app.show();
        QVERIFY(QTest::qWaitForWindowExposed(&app));
        app.masterPage()->selectTab(4);
        auto* page = qobject_cast<SettingsPage*>(app.masterPage()->page(4));
        QVERIFY(page);
        QTRY_VERIFY(!page->isLoading());
        auto colours = [&] {
            const QImage shot = app.grab().toImage();
            // The app bar is sampled 20 pixels past its leading area and 4 pixels down; the bottom
            // bar is sampled at its (4, 4) corner.
            const QPoint bar = app.masterPage()->appBar()->mapTo(&app, QPoint(AppBar::kLeadingWidth + 20, 4));
            const QPoint nav = app.masterPage()->bottomNavBar()->mapTo(&app, QPoint(4, 4));
            return std::pair{shot.pixelColor(bar), shot.pixelColor(nav)};
        };
        const auto [lightBar, lightNav] = colours();

        auto* toggle = page->findChild<ToggleSwitch*>(QStringLiteral("darkMode"));
        // The same right-side click point as click(), on a switch that belongs to the shell's page
        // rather than _page.
        QTest::mouseClick(toggle, Qt::LeftButton, {}, QPoint(toggle->width() - 10, toggle->height() / 2));
        QVERIFY(isDarkMode);
        const auto [darkBar, darkNav] = colours();
        // Both shell bars must darken by more than 60 in lightness, so the theme reaches beyond
        // the settings page.
        QVERIFY2(darkBar.lightness() < lightBar.lightness() - 60, qPrintable(darkBar.name() + " " + lightBar.name()));
        QVERIFY2(darkNav.lightness() < lightNav.lightness() - 60, qPrintable(darkNav.name() + " " + lightNav.name()));
        QVERIFY(!store.contains(K::darkModeEnabled.key()));
        app.grab().save(QStringLiteral(ORBIQA_TEST_OUTPUT_DIR "/settings-page-in-window-dark.png"));
    }

    void savedValuesReachTheStoreAndTheNotifiers()
    {
        openPage();
        listen();
        // Clearing every box and ticking only ISS leaves exactly one satellite on.
        click(QStringLiteral("selectNone"));
        click(QStringLiteral("sat_ISS"));
        // Two plus clicks from the default of 0 give the 2.0 checked below.
        click(QStringLiteral("minPassAnglePlus"), 2);
        QCOMPARE(find<CheckBox>(QStringLiteral("computePassesLocally"))->text(),
                 QStringLiteral("Compute passes and positions on this computer"));
        click(QStringLiteral("computePassesLocally"));
        click(QStringLiteral("notificationsEnabled"));
        click(QStringLiteral("soundEnabled"));
        click(QStringLiteral("darkMode"));
        // The dark-mode switch has already sent a theme event, so the log is cleared to count only
        // what the save sends.
        events().clear();
        QCOMPARE(save(), QStringLiteral("Settings saved successfully!"));

        auto& store = SettingsStore::instance();
        QCOMPARE(events(), (QStringList{"satellites", "gridHunters", "location", "theme"}));
        QCOMPARE(store.getBool(QStringLiteral("sat_ISS")), true);
        for (const QString& name : SatelliteData::satelliteNames()) {
            if (name != QStringLiteral("ISS"))
                QCOMPARE(store.getBool(Settings::satellite(name).key()), false);
        }
        QCOMPARE(store.getDouble(K::minPassAngle.key()), 2.0);
        QCOMPARE(store.getBool(K::computePassesLocally.key()), true);
        QCOMPARE(store.getBool(K::notifEnabled.key()), true);
        QCOMPARE(store.getBool(K::notifSoundEnabled.key()), false);
        // Vibration was never clicked and keeps its default of true, while sound was clicked once
        // from true to false.
        QCOMPARE(store.getBool(K::notifVibrationEnabled.key()), true);
        QCOMPARE(store.getBool(K::darkModeEnabled.key()), true);
        QVERIFY(isDarkMode);

        // Select all must tick every satellite box, which are found by their "sat_" name prefix.
        click(QStringLiteral("selectAll"));
        for (auto* box : _page->findChildren<CheckBox*>()) {
            if (box->objectName().startsWith(QStringLiteral("sat_")))
                QVERIFY(box->isChecked());
        }
    }

    void failedSaveIsReported()
    {
        openPage();
        // The next store write fails, so the save must report an error.
        SettingsStore::instance().failNextWriteForTesting();
        listen();
        QVERIFY(save().startsWith(QStringLiteral("Error saving settings: ")));
        // A failed save sends no change events, so listeners never see values that were not
        // stored.
        QVERIFY(events().isEmpty());
    }

    void viewScheduledNotificationsOpensTheList()
    {
        _settings->keepTilesLocal();
        MyApp app;
        app.show();
        // The settings page is tab 4 of the shell.
        auto* page = qobject_cast<SettingsPage*>(app.masterPage()->page(4));
        QVERIFY(page);
        QTRY_VERIFY(!page->isLoading());
        QPushButton* button = nullptr;
        for (auto* b : page->findChildren<QPushButton*>()) {
            if (b->text().contains(QStringLiteral("View Scheduled Notifications")))
                button = b;
        }
        QVERIFY(button);
        button->click();
        // The button pushes the notification list onto the navigator, and popping it must leave
        // the stack empty again.
        QVERIFY(qobject_cast<NotificationListPage*>(Navigator::instance().top()));
        Navigator::instance().pop();
        QCOMPARE(Navigator::instance().depth(), 0);
    }

    void satelliteLabels()
    {
        openPage();
        const QStringList names = SatelliteData::satelliteNames();
        // The boxes form two columns, with the left one taking the odd name. With 7 names, for
        // example, half is 4: names 0 to 3 go left and name 4 starts the right column, level with
        // the first box.
        const int half = int((names.size() + 1) / 2);
        auto* first = find<CheckBox>(Settings::satellite(names.first()).key());
        auto* lastLeft = find<CheckBox>(Settings::satellite(names[half - 1]).key());
        auto* firstRight = find<CheckBox>(Settings::satellite(names[half]).key());
        QCOMPARE(first->x(), lastLeft->x());
        QVERIFY(firstRight->x() > lastLeft->x());
        QCOMPARE(firstRight->y(), first->y());
        for (const QString& name : names) {
            auto* box = find<CheckBox>(Settings::satellite(name).key());
            // Names shorter than 26 characters use a 10-pixel font; longer ones drop to 8 pixels.
            QCOMPARE(box->font().pixelSize(), name.size() < 26 ? 10 : 8);
        }
    }

    // "My Satellites": a refused number keeps the dialog open with its
    // reason; a saved satellite gets its row and its box under "Satellite
    // Selection" at once; removing it takes both away after confirmation.
    void mySatellites()
    {
        const TempDataHome dataHome;
        // The satellite is added only in the light pass. The dark pass opens a new page on the
        // same data home and so checks that the entry was kept.
        for (const bool dark : {false, true}) {
            // The theme flag is stored before openPage(), so the page loads in that theme.
            QCoro::waitFor(_settings->openStore().setBool(K::darkModeEnabled.key(), dark));
            openPage();
            QCOMPARE(isDarkMode, dark);
            _page->rebuild();
            if (!dark) {
                click(QStringLiteral("addSatellite"));
                UserSatelliteDialog* dialog = nullptr;
                QTRY_VERIFY((dialog = _page->findChild<UserSatelliteDialog*>()) && dialog->isVisible());
                QTest::keyClicks(dialog->field(QStringLiteral("noradId")), QStringLiteral("25544"));
                QTest::keyClicks(dialog->field(QStringLiteral("name")), QStringLiteral("MySat-1"));
                QTest::keyClicks(dialog->field(QStringLiteral("downlink")), QStringLiteral("436.795"));
                dialog->button(QStringLiteral("Save"))->click();
                // 25544 belongs to the built-in ISS, so the dialog refuses it and stays open with
                // the reason.
                QCOMPARE(dialog->refusal(), QStringLiteral("NORAD 25544 is the built-in ISS"));
                QVERIFY(dialog->isVisible());
                // Only the number is changed; the name and downlink typed before are kept for the
                // second save.
                dialog->field(QStringLiteral("noradId"))->setText(QStringLiteral("99001"));
                dialog->button(QStringLiteral("Save"))->click();
                QTRY_VERIFY(!_page->findChild<UserSatelliteDialog*>());
                // A second user satellite is added straight through the catalogue, and no refusal
                // is expected. It later stays last in the names once MySat-1 is removed.
                QCOMPARE(UserCatalogue::instance().add({99002, QStringLiteral("Other-Sat"), std::nullopt, {}}),
                         std::nullopt);
            }
            QVERIFY(_page->findChild<QWidget*>(QStringLiteral("mySatellite_99001")));
            QVERIFY(_page->findChild<CheckBox*>(Settings::satellite(QStringLiteral("MySat-1")).key()));
            // On the window's backdrop, which the panel lets through.
            auto* section = _page->findChild<MySatellitesSection*>();
            Background frame(_page.get());
            frame.resize(1000, 1750);
            frame.show();
            QTest::qWait(50);
            frame.grab(QRect(section->mapTo(&frame, QPoint()), section->size()))
                .save(QStringLiteral(ORBIQA_TEST_OUTPUT_DIR "/settings-page-my-satellites-") +
                      (dark ? QStringLiteral("dark") : QStringLiteral("light")) + QStringLiteral(".png"));
            // The page is detached from the frame before it is destroyed, then the next pass
            // builds a new one.
            _page->setParent(nullptr);
            _page.reset();
        }
        openPage();
        // Removal asks for confirmation first; both the row and the selection box go only after
        // Confirm.
        _page->findChild<MySatellitesSection*>()->removeSatellite(99001);
        ConfirmDialog* confirm = openConfirmDialog();
        QVERIFY(confirm);
        confirm->button(QStringLiteral("Confirm"))->click();
        QTRY_VERIFY(!_page->findChild<QWidget*>(QStringLiteral("mySatellite_99001")));
        QTRY_VERIFY(!_page->findChild<CheckBox*>(Settings::satellite(QStringLiteral("MySat-1")).key()));
        // Only MySat-1 is gone: the other user satellite is now last in the list of names.
        QCOMPARE(SatelliteData::satelliteNames().last(), QStringLiteral("Other-Sat"));
    }

    // Each radio or rotator value the live pass view could not use is refused
    // under its input and nothing is written; its edge values are saved.
    void radioRefusals_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("azimuthMax");
        QTest::addColumn<int>("elevationMax");
        QTest::addColumn<QString>("refusal");

        // The same port text serves every port field, and the same host text every host with a bad
        // character.
        const QString anyPort = QStringLiteral("Enter a port from 1 to 65535");
        const QString badHost = QStringLiteral("A host name cannot contain spaces or control characters");
        const QString none;
        QTest::newRow("radio host empty")
            << "rigHost"
            << "" << 360 << 90 << "Enter the host where rigctld listens, such as 127.0.0.1";
        QTest::newRow("rotator host blank")
            << "rotatorHost"
            << "   " << 360 << 90 << "Enter the host where rotctld listens, such as 127.0.0.1";
        QTest::newRow("uplink host empty") << "uplinkRigHost"
                                           << "" << 360 << 90
                                           << "Enter the host where the uplink radio's rigctld listens, such as "
                                              "127.0.0.1";
        QTest::newRow("space inside a host") << "rigHost"
                                             << "shack pc" << 360 << 90 << badHost;
        // The host holds a control character, which is why radioRefusals sets the text rather than
        // typing it.
        QTest::newRow("control character in a host") << "uplinkRigHost"
                                                     << "rig\abox" << 360 << 90 << badHost;
        // 253 characters is the longest host accepted and 254 the shortest refused.
        QTest::newRow("host of 254 characters")
            << "rotatorHost" << QString(254, QLatin1Char('a')) << 360 << 90 << "A host name has at most 253 characters";
        QTest::newRow("host of 253 characters") << "rotatorHost" << QString(253, QLatin1Char('a')) << 360 << 90 << none;
        QTest::newRow("port 0") << "rigPort"
                                << "0" << 360 << 90 << anyPort;
        QTest::newRow("port 65536") << "rotatorPort"
                                    << "65536" << 360 << 90 << anyPort;
        QTest::newRow("port not a number") << "uplinkRigPort"
                                           << "45x2" << 360 << 90 << anyPort;
        QTest::newRow("port empty") << "rigPort"
                                    << "" << 360 << 90 << anyPort;
        QTest::newRow("port 65535") << "rotatorPort"
                                    << " 65535 " << 360 << 90 << none;
        QTest::newRow("step 0") << "dopplerStepFmHz"
                                << "0" << 360 << 90 << "Enter a step from 1 to 10000 Hz";
        QTest::newRow("tolerance below its range") << "rotatorTolerance"
                                                   << "0.05" << 360 << 90 << "Enter a tolerance from 0.1° to 45°";
        QTest::newRow("tolerance above its range") << "rotatorTolerance"
                                                   << "45.5" << 360 << 90 << "Enter a tolerance from 0.1° to 45°";
        // A decimal comma is accepted, and radioRefusals expects it stored as a point.
        QTest::newRow("tolerance with a decimal comma") << "rotatorTolerance"
                                                        << "0,1" << 360 << 90 << none;
        QTest::newRow("park azimuth below 0") << "rotatorParkAzimuth"
                                              << "-1" << 360 << 90 << "Enter a park azimuth from 0° to 360°";
        QTest::newRow("park azimuth past a 360° rotator")
            << "rotatorParkAzimuth"
            << "400" << 360 << 90 << "Enter a park azimuth from 0° to 360°";
        // The park limits follow the rotator's chosen range: 400 is refused on a 360° rotator but
        // accepted on a 450° one.
        QTest::newRow("park azimuth on a 450° rotator") << "rotatorParkAzimuth"
                                                        << "400" << 450 << 90 << none;
        QTest::newRow("park azimuth past a 450° rotator")
            << "rotatorParkAzimuth"
            << "450.5" << 450 << 90 << "Enter a park azimuth from 0° to 450°";
        QTest::newRow("park elevation past a 90° rotator")
            << "rotatorParkElevation"
            << "120" << 360 << 90 << "Enter a park elevation from 0° to 90°";
        QTest::newRow("park elevation on a 180° rotator") << "rotatorParkElevation"
                                                          << "180" << 360 << 180 << none;
        QTest::newRow("park elevation not a number") << "rotatorParkElevation"
                                                     << "up" << 360 << 180 << "Enter a park elevation from 0° to 180°";
    }

    void radioRefusals()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(int, azimuthMax);
        QFETCH(int, elevationMax);
        QFETCH(QString, refusal);
        openPage();
        // The rotator ranges are chosen before the field is set, because they decide which park
        // values pass.
        choose(QStringLiteral("rotatorAzimuthMax"), azimuthMax);
        choose(QStringLiteral("rotatorElevationMax"), elevationMax);
        // Set, not typed: a control character is not typed into a field.
        find<QLineEdit>(field)->setText(text);
        // Typing into a field does not write it; only save() stores the form.
        const QString message = save();

        QCOMPARE(error(field), refusal);
        auto& store = SettingsStore::instance();
        if (refusal.isEmpty()) {
            QCOMPARE(message, QStringLiteral("Settings saved successfully!"));
            QCOMPARE(store.getInt(K::rotatorAzimuthMax.key()), azimuthMax);
            QCOMPARE(store.getInt(K::rotatorElevationMax.key()), elevationMax);
            // Every row that saves without a refusal sets one of these rotator fields; the
            // QVERIFY2 flags a new passing row that uses any other field.
            const QHash<QString, QString SettingsForm::*> members{
                {QStringLiteral("rotatorHost"), &SettingsForm::rotatorHost},
                {QStringLiteral("rotatorPort"), &SettingsForm::rotatorPort},
                {QStringLiteral("rotatorTolerance"), &SettingsForm::rotatorTolerance},
                {QStringLiteral("rotatorParkAzimuth"), &SettingsForm::rotatorParkAzimuth},
                {QStringLiteral("rotatorParkElevation"), &SettingsForm::rotatorParkElevation}};
            QVERIFY2(members.contains(field), qPrintable(field));
            // Loads the stored form and reads the member named by the row. "0,1", for example,
            // must come back as "0.1" and " 65535 " as "65535".
            const QString stored = SettingsForm::load().*members.value(field);
            QCOMPARE(stored, text.trimmed().replace(QLatin1Char(','), QLatin1Char('.')));
        } else {
            QCOMPARE(message, QStringLiteral("Error saving settings: ") + refusal);
            // Neither an unrelated field nor the chosen range is stored, so one refused value
            // stops the whole save.
            QVERIFY(!store.contains(K::rigHost.key()));
            QVERIFY(!store.contains(K::rotatorAzimuthMax.key()));
            // The refused field takes the cursor.
            QCOMPARE(_page->focusWidget(), find<QLineEdit>(field));
        }
    }

    // Saved with the rest of the page, read back by the next page and by the
    // live pass view, which reads the settings table.
    void radioFieldsAreSavedWithThePage()
    {
        openPage();
        type(QStringLiteral("rigHost"), QStringLiteral(" shack.local "));
        type(QStringLiteral("rigPort"), QStringLiteral("4600"));
        // Two radios makes the uplink host and port apply.
        choose(QStringLiteral("vfoArrangement"), QStringLiteral("two_radios"));
        type(QStringLiteral("uplinkRigHost"), QStringLiteral("192.168.1.20"));
        type(QStringLiteral("uplinkRigPort"), QStringLiteral("4601"));
        choose(QStringLiteral("dopplerLinks"), QStringLiteral("downlink"));
        type(QStringLiteral("dopplerStepLinearHz"), QStringLiteral("25"));
        type(QStringLiteral("dopplerStepFmHz"), QStringLiteral("500"));
        type(QStringLiteral("rotatorHost"), QStringLiteral("rotor"));
        type(QStringLiteral("rotatorPort"), QStringLiteral("4602"));
        // 450° and 180° rotators let the park values 420 and 95 pass, which a 360°/90° rotator
        // would refuse.
        choose(QStringLiteral("rotatorAzimuthMax"), 450);
        choose(QStringLiteral("rotatorElevationMax"), 180);
        type(QStringLiteral("rotatorTolerance"), QStringLiteral("2.5"));
        type(QStringLiteral("rotatorParkAzimuth"), QStringLiteral("420"));
        type(QStringLiteral("rotatorParkElevation"), QStringLiteral("95"));
        // Nothing is stored before the save.
        QVERIFY(!SettingsStore::instance().contains(K::rigHost.key()));
        // Each value is read back through its Settings entry, with hosts trimmed and numbers
        // converted to their stored types.
        QCOMPARE(save(), QStringLiteral("Settings saved successfully!"));

        QCOMPARE(K::rigHost.value(), QStringLiteral("shack.local"));
        QCOMPARE(K::rigPort.value(), 4600);
        QCOMPARE(K::vfoArrangement.value(), QStringLiteral("two_radios"));
        QCOMPARE(K::uplinkRigHost.value(), QStringLiteral("192.168.1.20"));
        QCOMPARE(K::uplinkRigPort.value(), 4601);
        QCOMPARE(K::dopplerLinks.value(), QStringLiteral("downlink"));
        QCOMPARE(K::dopplerStepLinearHz.value(), 25);
        QCOMPARE(K::dopplerStepFmHz.value(), 500);
        QCOMPARE(K::rotatorHost.value(), QStringLiteral("rotor"));
        QCOMPARE(K::rotatorPort.value(), 4602);
        QCOMPARE(K::rotatorAzimuthMax.value(), 450);
        QCOMPARE(K::rotatorElevationMax.value(), 180);
        QCOMPARE(K::rotatorTolerance.value(), 2.5);
        QCOMPARE(K::rotatorParkAzimuth.value(), 420.0);
        QCOMPARE(K::rotatorParkElevation.value(), 95.0);

        // A new page must show the stored values, including the chosen combo entries.
        _page.reset();
        openPage();
        QCOMPARE(find<QLineEdit>(QStringLiteral("rigHost"))->text(), QStringLiteral("shack.local"));
        QCOMPARE(find<QLineEdit>(QStringLiteral("rotatorParkAzimuth"))->text(), QStringLiteral("420"));
        QCOMPARE(find<QComboBox>(QStringLiteral("vfoArrangement"))->currentData(),
                 QVariant(QStringLiteral("two_radios")));
        QCOMPARE(find<QComboBox>(QStringLiteral("rotatorAzimuthMax"))->currentData(), QVariant(450));
    }

    // The section with a refused park azimuth, in every look.
    void radioSectionPictures()
    {
        openPage();
        // The refused save leaves its message under the field for every picture.
        type(QStringLiteral("rotatorParkAzimuth"), QStringLiteral("400"));
        save();
        // Each look rebuilds the page and grabs only the radio section from a tall backdrop frame.
        forEachLook([&](const QString& look) {
            _page->rebuild();
            auto* section = _page->findChild<RadioSettingsSection*>();
            Background frame(_page.get());
            frame.resize(1000, 2600);
            frame.show();
            QTest::qWait(50);
            QVERIFY(frame.grab(QRect(section->mapTo(&frame, QPoint()), section->size()))
                        .save(QStringLiteral(ORBIQA_TEST_OUTPUT_DIR "/settings-page-radio-") + look +
                              QStringLiteral(".png")));
            // The page is detached so the frame, destroyed at the end of the lambda, does not take
            // _page's page with it.
            _page->setParent(nullptr);
        });
        // The looks include the Arabic one, so the language is set back for the tests that follow.
        isEnglish = true;
    }

    void screenshots()
    {
        for (const bool dark : {false, true}) {
            auto& store = _settings->openStore();
            QCoro::waitFor(store.setBool(K::darkModeEnabled.key(), dark));
            // Reminders and grid hunting are on, so their extra rows appear in the pictures.
            QCoro::waitFor(store.setBool(K::notifEnabled.key(), true));
            QCoro::waitFor(store.setBool(K::gridHuntingEnabled.key(), true));
            openPage();
            QCOMPARE(isDarkMode, dark);
            _page->rebuild();
            type(QStringLiteral("email"), QStringLiteral("op@x.c"));
            click(QStringLiteral("saveSettings"));
            // The page is grabbed right after the click, without waiting for loading as save()
            // does.
            saveShot(*_page, dark ? QStringLiteral("dark") : QStringLiteral("light"));
            _page.reset();
        }
    }
};

// Builds the application object and runs every private slot as a test, with init() and cleanup()
// around each one.
QTEST_MAIN(SettingsPageTest)
#include "SettingsPageTest.moc"
