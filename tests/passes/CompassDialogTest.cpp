/*
 * Tests the enlarged compass in three layers. First, EnlargedCompassPainter's geometry on a
 * 300×300 chart whose horizon circle has radius R: culmination point, label and colour, markers,
 * arrows and horizon radius. Second, the texts CompassDialog builds from CompassPassData. Third,
 * the dialog's share and save-to-gallery exports, using FixedShareSheet and a per-test temporary
 * root given to KnownFolders. Exports are asynchronous: a test clicks a button, waits for
 * exportFinished, then reads the message bar and the folders. Blocking a folder with a plain file
 * of the same name makes the export fail. pictures() writes images of the dialog and its exports
 * for inspection.
 */
#include "FixedShareSheet.h"
#include "PassViewFixtures.h"

#include "passes/ui/CircleGlyphButton.h"
#include "passes/ui/CompassDialog.h"
#include "passes/ui/EnlargedCompassPainter.h"
#include "passes/SkyChart.h"
#include "platform/KnownFolders.h"
#include "platform/ui/MessageBar.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace Qt::Literals::StringLiterals;
using namespace PassViewFixtures;

// Registered so the data-driven columns and QFETCH can carry these types.
Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(std::optional<QVariantList>)
Q_DECLARE_METATYPE(ShareResult)

namespace {

const QSizeF chart(300, 300);
const QPointF centre(150, 150);
constexpr double R = 140;  // 300 / 2 - 10

// Points count as equal when they are less than the tolerance apart, so geometry computed in
// floating point can be compared.
bool near(const QPointF& a, const QPointF& b, double tolerance = 1e-6)
{
    return QLineF(a, b).length() < tolerance;
}

// Turns a chart point back into a compass azimuth. North is up (smaller y) and east is right, so
// atan2(dx, −dy) gives 0 at north. For example, (290, 150) gives atan2(140, 0) = 90. Negative
// results are wrapped into [0, 360).
double azimuthOf(const QPointF& point)
{
    double azimuth = std::atan2(point.x() - centre.x(), centre.y() - point.y()) * 180.0 / M_PI;
    return azimuth < 0 ? azimuth + 360.0 : azimuth;
}

// Each sample becomes a two-element QVariantList of azimuth and elevation, the shape azElTime
// holds.
QVariantList samples(std::initializer_list<std::pair<double, double>> pairs)
{
    QVariantList list;
    for (const auto& [azimuth, elevation] : pairs)
        list << QVariant(QVariantList{azimuth, elevation});
    return list;
}

// AOS is at 212.4, LOS at 47.5 and the peak is 52.3 at azimuth 135. The default time has no time
// spec, so it is local. Passing std::nullopt gives a pass without a time.
CompassPassData issPass(std::optional<QDateTime> passTime = QDateTime(QDate(2025, 3, 7), QTime(23, 30, 12)))
{
    CompassPassData pass;
    pass.aosAzimuth = 212.4;
    pass.losAzimuth = 47.5;
    pass.maxElevation = 52.3;
    pass.azElTime = samples({{212.4, 0.0}, {135.0, 52.3}, {47.5, 0.0}});
    pass.satelliteName = u"ISS"_s;
    pass.passTime = passTime;
    pass.gridLocation = u"KN22ab"_s;
    return pass;
}

}  // namespace

// Runs in Asia/Tokyo (UTC+9), so local and UTC texts differ in their date.
class CompassDialogTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void culmination_data();
    void culmination();
    void labelAndClamping_data();
    void labelAndClamping();
    void markersWithoutLos();
    void arrowsPointAtTheHorizon();
    void horizonFollowsTheArea();

    void fromPassCard();
    void texts();

    void share_data();
    void share();
    void shareIgnoresSecondTap();
    void shareWithoutTemporaryFolder();
    void saveToGallery();
    void galleryFails();
    void closedWhileCapturing();
    void pictures();

private:
    std::unique_ptr<QTemporaryDir> _root;
};

void CompassDialogTest::initTestCase()
{
    const QDateTime noonUtc(QDate(2025, 3, 7), QTime(12, 0), Qt::UTC);
    // texts() expects local and UTC clock times nine hours apart. Any other zone would make those
    // comparisons wrong, so the run stops here with a hint.
    QVERIFY2(noonUtc.toLocalTime().offsetFromUtc() == 9 * 3600, "run with TZ=Asia/Tokyo");
}

void CompassDialogTest::init()
{
    // cleanup() resets _root, which deletes the tree with anything the exports left behind.
    _root = std::make_unique<QTemporaryDir>();
    QVERIFY(_root->isValid());
    KnownFolders::setRootForTesting(_root->path());
}

