/*
 * Checks the pass timeline's layout arithmetic and its drawing. Records built by passOf go into a
 * PassTimeline over a window starting at windowStart, and its geometry, rows and bars are read
 * back directly. TimelinePainter draws the same timeline into images that are compared pixel by
 * pixel, and TimelinePicture's PNG is compared with a single paint at the export scale. The global
 * isDarkMode flag picks the theme and is reset to dark after each test, so a test that changes it
 * affects no later test. Saved pictures are only for looking at and are never compared.
 */
#include "fixtures/FullChecks.h"
#include "core/GlobalData.h"
#include "passes/PassTimeline.h"
#include "passes/PassTimelineTexts.h"
#include "passes/ui/TimelinePainter.h"
#include "passes/ui/TimelinePicture.h"

#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QtTest>

#include <optional>

using namespace Qt::Literals::StringLiterals;
// PassRecord columns in QTest data tables need the type registered with Qt's meta-type system.
Q_DECLARE_METATYPE(PassRecord)

namespace {

// Every case's window starts here, and the pass offsets below are seconds after it.
const QDateTime windowStart(QDate(2025, 3, 7), QTime(9, 0));

// A pass as "Many Sats" keeps it; `samples` holds the sky path's elevations
// (none: no path, so the elevation keys answer).
PassRecord passOf(const QString& satellite, qint64 secondsFromStart, qint64 seconds, std::optional<double> maxElevation,
                  const QVariant& elevationKey = {})
{
    const QDateTime start = windowStart.addSecs(secondsFromStart);
    PassRecord record;
    // An empty name leaves satellite_name out altogether, which is the nameless case in
    // rowsByCountThenFirstAppearance.
    if (!satellite.isEmpty())
        record.insert(u"satellite_name"_s, satellite);
    // Times are stored as UTC ISO text with milliseconds, and the end is start plus `seconds`.
    record.insert(u"start"_s, start.toUTC().toString(Qt::ISODateWithMs));
    record.insert(u"end"_s, start.addSecs(seconds).toUTC().toString(Qt::ISODateWithMs));
    // The key is written only when the caller passes one, so most records carry their elevation
    // only in the samples.
    if (elevationKey.isValid())
        record.insert(u"max_elevation"_s, elevationKey);
    // Three [azimuth, elevation] samples rise from 0 to the peak at azimuth 90 and fall back to 0.
    // With no maxElevation every elevation is 0, which bars_data expects to read as Unknown.
    record.insert(u"pass"_s, QVariantMap{{u"az_el_time"_s, QVariantList{QVariantList{10.0, 0.0},
                                                                        QVariantList{90.0, maxElevation.value_or(0.0)},
                                                                        QVariantList{170.0, 0.0}}}});
    return record;
}

// `satellites` rows, each with a ten-minute pass every 97 minutes from its own offset.
QList<PassRecord> busyPasses(int satellites, int hours)
{
    QList<PassRecord> passes;
    for (int s = 0; s < satellites; ++s) {
        // Satellite s starts at minute (7·s mod 90). For s = 2 that is minute 14, with elevation 5
        // + (14 + 22) mod 80 = 41, and every elevation stays within 5 to 84.
        for (qint64 t = 60LL * (7 * s % 90); t < hours * 3600LL; t += 97 * 60)
            passes.append(passOf(u"SAT-%1"_s.arg(s), t, 600, 5.0 + (t / 60 + 11 * s) % 80));
    }
    return passes;
}

// Draws the timeline at canvas scale onto a magenta-filled image, so any pixel the painter leaves
// untouched stays magenta. With `exposed`, both the clip and the area handed to paint are limited
// to that rectangle.
QImage render(const PassTimeline& timeline, std::optional<QRectF> exposed = std::nullopt)
{
    QImage image(timeline.canvasSize().toSize(), QImage::Format_RGBX8888);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    const TimelinePainter chart(timeline);
    if (exposed) {
        painter.setClipRect(*exposed);
        chart.paint(painter, *exposed);
    } else {
        chart.paint(painter);
    }
    return image;
}

// Equal but for the gradient's rounding.
bool near(QRgb actual, QRgb expected)
{
    // Each colour channel may differ by up to 2 steps; alpha is not compared.
    return std::abs(qRed(actual) - qRed(expected)) <= 2 && std::abs(qGreen(actual) - qGreen(expected)) <= 2 &&
           std::abs(qBlue(actual) - qBlue(expected)) <= 2;
}

QString outputPath(const QString& name)
{
    // Creates the output folder if needed; the returned path is that folder plus the name.
    QDir().mkpath(QStringLiteral(ORBIQA_TEST_OUTPUT_DIR));
    return QStringLiteral(ORBIQA_TEST_OUTPUT_DIR) + u"/"_s + name;
}

}  // namespace

class PassTimelineTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Resets the theme to dark after every test, since several tests set isDarkMode themselves.
    void cleanup() { isDarkMode = true; }

    void geometry_data();
    void geometry();
    void bars_data();
    void bars();
    void rowsByCountThenFirstAppearance();
    void paintsBarsAndBackgroundInBothThemes_data();
    void paintsBarsAndBackgroundInBothThemes();
    void paintingAPartMatchesTheWhole();
    void exportRatio_data();
    void exportRatio();
    void pictureInStripsMatchesOnePiece();
    void exportedPictures_data();
    void exportedPictures();
    void texts();
};

// Canvas sizes follow 300·(hours + 1) + 200 wide and 40·rows + 100 high, so 24 hours and one row
// give 300·25 + 200 = 7700 by 140. There is one column per hour plus one more.
void PassTimelineTest::geometry_data()
{
    QTest::addColumn<int>("hours");
    QTest::addColumn<int>("satellites");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QSizeF>("canvas");
    QTest::newRow("24 h") << 24 << 1 << 25 << QSizeF(7700, 140);
    QTest::newRow("6 h, 20 satellites") << 6 << 20 << 7 << QSizeF(2300, 900);
    QTest::newRow("72 h, 50 satellites") << 72 << 50 << 73 << QSizeF(22100, 2100);
}

void PassTimelineTest::geometry()
{
    QFETCH(int, hours);
    QFETCH(int, satellites);
    QFETCH(int, columns);
    QFETCH(QSizeF, canvas);
    QList<PassRecord> passes;
    // Each satellite gets one pass, so there is one row per satellite.
    for (int s = 0; s < satellites; ++s)
        passes.append(passOf(u"SAT-%1"_s.arg(s), 600, 600, 30.0));

    const PassTimeline timeline(passes, windowStart, windowStart.addSecs(hours * 3600LL));

    QCOMPARE(timeline.hours(), hours);
    QCOMPARE(timeline.columns(), columns);
    QCOMPARE(timeline.canvasSize(), canvas);
    // Hour labels at hours + 2 marks, the last at the timeline's right end.
    QCOMPARE(timeline.hourX(hours + 1), PassTimeline::axisLeft + timeline.timelineWidth());
    QCOMPARE(timeline.hourTime(hours + 1), windowStart.addSecs((hours + 1) * 3600LL));
    // Rows start 50 px down and are 40 px apart, so the last of 20 rows sits at 50 + 40·19 = 810.
    QCOMPARE(timeline.rowTop(satellites - 1), 50.0 + 40.0 * (satellites - 1));
}

void PassTimelineTest::bars_data()
{
    QTest::addColumn<PassRecord>("record");
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<QString>("quality");
    QTest::addColumn<QString>("label");
    // Bars sit 8 px into row 0 (whose top is 50) and are 24 px high. Their x is 150 plus 5 px per
    // whole minute from the window start, so 01:00 gives 150 + 60·5 = 450, and ten minutes are 50
    // px wide.
    const auto inRow = [](double left, double width) { return QRectF(left, 58, width, 24); };

    QTest::newRow("ten minutes at 01:00")
        << passOf(u"ISS"_s, 3600, 600, 45.0) << inRow(450, 50) << u"Good"_s << u"Max:45.0°"_s;
    // The pass starts at 3610 s, so both ends fall in minute 60, yet the bar is still drawn 2 px
    // wide.
    QTest::newRow("40 s inside one minute: 2 px, no label")
        << passOf(u"ISS"_s, 3600 + 10, 40, 60.0) << inRow(450, 2) << u"Excellent"_s << QString();
    // The pass starts at 59 s and ends at 419 s, which are minutes 0 and 6: x is 150 and the width
    // is 6·5 = 30 px.
    QTest::newRow("partial minutes are cut")
        << passOf(u"ISS"_s, 59, 360, 15.0) << inRow(150, 30) << u"Fair"_s << u"Max:15.0°"_s;
    QTest::newRow("exactly 25 px: no label")
        << passOf(u"ISS"_s, 600, 300, 10.0) << inRow(200, 25) << u"Poor"_s << QString();
    // Starting 30 minutes early gives x = 150 − 30·5 = 0, and the bar keeps its full 50 px.
    QTest::newRow("30 min before the window: x = 0")
        << passOf(u"ISS"_s, -1800, 600, 50.0) << inRow(0, 50) << u"Excellent"_s << u"Max:50.0°"_s;
    // A max_elevation key of 70 is present, but the all-zero samples decide. A 50 px bar of
    // Unknown quality gets no label.
    QTest::newRow("all-zero samples: grey, keys not consulted")
        << passOf(u"ISS"_s, 7200, 600, std::nullopt, 70.0) << inRow(750, 50) << u"Unknown"_s << QString();
}

