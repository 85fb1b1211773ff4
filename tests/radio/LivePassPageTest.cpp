/*
 * Drives the live pass page end to end against the stored ISS elements. Each test starts from
 * `init`, which points folders and settings at temporary places and sets the station from a grid
 * locator. It also fixes the clock two minutes after the rise of the first pass reaching 30°,
 * stores the elements and registers a builder so the navigator can open a `LivePassPage`.
 * `openPage` attaches a shown window to the navigator and waits for the page's readout. `tick`
 * waits on the radio before moving the clock one page tick. `cleanup` pops every page and undoes
 * the overrides before the temporary folders go.
 */
#include "HamlibDaemonProcess.h"
#include "PictureLooks.h"
#include "TempDataHome.h"
#include "TempSettings.h"
#include "core/Clock.h"
#include "core/GlobalData.h"
#include "kit/Navigator.h"
#include "orbit/Doppler.h"
#include "orbit/ElementStore.h"
#include "orbit/PassFinder.h"
#include "orbit/TleReader.h"
#include "platform/KnownFolders.h"
#include "qso/QsoStorageManager.h"
#include "qso/ui/HomePage2.h"
#include "qso/ui/NewQsoPage.h"
#include "passes/ui/EnlargedCompass.h"
#include "radio/ui/LivePassPage.h"
#include "settings/Settings.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString line1 = u"1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927"_s;
const QString line2 = u"2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537"_s;
// Parsed once; the pass search and the element store both use these same lines, so the page and
// the test compute from identical elements.
const TwoLineElements iss = TleReader::read(line1, line2);
const Geodetic station{48.1458, 11.625, 0};  // the centre of JN58td

// The first pass that climbs to 30°, from its rise at the horizon.
PassFinder::Pass firstHighPass()
{
    const LiveSatellite satellite(iss, station);
    // Searches the day after the elements' epoch, from the station that `init` also sets through
    // its locator.
    const auto found = PassFinder(satellite.propagator(), satellite.station())
                           .find(iss.epochUnixMilliseconds, iss.epochUnixMilliseconds + 86'400'000.0, 0);
    for (const PassFinder::Pass& pass : found.passes) {
        if (pass.culmination.look.elevation >= 30)
            return pass;
    }
    // An empty pass when none reaches 30°; `init` then requires a positive set time.
    return {};
}

QString outputPath(const QString& name)
{
    // Creates the radio subfolder on each call so the picture saves never fail on a missing
    // directory; the macro is a string literal joined at compile time.
    QDir().mkpath(QStringLiteral(ORBIQA_TEST_OUTPUT_DIR "/radio"));
    return QStringLiteral(ORBIQA_TEST_OUTPUT_DIR "/radio/") + name;
}

}  // namespace

// The live pass view as the operator meets it: the ISS two minutes into a
// pass, its readouts from the stored elements, the radio engaged on a real
// rigctld with its dummy model, and a contact logged from there.
class LivePassPageTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> _folders;
    std::unique_ptr<TempDataHome> _dataHome;
    std::unique_ptr<TempSettings> _settings;
    std::unique_ptr<QStackedWidget> _window;
    // The pass `init` chose; the clock sits 120 000 ms after its rise, so it is under way.
    PassFinder::Pass _pass;

    LivePassPage* openPage()
    {
        _window = std::make_unique<QStackedWidget>();
        // A placeholder page at index 0 before the navigator takes the window over.
        _window->addWidget(new QWidget);  // the shell's place
        Navigator::instance().attach(_window.get());
        _window->resize(900, 720);
        _window->show();
        // Returns null so the caller's `QVERIFY` fails instead of grabbing a window that was never
        // exposed.
        if (!QTest::qWaitForWindowExposed(_window.get()))
            return nullptr;
        Navigator::instance().open(Navigator::Destination::LivePass, u"ISS"_s);
        auto* page = qobject_cast<LivePassPage*>(Navigator::instance().top());
        // The readout can arrive after construction, so this polls for up to 5 s.
        if (!page || !QTest::qWaitFor([page] { return page->readout() != nullptr; }, 5000))
            return nullptr;
        return page;
    }

    // One tick of the page's clock, after the radio has answered what it
    // owes: the wait is on the daemon, never on the clock.
    static bool tick(LivePassPage* page)
    {
        // The clock moves even when the wait times out, but the result is returned so
        // `QVERIFY(tick(...))` fails on a silent daemon.
        const bool answered = QTest::qWaitFor([page] { return page->radio().downlinkRadio().isIdle(); }, 5000);
        Clock::advanceForTesting(LivePassPage::tickInterval.count());
        return answered;
    }

    void takePictures(LivePassPage* page, const QString& state)
    {
        // Rebuilds before each grab so the picture shows the look just applied. Afterwards it
        // returns to English light mode so later text checks read English.
        forEachLook([&](const QString& look) {
            page->rebuild();
            QVERIFY(_window->grab().save(outputPath(u"live-pass-"_s + state + u'-' + look + u".png"_s)));
        });
        isEnglish = true;
        isDarkMode = false;
        page->rebuild();
    }