void CompassDialogTest::cleanup()
{
    KnownFolders::setRootForTesting(QString());
    _root.reset();
}

void CompassDialogTest::culmination_data()
{
    QTest::addColumn<double>("aos");
    QTest::addColumn<double>("los");
    QTest::addColumn<std::optional<QVariantList>>("azElTime");
    QTest::addColumn<double>("azimuth");

    // Without samples, both directions of the arc across north give 0, not the 180 a plain average
    // would give. The culmination lies on the short arc between AOS and LOS.
    QTest::newRow("350 to 10, no samples") << 350.0 << 10.0 << std::optional<QVariantList>() << 0.0;
    QTest::newRow("10 to 350, no samples") << 10.0 << 350.0 << std::optional<QVariantList>() << 0.0;
    // With samples, the highest sample's azimuth is used (110 at 38°). When no sample rises above
    // 0, the AOS azimuth is used.
    QTest::newRow("highest sample") << 200.0 << 40.0 << std::optional(samples({{200, 0}, {110, 38}, {40, 0}})) << 110.0;
    QTest::newRow("no sample rises: AOS")
        << 200.0 << 40.0 << std::optional(samples({{200, 0}, {110, 0}, {40, 0}})) << 200.0;
}

void CompassDialogTest::culmination()
{
    QFETCH(double, aos);
    QFETCH(double, los);
    QFETCH(std::optional<QVariantList>, azElTime);
    QFETCH(double, azimuth);
    // The elevation is the same for every row, so only the azimuth choice varies. The point must
    // sit on that elevation's ring.
    const double maxElevation = 40.0;
    const auto g = EnlargedCompassPainter(aos, los, maxElevation, azElTime).geometry(chart);
    QVERIFY(g.culmination);
    QCOMPARE(g.culmination->azimuth, azimuth);
    // On the circle of the maximum elevation, in the culmination's direction.
    QCOMPARE(QLineF(centre, g.culmination->point).length(), SkyChart::radiusForElevation(R, maxElevation));
    // Accepts a computed azimuth just under 360 when 0 is expected, since both name north.
    QVERIFY(std::abs(azimuthOf(g.culmination->point) - azimuth) < 1e-6 ||
            std::abs(azimuthOf(g.culmination->point) - azimuth - 360) < 1e-6);
}

void CompassDialogTest::labelAndClamping_data()
{
    QTest::addColumn<double>("maxElevation");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QRgb>("colour");
    QTest::addColumn<double>("distance");

    // The expected distance is R × (90 − elevation) / 90. For example, 25° gives 140 × 65 / 90 ≈
    // 101.1. At 95° the point is clamped to the zenith (distance 0) while the label keeps 95.0°.
    // The rows at 25 and 24.9 pin the edge where the colour changes from blue to orange.
    QTest::newRow("95 clamps to the zenith") << 95.0 << u"95.0°"_s << QRgb(0xFF4CAF50) << 0.0;
    QTest::newRow("25") << 25.0 << u"25.0°"_s << QRgb(0xFF2196F3) << R * 65 / 90;
    QTest::newRow("24.9") << 24.9 << u"24.9°"_s << QRgb(0xFFFF5722) << R * 65.1 / 90;
    QTest::newRow("9.9") << 9.9 << u"9.9°"_s << QRgb(0xFFF44336) << R * 80.1 / 90;
}

void CompassDialogTest::labelAndClamping()
{
    QFETCH(double, maxElevation);
    QFETCH(QString, label);
    QFETCH(QRgb, colour);
    QFETCH(double, distance);
    // AOS and LOS stay fixed and there are no samples, so each row varies only the elevation.
    const auto g = EnlargedCompassPainter(90.0, 180.0, maxElevation, std::nullopt).geometry(chart);
    QVERIFY(g.culmination);
    QCOMPARE(g.culmination->label, label);
    QCOMPARE(g.culmination->labelColor.rgba(), colour);
    QVERIFY(std::abs(QLineF(centre, g.culmination->point).length() - distance) < 1e-9);
}