void PassTimelineTest::bars()
{
    QFETCH(PassRecord, record);
    QFETCH(QRectF, rect);
    QFETCH(QString, quality);
    QFETCH(QString, label);

    // Six hours are enough to hold every case's bar.
    const PassTimeline timeline({record}, windowStart, windowStart.addSecs(6 * 3600));

    QCOMPARE(timeline.rows().size(), 1);
    QCOMPARE(timeline.rows().first().bars.size(), 1);
    const PassTimeline::Bar& bar = timeline.rows().first().bars.first();
    QCOMPARE(bar.rect, rect);
    QCOMPARE(bar.quality, quality);
    QCOMPARE(bar.label.value_or(QString()), label);
}

void PassTimelineTest::rowsByCountThenFirstAppearance()
{
    // A has passes at 60 and 420 s, and B at 120, 180 and 360. C has passes at 240 and 300, plus
    // one at 480 whose end is removed below. The record at 150 s has no name.
    QList<PassRecord> passes{passOf(u"A"_s, 60, 60, 20.0),  passOf(u"B"_s, 120, 60, 20.0),
                             passOf(u""_s, 150, 60, 20.0),  passOf(u"B"_s, 180, 60, 20.0),
                             passOf(u"C"_s, 240, 60, 20.0), passOf(u"C"_s, 300, 60, 20.0),
                             passOf(u"B"_s, 360, 60, 20.0), passOf(u"A"_s, 420, 60, 20.0)};
    PassRecord noEnd = passOf(u"C"_s, 480, 60, 20.0);
    // With an invalid end, the pass still counts toward C's row but draws no bar.
    noEnd.insert(u"end"_s, QVariant());
    passes.append(noEnd);
    // Thirteen more satellites bring the named ones to 16, so S12 is the 16th to appear.
    for (int s = 0; s < 13; ++s)
        passes.append(passOf(u"S%1"_s.arg(s), 600, 60, 20.0));

    const PassTimeline timeline(passes, windowStart, windowStart.addSecs(3600));

    QCOMPARE(timeline.passCount(), passes.size());  // the nameless one too
    QStringList names;
    QList<int> colours;
    QList<qsizetype> counts;
    QList<qsizetype> bars;
    for (const PassTimeline::Row& row : timeline.rows()) {
        names.append(row.name);
        colours.append(row.colorIndex);
        counts.append(row.passes.size());
        bars.append(row.bars.size());
    }
    // B and C have three passes each, B first; A has two.
    QCOMPARE(names.first(3), QStringList({u"B"_s, u"C"_s, u"A"_s}));
    QCOMPARE(counts.first(3), QList<qsizetype>({3, 3, 2}));
    QCOMPARE(bars.first(3), QList<qsizetype>({3, 2, 2}));  // C's pass without an end has no bar
    // Colours by first appearance, the 16th satellite again the first colour.
    QCOMPARE(colours.first(3), QList<int>({1, 2, 0}));
    QCOMPARE(names.last(), u"S12"_s);
    QCOMPARE(colours.last(), 0);
}

void PassTimelineTest::paintsBarsAndBackgroundInBothThemes_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QRgb>("topLeft");
    QTest::addColumn<QRgb>("bottomRight");
    // Dark mode fills one flat colour. In light mode the two corners differ, because the
    // background is a gradient from top-left to bottom-right.
    QTest::newRow("dark") << true << QRgb(0xFF1E2D3C) << QRgb(0xFF1E2D3C);
    QTest::newRow("light") << false << QRgb(0xFFB3E5FC) << QRgb(0xFFE3F2FD);
}