private Q_SLOTS:
    void init()
    {
        isEnglish = true;
        isDarkMode = false;
        _folders = std::make_unique<QTemporaryDir>();
        KnownFolders::setRootForTesting(_folders->path());
        QsoStorageManager::setFolderForTesting(_folders->path());
        _dataHome = std::make_unique<TempDataHome>();
        _settings = std::make_unique<TempSettings>();
        _settings->openStore();
        // The station is derived from this locator; `noStation` clears it again.
        QVERIFY(QCoro::waitFor(Settings::defaultGridLocation.write(u"JN58td"_s)));
        _pass = firstHighPass();
        QVERIFY(_pass.set.unixMilliseconds > 0);
        // With a rise at time T the clock reads T + 120 000 ms, inside the pass, so the page
        // counts down to LOS.
        Clock::setForTesting(QDateTime::fromMSecsSinceEpoch(qint64(_pass.rise.unixMilliseconds) + 120'000, Qt::UTC));
        // Stored with the test clock's time, which is why the clock is set first.
        QVERIFY(ElementStore::shared()->store(25544, line1, line2, Clock::now(), ElementStore::Origin::File));
        Navigator::instance().setBuilder(Navigator::Destination::LivePass,
                                         [](const QString& satellite) { return new LivePassPage(satellite); });
    }

    void cleanup()
    {
        // Pages go before the window; flushing deferred deletes ends pages queued with
        // `deleteLater` before the window and overrides are reset.
        while (Navigator::instance().depth() > 0)
            Navigator::instance().pop();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        _window.reset();
        QsoStorageManager::setFolderForTesting({});
        KnownFolders::setRootForTesting({});
        Clock::resetForTesting();
        _settings.reset();
        _dataHome.reset();
        _folders.reset();
    }

    // Engaged, the radio holds the corrected downlink: the daemon reads back
    // what the page shows; a rigctld that is not there is named, in words.
    void radioEngagedOnRigctld()
    {
        HamlibDaemonProcess rigctld(u"rigctld"_s);
        QVERIFY2(rigctld.start(), qPrintable(rigctld.error()));
        // The daemon's port is written before the page opens so the radio targets it.
        QVERIFY(QCoro::waitFor(Settings::rigPort.write(rigctld.port())));
        LivePassPage* page = openPage();
        QVERIFY(page);
        // With a set 600 s after rise and the clock 120 s in, this expects the countdown of 480
        // 000 ms.
        QCOMPARE(page->nextEvent()->text(),
                 u"LOS in "_s +
                     LivePassReadout::countdown(qint64(_pass.set.unixMilliseconds) - Clock::now().toMSecsSinceEpoch()));
        QVERIFY(page->skyChart()->satellite());
        QCOMPARE(page->radioStatus()->text(), u"Radio: not engaged"_s);
        QVERIFY(page->message()->isHidden());
        takePictures(page, u"idle"_s);

        QTest::mouseClick(page->radioButton(), Qt::LeftButton);
        QCOMPARE(page->radioButton()->text(), u"Disengage"_s);
        // Up to 20 ticks until the radio first reports a downlink.
        for (int i = 0; i < 20 && !page->radio().reportedDownlinkHz(); ++i)
            QVERIFY(tick(page));
        // One more tick after the first report before comparing it with the corrected frequency.
        QVERIFY(tick(page));
        const std::optional<qint64> reported = page->radio().reportedDownlinkHz();
        QVERIFY(reported);
        // FM: within a 100 Hz step of the correction now.
        QVERIFY2(std::abs(double(*reported) - *page->readout()->downlinkHz()) <= 100,
                 qPrintable(QString::number(*reported)));
        QVERIFY2(page->radioStatus()->text().startsWith(u"Radio: engaged, receiving on "_s +
                                                        LivePassReadout::megahertz(double(*reported))),
                 qPrintable(page->radioStatus()->text()));
        QVERIFY(page->message()->isHidden());
        takePictures(page, u"engaged"_s);

        // Logged now: the radio's frequencies, the transponder's bands and mode.
        QTest::mouseClick(page->logQsoButton(), Qt::LeftButton);
        auto* qso = qobject_cast<NewQsoPage*>(Navigator::instance().top());
        QVERIFY(qso);
        const QDateTime utc = Clock::now().toUTC();
        const auto field = [qso](HomePage2::Field f) { return qso->form()->field(f)->text(); };
        QCOMPARE(field(HomePage2::Satellite), u"ISS"_s);
        QCOMPARE(field(HomePage2::Date), utc.toString(u"yyyyMMdd"_s));
        QCOMPARE(field(HomePage2::Time), utc.toString(u"HH:mm:ss"_s));
        QCOMPARE(field(HomePage2::Mode), u"FM"_s);
        QCOMPARE(field(HomePage2::TxBand), u"2M"_s);
        QCOMPARE(field(HomePage2::RxBand), u"70CM"_s);
        // Megahertz with five decimals, e.g. 437 795 000 Hz gives "437.79500".
        QCOMPARE(field(HomePage2::RxFreq), QString::number(*page->radio().reportedDownlinkHz() / 1e6, 'f', 5));
        QCOMPARE(field(HomePage2::TxFreq), QString::number(*page->radio().uplinkHz() / 1e6, 'f', 5));
        QVERIFY(field(HomePage2::Callsign).isEmpty());
        QVERIFY(!qso->form()->saveButton()->isEnabled());
        Navigator::instance().pop();

        // The daemon goes away: the page says so and keeps counting down.
        QTest::mouseClick(page->radioButton(), Qt::LeftButton);
        QVERIFY(QCoro::waitFor(Settings::rigPort.write(1)));
        QTest::mouseClick(page->radioButton(), Qt::LeftButton);
        QTRY_VERIFY(!page->message()->isHidden());
        QVERIFY2(page->message()->text().contains(u"127.0.0.1:1"_s), qPrintable(page->message()->text()));
        const QString before = page->nextEvent()->text();
        // One second later the countdown text must differ, showing the page still follows the
        // clock after the radio failed.
        Clock::advanceForTesting(1000);
        QVERIFY(page->nextEvent()->text() != before);
        QVERIFY(page->nextEvent()->text().startsWith(u"LOS in "_s));
    }

    // Without a station the page says what to do; Log QSO still opens the
    // form with the satellite.
    void noStation()
    {
        // Cleared before the page is built; the window is not shown and no readout is awaited.
        QVERIFY(QCoro::waitFor(Settings::defaultGridLocation.write(QString())));
        _window = std::make_unique<QStackedWidget>();
        _window->addWidget(new QWidget);
        Navigator::instance().attach(_window.get());
        Navigator::instance().open(Navigator::Destination::LivePass, u"ISS"_s);
        auto* page = qobject_cast<LivePassPage*>(Navigator::instance().top());
        QVERIFY(page);
        QCOMPARE(page->message()->text(), u"Set your grid locator in My Settings to follow a pass."_s);
        QCOMPARE(page->value(LivePassPage::Azimuth)->text(), u"N/A"_s);
        QTest::mouseClick(page->logQsoButton(), Qt::LeftButton);
        auto* qso = qobject_cast<NewQsoPage*>(Navigator::instance().top());
        QVERIFY(qso);
        QCOMPARE(qso->form()->field(HomePage2::Satellite)->text(), u"ISS"_s);
    }
};

// `QTEST_MAIN` creates the application the page widgets need.
QTEST_MAIN(LivePassPageTest)
#include "LivePassPageTest.moc"