void CompassDialogTest::markersWithoutLos()
{
    // With no LOS there is neither a LOS marker nor a culmination, even with an elevation. With no
    // elevation there is no culmination either. The AOS marker sits 5 px inside the horizon, so
    // azimuth 90 gives (150 + 135, 150).
    const auto g = EnlargedCompassPainter(90.0, std::nullopt, 45.0, std::nullopt).geometry(chart);
    QVERIFY(g.aosMarker);
    QVERIFY(near(*g.aosMarker, QPointF(150 + R - 5, 150)));
    QVERIFY(!g.losMarker);
    QVERIFY(!g.culmination);
    QVERIFY(!EnlargedCompassPainter(90.0, 200.0, std::nullopt, std::nullopt).geometry(chart).culmination);

    // Drawn: the LOS red is nowhere, and no culmination ring is drawn.
    QImage image(chart.toSize(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    EnlargedCompassPainter(90.0, std::nullopt, 45.0, std::nullopt).paint(painter, chart);
    painter.end();
    bool red = false;
    bool ringBlue = false;
    // Checks every pixel for exactly the LOS red and the ring blue. Finding neither shows that
    // neither was painted.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            red = red || image.pixel(x, y) == 0xFFF44336;
            ringBlue = ringBlue || image.pixel(x, y) == 0xFF2196F3;
        }
    }
    QVERIFY(!red);
    QVERIFY(!ringBlue);
    // The AOS marker's centre pixel carries the green.
    QCOMPARE(image.pixel(g.aosMarker->toPoint()), QRgb(0xFF4CAF50));
}

void CompassDialogTest::arrowsPointAtTheHorizon()
{
    // The samples peak at azimuth 0 and 30°, so the culmination is straight above the centre at R
    // × 60 / 90 ≈ 93.3, that is (150, ≈56.7).
    const auto g = EnlargedCompassPainter(90.0, 270.0, 30.0, samples({{90, 0}, {0, 30}, {270, 0}})).geometry(chart);
    QVERIFY(g.culmination);
    const QPointF k = g.culmination->point;
    QVERIFY(near(k, QPointF(150, 150 - R * 60 / 90)));
    // Towards the horizon points (radius R, not the markers at R - 5).
    const QLineF toAos(k, SkyChart::pointAt(centre, R, 90));
    // The first point of each arrow polygon is its tip. Its direction from the culmination must
    // match the direction to the horizon point, with an angle of 0 or 360 taken as the same.
    const QLineF toAosTip(k, g.culmination->aosArrow.first());
    QVERIFY(std::abs(toAos.angleTo(toAosTip)) < 1e-6 || std::abs(toAos.angleTo(toAosTip) - 360) < 1e-6);
    const QLineF toLos(k, SkyChart::pointAt(centre, R, 270));
    const QLineF toLosTip(k, g.culmination->losArrow.first());
    QVERIFY(std::abs(toLos.angleTo(toLosTip)) < 1e-6 || std::abs(toLos.angleTo(toLosTip) - 360) < 1e-6);
    // The tip is about 36 px from the culmination, measured as a rounded length.
    QCOMPARE(qRound(toAosTip.length()), 36);
}

void CompassDialogTest::horizonFollowsTheArea()
{
    // The horizon radius is half the side less 10: 300 gives 140 and 280 gives 130.
    QCOMPARE(EnlargedCompassPainter(0.0, 0.0, 0.0, std::nullopt).geometry(QSizeF(300, 300)).horizonRadius, 140.0);
    QCOMPARE(EnlargedCompassPainter(0.0, 0.0, 0.0, std::nullopt).geometry(QSizeF(280, 280)).horizonRadius, 130.0);
}

void CompassDialogTest::fromPassCard()
{
    // In the Tokyo zone this UTC time becomes 23:30 local. fromPass must return it in local time
    // spec. The grid is trimmed of its spaces.
    const QDateTime aosUtc(QDate(2025, 3, 7), QTime(14, 30), Qt::UTC);
    PassRecord record = radioPass(u"ISS"_s, aosUtc, 581, 212.4, 135.0, 52.3, 47.5);
    CompassPassData data =
        CompassPassData::fromPass(record, PassPageContext(PassPageKind::OneSat, u"iss"_s), u"  KN22ab "_s);
    QCOMPARE(data.aosAzimuth, std::optional(212.4));
    QCOMPARE(data.losAzimuth, std::optional(47.5));
    QCOMPARE(data.maxElevation, std::optional(52.3));
    QVERIFY(data.azElTime);
    QCOMPARE(data.azElTime->size(), 3);
    QCOMPARE(data.satelliteName, u"ISS"_s);
    QCOMPARE(data.passTime, std::optional(aosUtc.toLocalTime()));
    QCOMPARE(data.passTime->timeSpec(), Qt::LocalTime);
    QCOMPARE(data.gridLocation, u"KN22ab"_s);

    // One Sat without a name: the satellite field; no readable time: none.
    PassRecord bare;
    bare.insert(u"aos"_s, u"later"_s);
    // The satellite name from the context is trimmed and upper-cased: " so-50" becomes "SO-50". An
    // aos text that cannot be read leaves passTime empty, and absent fields stay empty.
    data = CompassPassData::fromPass(bare, PassPageContext(PassPageKind::OneSat, u" so-50"_s), QString());
    QCOMPARE(data.satelliteName, u"SO-50"_s);
    QVERIFY(!data.passTime);
    QVERIFY(!data.aosAzimuth);
    QVERIFY(!data.azElTime);
}