void PassTimelineTest::paintsBarsAndBackgroundInBothThemes()
{
    QFETCH(bool, dark);
    QFETCH(QRgb, topLeft);
    QFETCH(QRgb, bottomRight);
    isDarkMode = dark;
    // ISS has two passes and AO-7 one, so ISS takes row 0 (bars at y 58) and AO-7 row 1 (bars at y
    // 98).
    const PassTimeline timeline({passOf(u"ISS"_s, 600, 1200, 60.0), passOf(u"ISS"_s, 3600, 1200, std::nullopt),
                                 passOf(u"AO-7"_s, 1800, 1200, 20.0)},
                                windowStart, windowStart.addSecs(2 * 3600));

    const QImage image = render(timeline);
    image.save(outputPath(dark ? u"timeline-small-dark.png"_s : u"timeline-small-light.png"_s));

    // Corners are compared loosely because of the gradient, while the bar fills below must match
    // exactly.
    QVERIFY(near(image.pixel(0, 0), topLeft));
    const QSize size = image.size();
    QVERIFY(near(image.pixel(size.width() - 1, size.height() - 1), bottomRight));
    // Inside each bar, clear of its outline and label.
    QCOMPARE(image.pixel(150 + 10 * 5 + 4, 58 + 4), 0xFFA5D6A7u);  // ISS 60°: green 200
    QCOMPARE(image.pixel(150 + 60 * 5 + 4, 58 + 4), 0xFFE0E0E0u);  // ISS, no elevation: grey 300
    QCOMPARE(image.pixel(150 + 30 * 5 + 4, 98 + 4), 0xFFFFCC80u);  // AO-7 20°: orange 200
}

void PassTimelineTest::paintingAPartMatchesTheWhole()
{
    isDarkMode = false;
    // Eight rows over 24 hours make a 7700 by 420 canvas full of bars.
    const PassTimeline timeline(busyPasses(8, 24), windowStart, windowStart.addSecs(24 * 3600));
    const QImage whole = render(timeline);

    // Each part is painted alone into a fresh image and compared, within near's tolerance, with
    // the same pixels of the whole picture. A single differing pixel fails the test.
    for (const QRect part : {QRect(0, 0, 500, 200), QRect(2130, 17, 977, 301), QRect(7000, 300, 700, 140)}) {
        const QImage painted = render(timeline, QRectF(part));
        int differing = 0;
        for (int y = part.top(); y <= part.bottom(); ++y) {
            for (int x = part.left(); x <= part.right(); ++x)
                differing += near(painted.pixel(x, y), whole.pixel(x, y)) ? 0 : 1;
        }
        QCOMPARE(differing, 0);
    }
}

void PassTimelineTest::exportRatio_data()
{
    QTest::addColumn<QSizeF>("canvas");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QSize>("pixels");
    // Below the limits the ratio is 5. The 72-hour canvas is held to 16 384 px wide, so its height
    // is 2100·16384/22100 ≈ 1556.8, cut to 1556. The third case hits the 120-megapixel cap: the
    // ratio is √(120e6/4 830 000) ≈ 4.984, which gives 11 464 by 10 467.
    QTest::newRow("6 h, 20 satellites: 5") << QSizeF(2300, 900) << 5.0 << QSize(11500, 4500);
    QTest::newRow("72 h, 50 satellites: 16 384 wide") << QSizeF(22100, 2100) << 16384.0 / 22100.0 << QSize(16384, 1556);
    QTest::newRow("6 h, 50 satellites: 120 megapixels")
        << QSizeF(2300, 2100) << std::sqrt(120e6 / (2300.0 * 2100.0)) << QSize(11464, 10467);
}

void PassTimelineTest::exportRatio()
{
    QFETCH(QSizeF, canvas);
    QFETCH(double, ratio);
    QFETCH(QSize, pixels);
    QCOMPARE(PassTimeline::exportRatioFor(canvas), ratio);
    QList<PassRecord> passes;
    // Inverts the canvas formulas: a height of 900 gives (900 − 100)/40 = 20 rows, and a width of
    // 2300 gives (2300 − 200)/300 − 1 = 6 hours.
    const int rows = int(canvas.height() - 100) / 40;
    for (int s = 0; s < rows; ++s)
        passes.append(passOf(u"SAT-%1"_s.arg(s), 600, 600, 30.0));
    const int hours = int(canvas.width() - 200) / 300 - 1;
    const PassTimeline timeline(passes, windowStart, windowStart.addSecs(hours * 3600LL));
    QCOMPARE(timeline.canvasSize(), canvas);
    QCOMPARE(timeline.exportPixelSize(), pixels);
    QVERIFY(qint64(pixels.width()) * pixels.height() <= 120000000);
}

