// The details panel's lines under their conditions, its alert banner, and the
// locator dialog's Enter, "Go" and "Cancel"; pictures of the panel in both
// schemes land in test-output/map.

#include "core/GlobalData.h"
#include "kit/MapDetailsColors.h"
#include "map/MapDetails.h"
#include "map/ui/FootprintAlertBanner.h"
#include "map/ui/GridInputDialog.h"
#include "map/ui/MapDetailsPanel.h"
#include "map/ui/RunsLabel.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <cmath>

Q_DECLARE_METATYPE(MapDetails::State)
Q_DECLARE_METATYPE(std::optional<double>)

namespace {

// Worked through the grid: JN covers 0–20°E and 40–50°N, 58 narrows that to 10–12°E and 48–49°N,
// and t and d narrow it to 11.583–11.667°E and 48.125–48.167°N. This point sits at the centre of
// that subsquare, so its extended pair reads 55 in the rows below.
const GeoPoint munich{48.0 + 3.5 / 24.0, 11.625};  // the centre of jn58td
// A second place that falls in another square, JN88, so the line for it can be told apart from the
// lines that show the saved station.
const GeoPoint vienna{48.2, 16.37};

// Every row starts from this state. The zoom 6.04 prints as "6.0" because the panel shows one
// decimal, and a tab separates the grid part from the zoom part of the first line.
MapDetails::State baseState()
{
    MapDetails::State state;
    state.currentGrid = QStringLiteral("JN58");
    state.zoom = 6.04;
    return state;
}

// The defaults exercise rounding: 1234.56 km prints as 1234.6 and 23.44° as 23.4, while the
// azimuth 187.6° prints as a whole 188.
MapDetails::Satellite iss(double range = 1234.56, double elevation = 23.44, double azimuth = 187.6)
{
    return {QStringLiteral("ISS"), range, elevation, azimuth};
}

// Flattens each line's runs into plain text, so rows compare wording and order only. Sizes and
// boxes are checked separately.
QStringList texts(const MapDetails::State& state)
{
    QStringList lines;
    for (const MapDetails::Line& line : MapDetails::lines(state))
        lines.append(line.plainText());
    return lines;
}

}  // namespace

class MapDetailsPanelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // isEnglish and isDarkMode are globals the panel reads. Resetting them after every test
    // function keeps the Arabic or dark cases from changing the lines of later tests.
    void cleanup()
    {
        isEnglish = true;
        isDarkMode = false;
    }

    void lines_data()
    {
        QTest::addColumn<MapDetails::State>("state");
        QTest::addColumn<QStringList>("expected");

        // With only the centre grid and zoom set, exactly one line comes out, so every other line
        // depends on its own field being set.
        QTest::newRow("centre and zoom only") << baseState() << QStringList{u"Current: JN58\tZoom: 6.0"_qs};

        MapDetails::State s = baseState();
        s.device = vienna;
        s.station = munich;
        s.workedSquares = 12;
        s.pin = munich;
        s.pinDistance = 312.345;
        // The lines come in a fixed order: device, saved station, worked count, pin, then
        // distance. The distance 312.345 prints with two decimals as 312.35.
        QTest::newRow("every place line")
            << s << QStringList{u"Current: JN58\tZoom: 6.0"_qs,   u"You are here: JN88ee47"_qs,
                                u"Saved QTH: JN58td55"_qs,        u"Worked Grids: 12"_qs,
                                u"Pinpoint clicked: JN58td55"_qs, u"Bearing distance: 312.35 km"_qs};

        s = baseState();
        s.device = munich;
        s.pin = munich;
        s.pinDistance = 0.0;
        // With the pin on the device the distance is 0.0 and its line is dropped, so a zero
        // distance counts as nothing to show.
        QTest::newRow("pin on the device: no distance")
            << s
            << QStringList{u"Current: JN58\tZoom: 6.0"_qs, u"You are here: JN58td55"_qs,
                           u"Pinpoint clicked: JN58td55"_qs};

        s = baseState();
        s.pin = munich;
        s.pinDistance = 5.0;
        // Without a device there is no place to measure from, so even a non-zero pinDistance
        // produces no line.
        QTest::newRow("pin without a device: no distance")
            << s << QStringList{u"Current: JN58\tZoom: 6.0"_qs, u"Pinpoint clicked: JN58td55"_qs};

        s = baseState();
        s.stationStandIn = munich;
        s.station = munich;
        // stationStandIn gets its own line where the device line would be, and station still adds
        // its Saved QTH line after it.
        QTest::newRow("station standing in for the device")
            << s
            << QStringList{u"Current: JN58\tZoom: 6.0"_qs, u"No device location, using QTH: JN58td55"_qs,
                           u"Saved QTH: JN58td55"_qs};

        s = baseState();
        s.satellite = iss();
        // With no observer, range, elevation and bearing cannot be given, so the satellite line
        // falls back to a fixed tracking text.
        QTest::newRow("satellite without an observer")
            << s << QStringList{u"Current: JN58\tZoom: 6.0"_qs, u"ISS Tracking: Real-time position"_qs};

        s = baseState();
        s.device = munich;
        s.satellite = iss();
        // An observer turns the satellite line into measured values, rounded as the defaults of
        // iss() show.
        QTest::newRow("satellite seen from the device")
            << s
            << QStringList{u"Current: JN58\tZoom: 6.0"_qs, u"You are here: JN58td55"_qs,
                           u"ISS, Distance: 1234.6km, Elevation: 23.4°, Bearing: 188°"_qs};

        s = baseState();
        s.stationStandIn = munich;
        s.satellite = iss(qInf(), qQNaN(), qQNaN());
        QTest::newRow("satellite values not known")
            << s
            << QStringList{u"Current: JN58\tZoom: 6.0"_qs, u"No device location, using QTH: JN58td55"_qs,
                           u"ISS, Distance: ---km, Elevation: ---°, Bearing: ---°"_qs};

        // Named after the selection; beyond four, counted, so the line fits.
        s = baseState();
        s.device = munich;
        s.satellite = iss();
        // Two names stay under the limit of four, so both are listed in their given order after
        // the satellite line.
        s.withoutData = QStringList{u"FO-29"_qs, u"AO-7"_qs};
        QTest::newRow("satellites without data")
            << s
            << QStringList{u"Current: JN58\tZoom: 6.0"_qs, u"You are here: JN58td55"_qs,
                           u"ISS, Distance: 1234.6km, Elevation: 23.4°, Bearing: 188°"_qs, u"No data: FO-29, AO-7"_qs};
        s = baseState();
        // With six names, the first four are listed and the remaining 6 − 4 = 2 are counted as "+2
        // more".
        s.withoutData = QStringList{u"A"_qs, u"B"_qs, u"C"_qs, u"D"_qs, u"E"_qs, u"F"_qs};
        QTest::newRow("more without data than the line names")
            << s << QStringList{u"Current: JN58\tZoom: 6.0"_qs, u"No data: A, B, C, D +2 more"_qs};
    }
    void lines()
    {
        QFETCH(MapDetails::State, state);
        QFETCH(QStringList, expected);
        QCOMPARE(texts(state), expected);
    }

    // Computed here, the selected satellite's lines go on with the age of
    // its elements and the frequencies to tune now: the downlink reads high
    // while the satellite comes closer (negative range rate), the uplink low.
    void orbitLines_data()
    {
        // An empty optional means the value is unknown, and the line that needs it is left out.
        QTest::addColumn<std::optional<double>>("ageDays");
        QTest::addColumn<std::optional<double>>("rangeRate");
        QTest::addColumn<QString>("downlink");
        QTest::addColumn<QString>("uplink");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QList<MapDetailsColors::Line>>("kinds");
        using K = MapDetailsColors::Line;
        const std::optional<double> none;

        // Doppler traced: 437.8 MHz × 5/299792.458 ≈ +0.0073 MHz gives 437.807 for the downlink.
        // The uplink moves the other way, 145.99 − 0.0024 ≈ 145.988. Both round to three decimals.
        QTest::newRow("approaching, fresh elements")
            << std::optional<double>(1.44) << std::optional<double>(-5.0) << u"437.800"_qs << u"145.990"_qs
            << QStringList{u"Elements 1.4 days old"_qs, u"Downlink with Doppler: 437.807 MHz"_qs,
                           u"Uplink with Doppler: 145.988 MHz"_qs}
            << QList<K>{K::Elements, K::Doppler, K::Doppler};
        // Receding at 6 km/s flips the signs: 437.8 − 0.0088 ≈ 437.791 and 145.99 + 0.0029 ≈
        // 145.993. At 14.5 days the elements count as stale and the line kind becomes
        // StaleElements.
        QTest::newRow("receding, stale elements")
            << std::optional<double>(14.5) << std::optional<double>(6.0) << u"437.800"_qs << u"145.990"_qs
            << QStringList{u"Elements 14.5 days old (stale)"_qs, u"Downlink with Doppler: 437.791 MHz"_qs,
                           u"Uplink with Doppler: 145.993 MHz"_qs}
            << QList<K>{K::StaleElements, K::Doppler, K::Doppler};
        // Exactly 14.0 days is still fresh, so staleness needs an age above 14. A zero range rate
        // leaves both frequencies as they are, and the spaces around the uplink text do not stop
        // it parsing.
        QTest::newRow("fourteen days: not yet stale")
            << std::optional<double>(14.0) << std::optional<double>(0.0) << u"435.300"_qs << u" 145.850 "_qs
            << QStringList{u"Elements 14.0 days old"_qs, u"Downlink with Doppler: 435.300 MHz"_qs,
                           u"Uplink with Doppler: 145.850 MHz"_qs}
            << QList<K>{K::Elements, K::Doppler, K::Doppler};
        // A frequency text that is not a number gives no Doppler line at all rather than a zero.
        QTest::newRow("defaults that are not numbers give no line")
            << std::optional<double>(2.0) << std::optional<double>(-3.0) << u"N/A"_qs << u""_qs
            << QStringList{u"Elements 2.0 days old"_qs} << QList<K>{K::Elements};
        // The comma form "1268,5" does not parse, so only the downlink line appears: 2401.2 ×
        // 3/299792.458 ≈ 0.024 gives 2401.224.
        QTest::newRow("one frequency a number")
            << std::optional<double>(2.0) << std::optional<double>(-3.0) << u"2401.200"_qs << u"1268,5"_qs
            << QStringList{u"Elements 2.0 days old"_qs, u"Downlink with Doppler: 2401.224 MHz"_qs}
            << QList<K>{K::Elements, K::Doppler};
        // Without a range rate no Doppler line is computed, even though both frequencies parse.
        QTest::newRow("no station: age only")
            << std::optional<double>(2.0) << none << u"437.800"_qs << u"145.990"_qs
            << QStringList{u"Elements 2.0 days old"_qs} << QList<K>{K::Elements};
        // With neither an element age nor a range rate, nothing follows the satellite line.
        QTest::newRow("positions from N2YO: nothing more")
            << none << none << u"437.800"_qs << u"145.990"_qs << QStringList{} << QList<K>{};
    }
    void orbitLines()
    {
        QFETCH(std::optional<double>, ageDays);
        QFETCH(std::optional<double>, rangeRate);
        QFETCH(QString, downlink);
        QFETCH(QString, uplink);
        QFETCH(QStringList, expected);
        QFETCH(QList<MapDetailsColors::Line>, kinds);
        MapDetails::State state = baseState();
        state.stationStandIn = munich;
        MapDetails::Satellite satellite = iss();
        satellite.elementAgeDays = ageDays;
        satellite.rangeRateKmPerSecond = rangeRate;
        satellite.downlinkFrequency = downlink;
        satellite.uplinkFrequency = uplink;
        state.satellite = satellite;
        const QList<MapDetails::Line> lines = MapDetails::lines(state);
        QCOMPARE(lines.at(2).kind, MapDetailsColors::Line::Satellite);
        QStringList texts;
        QList<MapDetailsColors::Line> shownKinds;
        for (const MapDetails::Line& line : lines.mid(3)) {
            texts.append(line.plainText());
            shownKinds.append(line.kind);
        }
        QCOMPARE(texts, expected);
        QCOMPARE(shownKinds, kinds);
    }

    void satelliteLineMixesSizesAndBoxesTheElevation()
    {
        MapDetails::State state = baseState();
        state.device = munich;
        state.satellite = iss();
        // With a device and a satellite, the satellite line comes last. Each of its runs carries
        // its own pixel size and a boxed flag.
        const MapDetails::Line line = MapDetails::lines(state).last();
        QCOMPARE(line.kind, MapDetailsColors::Line::Satellite);
        QList<int> sizes;
        QStringList boxed;
        for (const MapDetails::Run& run : line.runs) {
            sizes.append(run.pixelSize);
            if (run.boxed)
                boxed.append(run.text);
        }
        // Seven runs alternate between 12- and 10-pixel text, and only the elevation label and its
        // value are boxed.
        QCOMPARE(sizes, (QList<int>{12, 10, 10, 12, 12, 10, 10}));
        QCOMPARE(boxed, (QStringList{u"Elevation: "_qs, u"23.4°"_qs}));
    }

    // A tracked satellite's values change at every refresh: the labels stay
    // and take the new texts; a line more makes them anew.
    void movingSatelliteRefillsTheLabels()
    {
        MapDetails::State state = baseState();
        state.device = munich;
        state.satellite = iss();
        MapDetailsPanel panel;
        panel.setState(state);
        // These pointers are kept so that comparing lists later shows whether the same label
        // objects were reused or new ones were built.
        const QList<RunsLabel*> before = panel.findChildren<RunsLabel*>();
        const auto shows = [&](const QString& text) {
            const QList<RunsLabel*> labels = panel.findChildren<RunsLabel*>();
            return std::any_of(labels.begin(), labels.end(), [&](RunsLabel* l) { return l->text().contains(text); });
        };
        QVERIFY(shows(u"23.4°"_qs));

        state.satellite = iss(1500.0, 45.67, 190.0);
        panel.setState(state);
        // The line count is unchanged, so the panel keeps the same RunsLabel objects and only
        // replaces their text.
        QCOMPARE(panel.findChildren<RunsLabel*>(), before);
        QVERIFY(shows(u"45.7°"_qs));
        QVERIFY(!shows(u"23.4°"_qs));
        // lineTexts() reports what the labels show now, so it follows the new elevation as well.
        QVERIFY(panel.lineTexts().last().contains(u"45.7°"_qs));

        state.pin = vienna;
        state.pinDistance = 390.0;
        panel.setState(state);
        // The pin and distance add lines, which makes the panel build more labels, and the
        // satellite's text must still appear after that rebuild.
        QVERIFY(panel.findChildren<RunsLabel*>().size() > before.size());
        QVERIFY(shows(u"45.7°"_qs));
    }

    void alertOnlyWithAnObserver_data()
    {
        QTest::addColumn<bool>("device");
        QTest::addColumn<bool>("standIn");
        QTest::addColumn<bool>("shown");
        QTest::newRow("device") << true << false << true;
        QTest::newRow("station standing in") << false << true << true;
        QTest::newRow("no observer") << false << false << false;
    }
    void alertOnlyWithAnObserver()
    {
        QFETCH(bool, device);
        QFETCH(bool, standIn);
        QFETCH(bool, shown);
        MapDetails::State state = baseState();
        if (device)
            state.device = munich;
        if (standIn)
            state.stationStandIn = munich;
        state.passAlertActive = true;
        state.passAlertBlink = true;
        MapDetailsPanel panel;
        panel.setState(state);
        QCOMPARE(panel.alertShown(), shown);
    }

    void alertPulsesWithTheBlink()
    {
        MapDetails::State state = baseState();
        state.device = munich;
        state.passAlertActive = true;
        state.passAlertBlink = true;
        MapDetailsPanel panel;
        panel.setState(state);
        // With no alertSatelliteName set, the text names no satellite and uses the generic word.
        QCOMPARE(panel.alertText(), u"🛰️ Satellite footprint approaching / approached your location! 🛰️"_qs);
        // The blink flag sets the target opacity: 1.0 while on and 0.3 while off. A new name
        // changes the text within the same setState call.
        QCOMPARE(panel.alertTargetOpacity(), 1.0);
        state.passAlertBlink = false;
        state.alertSatelliteName = QStringLiteral("SO-50");
        panel.setState(state);
        QCOMPARE(panel.alertTargetOpacity(), 0.3);
        QCOMPARE(panel.alertText(), u"🛰️ SO-50 footprint approaching / approached your location! 🛰️"_qs);
        state.passAlertActive = false;
        panel.setState(state);
        // Clearing passAlertActive hides the banner even though a device is still set.
        QVERIFY(!panel.alertShown());
    }

    // Shown, the banner fades to each blink's opacity, again and again.
    void alertFadesBothWays()
    {
        FootprintAlertBanner banner;
        banner.setText(u"ISS footprint"_qs);
        // The banner is sized and shown as on screen. QTRY_COMPARE then waits for its opacity to
        // settle at MapDetails::alertOpacity for each blink value, checking the fade down, up and
        // down again.
        banner.resize(banner.sizeHint());
        banner.show();
        for (const bool blink : {false, true, false}) {
            banner.setBlink(blink);
            QTRY_COMPARE(banner.opacity(), MapDetails::alertOpacity(blink));
        }
    }

    void arabicChangesOnlyTheTitle()
    {
        MapDetails::State state = baseState();
        state.device = munich;
        state.pin = vienna;
        state.pinDistance = 390.0;
        MapDetailsPanel panel;
        panel.setState(state);
        // Only the first line, the title, is translated. Comparing the rest shows every data line
        // reads the same in Arabic.
        const QStringList english = panel.lineTexts();
        isEnglish = false;
        panel.setState(state);
        const QStringList arabic = panel.lineTexts();
        QCOMPARE(english.first(), u"Details Panel"_qs);
        QCOMPARE(arabic.first(), u"مساحة المعلومات"_qs);
        QCOMPARE(arabic.mid(1), english.mid(1));
    }

    // Looked at: the box over a map-like backdrop, every line and the banner,
    // in both schemes, at the width of a narrow window.
    void pictures_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("english");
        QTest::newRow("light") << false << true;
        QTest::newRow("dark") << true << true;
        QTest::newRow("dark_arabic") << true << false;
    }
    void pictures()
    {
        QFETCH(bool, dark);
        QFETCH(bool, english);
        isDarkMode = dark;
        isEnglish = english;
        QWidget backdrop;
        backdrop.resize(520, 280);
        backdrop.setAutoFillBackground(true);
        QPalette palette;
        // A plain colour per scheme fills the widget behind the panel, so the saved pictures show
        // the box over map-like colours.
        palette.setColor(QPalette::Window, dark ? QColor(0x0A, 0x19, 0x2F) : QColor(0xAA, 0xD3, 0xDF));
        backdrop.setPalette(palette);
        auto* panel = new MapDetailsPanel(&backdrop);
        MapDetails::State state = baseState();
        state.device = vienna;
        state.station = munich;
        state.workedSquares = 37;
        state.pin = munich;
        state.pinDistance = 312.345;
        state.satellite = iss();
        // An age of 15.2 days in the dark pictures and 1.3 in the light one puts both the stale
        // and the fresh element colours into the saved images.
        state.satellite->elementAgeDays = dark ? 15.2 : 1.3;
        state.satellite->rangeRateKmPerSecond = -4.2;
        state.satellite->downlinkFrequency = QStringLiteral("437.800");
        state.satellite->uplinkFrequency = QStringLiteral("145.990");
        state.passAlertActive = true;
        state.passAlertBlink = true;
        state.alertSatelliteName = QStringLiteral("ISS");
        panel->setState(state);
        // placeIn positions the panel inside the backdrop's rectangle, and the checks that follow
        // tie its left and right edges to edgeGap.
        panel->placeIn(backdrop.rect());
        backdrop.show();
        QVERIFY(QTest::qWaitForWindowExposed(&backdrop));
        // The box sits 5 in from the sides and the top.
        QCOMPARE(panel->geometry().left() + 8, MapDetailsPanel::edgeGap);
        QCOMPARE(panel->geometry().right() - 8, backdrop.width() - 1 - MapDetailsPanel::edgeGap);
        // ORBIQA_TEST_OUTPUT_DIR comes from the build. mkpath creates the map folder if it is
        // missing, and each file is named after the row tag, for example
        // DetailsPanel_dark_arabic.png.
        QDir().mkpath(QStringLiteral(ORBIQA_TEST_OUTPUT_DIR "/map"));
        QVERIFY(backdrop.grab().save(QStringLiteral(ORBIQA_TEST_OUTPUT_DIR "/map/DetailsPanel_%1.png")
                                         .arg(QString::fromLatin1(QTest::currentDataTag()))));
    }

    void dialogHandsOnTheText_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("submissions");
        QTest::newRow("Enter") << u"enter"_qs << 1;
        QTest::newRow("Go") << u"go"_qs << 1;
        QTest::newRow("Cancel") << u"cancel"_qs << 0;
    }
    void dialogHandsOnTheText()
    {
        QFETCH(QString, how);
        QFETCH(int, submissions);
        QWidget host;
        host.resize(600, 400);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        // A QPointer turns null once the dialog object is deleted, which lets the end of the test
        // see the dialog go away.
        QPointer<GridInputDialog> dialog = GridInputDialog::present(&host);
        QSignalSpy submitted(dialog.data(), &GridInputDialog::submitted);
        QVERIFY(QTest::qWaitForWindowExposed(dialog.data()));
        // The field must own the focus so that typed keys reach it. QTRY waits until the window
        // system hands the focus over.
        QTRY_COMPARE(QApplication::focusWidget(), dialog->field());
        QVERIFY(dialog->field()->text().isEmpty());
        // The text is typed in lower case and must come out of submitted unchanged, so the dialog
        // passes it on as typed.
        QTest::keyClicks(dialog->field(), QStringLiteral("jn58td"));
        if (how == u"enter")
            QTest::keyClick(dialog->field(), Qt::Key_Return);
        else if (how == u"go")
            dialog->goButton()->click();
        else
            dialog->cancelButton()->click();
        // Enter and Go each emit submitted exactly once, while Cancel emits nothing.
        QCOMPARE(submitted.size(), submissions);
        if (submissions > 0)
            QCOMPARE(submitted.first().first().toString(), u"jn58td"_qs);
        // Whichever way it closes, the dialog ends up destroyed. QTRY_VERIFY waits until the
        // QPointer is null.
        QTRY_VERIFY(dialog.isNull());
    }

    void dialogPicture()
    {
        QWidget host;
        host.resize(600, 400);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        // Built on the stack and shown directly, without present(), only to save its picture.
        GridInputDialog dialog(&host);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QDir().mkpath(QStringLiteral(ORBIQA_TEST_OUTPUT_DIR "/map"));
        QVERIFY(dialog.grab().save(QStringLiteral(ORBIQA_TEST_OUTPUT_DIR "/map/GridInputDialog.png")));
    }
};

QTEST_MAIN(MapDetailsPanelTest)
#include "MapDetailsPanelTest.moc"