void CompassDialogTest::texts()
{
    const CompassDialog dialog(issPass());
    // The on-screen subtitle shows the local time. The export subtitle shows UTC and says so.
    // Without a time, both end after "KN22ab - ".
    QCOMPARE(dialog.subtitle(), u"KN22ab - 07/03/2025 - 23:30"_s);
    QCOMPARE(dialog.exportSubtitle(), u"KN22ab - 07/03/2025 - 14:30 UTC"_s);
    const CompassDialog timeless(issPass(std::nullopt));
    QCOMPARE(timeless.subtitle(), u"KN22ab - "_s);
    QCOMPARE(timeless.exportSubtitle(), u"KN22ab - "_s);
}

void CompassDialogTest::share_data()
{
    QTest::addColumn<ShareResult>("answer");
    QTest::addColumn<QString>("message");

    QTest::newRow("shared") << ShareResult::Shared << u"Image shared successfully"_s;
    QTest::newRow("dismissed") << ShareResult::Dismissed << u"Share cancelled"_s;
    QTest::newRow("unavailable") << ShareResult::Unavailable << u"Sharing unavailable"_s;
}

void CompassDialogTest::share()
{
    QFETCH(ShareResult, answer);
    QFETCH(QString, message);
    // The sheet answers every share with the given result and records each request with its files'
    // contents. It does this for as long as it is in scope.
    FixedShareSheet sheet(answer);
    CompassDialog dialog(issPass());
    QSignalSpy finished(&dialog, &CompassDialog::exportFinished);

    QTest::mouseClick(dialog.shareButton(), Qt::LeftButton);
    // While the export runs, the dialog reports isExporting and both buttons report isIdle. Both
    // flip back once exportFinished arrives.
    QVERIFY(dialog.isExporting());
    QVERIFY(dialog.shareButton()->isIdle());
    QVERIFY(dialog.saveButton()->isIdle());
    QVERIFY(finished.wait(5000));

    QCOMPARE(MessageBar::currentText(&dialog), message);
    QVERIFY(!dialog.isExporting());
    QVERIFY(!dialog.shareButton()->isIdle());
    QCOMPARE(sheet.requests().size(), 1);
    const auto& request = sheet.requests().first();
    // The share text carries the UTC time. The file is a PNG in the temporary folder named
    // compass_ISS_ with eight date digits and six time digits. The sheet kept its bytes, which is
    // how the size can still be read after the file is deleted.
    QCOMPARE(request.text, u"ISS Pass - 07/03/2025 - 14:30 UTC"_s);
    QCOMPARE(request.files.size(), 1);
    const QString path = request.files.first();
    QCOMPARE(QFileInfo(path).absolutePath(), KnownFolders::temporary());
    QVERIFY2(QRegularExpression(u"^compass_ISS_\\d{8}_\\d{6}\\.png$"_s).match(QFileInfo(path).fileName()).hasMatch(),
             qPrintable(path));
    const QImage picture = QImage::fromData(request.contents.value(path), "PNG");
    QCOMPARE(picture.size(), QSize(800, 800));
    // The file never outlives the share.
    QVERIFY(!QFile::exists(path));
}

void CompassDialogTest::shareIgnoresSecondTap()
{
    FixedShareSheet sheet;
    CompassDialog dialog(issPass());
    QSignalSpy finished(&dialog, &CompassDialog::exportFinished);
    // The second share tap and the save tap both arrive while the first export runs. The 300 ms
    // wait gives a second export time to finish if one had started. A single signal, a single
    // request and an empty Pictures folder show both taps were ignored.
    QTest::mouseClick(dialog.shareButton(), Qt::LeftButton);
    QTest::mouseClick(dialog.shareButton(), Qt::LeftButton);
    QTest::mouseClick(dialog.saveButton(), Qt::LeftButton);
    QVERIFY(finished.wait(5000));
    QTest::qWait(300);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(sheet.requests().size(), 1);
    QVERIFY(QDir(KnownFolders::pictures()).isEmpty());
}