void PassTimelineTest::pictureInStripsMatchesOnePiece()
{
    // Three rows over one hour make an 800 by 220 canvas, which is 4000 by 1100 at ratio 5.
    const PassTimeline timeline(busyPasses(3, 1), windowStart, windowStart.addSecs(3600));
    QCOMPARE(timeline.exportRatio(), 5.0);

    const QImage picture = QImage::fromData(TimelinePicture::renderPng(timeline), "PNG");

    // The reference is the same painter at scale 5 drawing onto one image of the export size.
    QImage whole(timeline.exportPixelSize(), QImage::Format_RGBX8888);
    {
        QPainter painter(&whole);
        painter.scale(5.0, 5.0);
        TimelinePainter(timeline).paint(painter);
    }
    // The picture must be taller than three strips, so the joins between strips are part of the
    // comparison.
    QVERIFY(timeline.exportPixelSize().height() > 3 * TimelinePicture::stripHeight);
    QCOMPARE(picture.size(), whole.size());
    // Both images are converted to one format first, because the PNG decodes to a format of its
    // own.
    QCOMPARE(picture.convertToFormat(QImage::Format_RGB32), whole.convertToFormat(QImage::Format_RGB32));
}

void PassTimelineTest::exportedPictures_data()
{
    QTest::addColumn<int>("hours");
    QTest::addColumn<int>("satellites");
    QTest::addColumn<bool>("dark");
    QTest::newRow("6 h, 20 satellites, dark") << 6 << 20 << true;
    QTest::newRow("72 h, 50 satellites, light") << 72 << 50 << false;
    // Seconds each: the other theme of each size in the full run.
    if (fullChecks()) {
        QTest::newRow("6 h, 20 satellites, light") << 6 << 20 << false;
        QTest::newRow("72 h, 50 satellites, dark") << 72 << 50 << true;
    }
}

void PassTimelineTest::exportedPictures()
{
    QFETCH(int, hours);
    QFETCH(int, satellites);
    QFETCH(bool, dark);
    isDarkMode = dark;
    const PassTimeline timeline(busyPasses(satellites, hours), windowStart, windowStart.addSecs(hours * 3600LL));

    const QByteArray png = TimelinePicture::renderPng(timeline);

    // The PNG is written out and only its header is read back, since QImageReader::size reports
    // the dimensions without decoding the pixels.
    QVERIFY(!png.isEmpty());
    QFile file(outputPath(u"timeline-%1h-%2-%3.png"_s.arg(hours).arg(satellites).arg(dark ? u"dark" : u"light")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(png);
    file.close();
    QImageReader reader(file.fileName());
    QCOMPARE(reader.size(), timeline.exportPixelSize());
    QVERIFY(reader.size().width() <= PassTimeline::exportMaxSide &&
            reader.size().height() <= PassTimeline::exportMaxSide);
}

void PassTimelineTest::texts()
{
    const QDateTime end = windowStart.addSecs(72 * 3600);
    // The title uses day/month/two-digit year, while the share text uses day-month-year.
    QCOMPARE(PassTimelineTexts::title(windowStart, end), u"Timeline 07/03/25 09:00 - 10/03/25 09:00"_s);
    QCOMPARE(PassTimelineTexts::shareText(u"PM95vq"_s, windowStart, end, 42),
             u"Satellite Pass Timeline\nLocation: PM95vq\nPeriod: 07-03-2025 09:00 to 10-03-2025 09:00\n"
             u"Total Passes: 42"_s);
    const QString name = PassTimelineTexts::fileName(QDateTime(QDate(2025, 3, 7), QTime(9, 5, 12)));
    // File names carry the moment as yyyyMMdd_HHmmss.
    QCOMPARE(name, u"Pass_Timeline_20250307_090512.png"_s);
    QVERIFY(PassTimelineTexts::isTimelineExport(name));
    // Another export's name with the same time stamp is not taken for a timeline.
    QVERIFY(!PassTimelineTexts::isTimelineExport(u"Satellite_Pass_Predictions_20250307_090512.png"_s));
    // The first word found decides.
    QCOMPARE(PassTimelineTexts::failureMessage(u"file_creation: permission denied"_s),
             u"Unable to save image file. Please check storage permissions"_s);
    QCOMPARE(PassTimelineTexts::failureMessage(u"no space left"_s),
             u"Not enough storage space. Please free up some space and try again"_s);
    // Text containing none of the known words gets the general message.
    QCOMPARE(PassTimelineTexts::failureMessage(u"disk on fire"_s), u"Export failed. Please try again"_s);
}

QTEST_MAIN(PassTimelineTest)
#include "PassTimelineTest.moc"