void CompassDialogTest::shareWithoutTemporaryFolder()
{
    // A plain file named tmp under the root takes the temporary folder's place. The share then
    // fails before reaching the sheet, reports the reason and leaves the exporting state.
    QFile blocker(_root->filePath(u"tmp"_s));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    FixedShareSheet sheet;
    CompassDialog dialog(issPass());
    QSignalSpy finished(&dialog, &CompassDialog::exportFinished);
    QTest::mouseClick(dialog.shareButton(), Qt::LeftButton);
    QVERIFY(finished.wait(5000));
    QCOMPARE(MessageBar::currentText(&dialog), u"Error sharing image: No temporary folder is available"_s);
    QVERIFY(sheet.requests().isEmpty());
    QVERIFY(!dialog.isExporting());
}

void CompassDialogTest::saveToGallery()
{
    QWidget page;
    page.resize(800, 700);
    page.show();
    // present() opens the dialog over the page. The result message goes to the page's window bar,
    // not the dialog's. Saved files begin with a capital Compass_, unlike shared ones.
    auto* dialog = CompassDialog::present(&page, issPass());
    QSignalSpy finished(dialog, &CompassDialog::exportFinished);
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    QVERIFY(finished.wait(5000));
    // Shown in the window's message bar, under the dialog.
    QCOMPARE(MessageBar::currentText(&page), u"Image saved to Gallery"_s);
    const QStringList saved = QDir(KnownFolders::pictures()).entryList(QDir::Files);
    QCOMPARE(saved.size(), 1);
    QVERIFY2(QRegularExpression(u"^Compass_ISS_\\d{8}_\\d{6}\\.png$"_s).match(saved.first()).hasMatch(),
             qPrintable(saved.first()));
    QCOMPARE(QImage(QDir(KnownFolders::pictures()).filePath(saved.first())).size(), QSize(800, 800));
    dialog->close();
}

void CompassDialogTest::galleryFails()
{
    // A plain file named Pictures blocks the gallery folder in the same way.
    QFile blocker(_root->filePath(u"Pictures"_s));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    CompassDialog dialog(issPass());
    QSignalSpy finished(&dialog, &CompassDialog::exportFinished);
    QTest::mouseClick(dialog.saveButton(), Qt::LeftButton);
    QVERIFY(finished.wait(5000));
    QCOMPARE(MessageBar::currentText(&dialog), u"Error saving image: No Pictures folder is available"_s);
    QVERIFY(!dialog.isExporting());
}

void CompassDialogTest::closedWhileCapturing()
{
    FixedShareSheet sheet;
    QWidget page;
    page.show();
    // QPointer becomes null once the closed dialog is deleted. After that, no share request, no
    // message and no leftover temporary file may appear, even 300 ms later.
    QPointer<CompassDialog> dialog = CompassDialog::present(&page, issPass());
    QTest::mouseClick(dialog->shareButton(), Qt::LeftButton);
    dialog->close();
    QTRY_VERIFY(dialog.isNull());
    QTest::qWait(300);
    QVERIFY(sheet.requests().isEmpty());
    QCOMPARE(MessageBar::currentText(&page), QString());
    QVERIFY(QDir(KnownFolders::temporary()).isEmpty());
}

void CompassDialogTest::pictures()
{
    FixedShareSheet sheet;
    for (const bool dark : {true, false}) {
        // ThemeScope sets the theme for one loop pass. QCoro::waitFor runs the capture coroutine
        // to its end and gives the PNG bytes, which must be 800×800 in both themes.
        ThemeScope theme(dark);
        const QString scheme = dark ? u"dark"_s : u"light"_s;
        CompassDialog dialog(issPass());
        dialog.adjustSize();
        QVERIFY(dialog.grab().save(QStringLiteral(ORBIQA_TEST_OUTPUT_DIR "/passes-compass-dialog-%1.png").arg(scheme)));
        const QByteArray png = QCoro::waitFor(dialog._captureExportWidget());
        QCOMPARE(QImage::fromData(png, "PNG").size(), QSize(800, 800));
        QFile file(QStringLiteral(ORBIQA_TEST_OUTPUT_DIR "/passes-compass-export-%1.png").arg(scheme));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(png);
    }
    // The culmination near north, without samples, and a low pass.
    ThemeScope theme(false);
    CompassPassData northern = issPass();
    northern.aosAzimuth = 350.0;
    northern.losAzimuth = 10.0;
    northern.maxElevation = 9.9;
    northern.azElTime.reset();
    CompassDialog dialog(northern);
    const QByteArray png = QCoro::waitFor(dialog._captureExportWidget());
    QFile file(QStringLiteral(ORBIQA_TEST_OUTPUT_DIR "/passes-compass-export-north-low.png"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(png);
}

QTEST_MAIN(CompassDialogTest)
#include "CompassDialogTest.moc"
