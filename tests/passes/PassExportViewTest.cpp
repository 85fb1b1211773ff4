/*
 * Checks the picture export view built from a PassExportSource and an export moment. It covers the
 * header texts, one ExportPassCard per pass with its chip and detail texts, and the PNG size that
 * renderPng gives back. The fixtures build a radio pass whose UTC date differs from its Tokyo
 * date, so each test shows which texts use UTC and which use local time.
 */
#include "PassViewFixtures.h"
#include "core/GlobalData.h"
#include "passes/ui/ExportPassCard.h"
#include "passes/ui/PassExportView.h"

#include <QImage>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// The export moment as local time, which in the Tokyo test environment the header shows as Mar 07,
// 2025 21:00.
const QDateTime exportNow = QDateTime::fromSecsSinceEpoch(1741348800, Qt::UTC).toLocalTime();

// 08:30 on the 8th in Tokyo is still the 7th in UTC.
PassRecord morningPass(const QString& satellite = u"ISS"_s)
{
    // The pass lasts 600 seconds, with AOS azimuth 22.5, max elevation 50.0 and LOS azimuth 202.5.
    // The card reads these back as 23:30:00 to 23:40:00 UTC, 22.5° NE and 202.5° SW.
    return PassViewFixtures::radioPass(satellite, QDateTime::fromSecsSinceEpoch(1741390200, Qt::UTC), 600, 22.5, 100.0,
                                       50.0, 202.5);
}

PassExportSource source(PassPageKind kind, const QList<PassRecord>& passes, const QString& date = u"07-03-2025"_s)
{
    return PassExportSource{PassPageContext(kind, u"iss"_s), u"PM95vq"_s, date, u"21:00"_s, 12, passes};
}

}  // namespace

// Runs in Asia/Tokyo (UTC+9), set by its CTest environment.
class PassExportViewTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void headerNamesTheWindowInUtc();
    void cardShowsLocalDateWithUtcTimes();
    void manySatsCardsNameTheirSatellite();
    void pictureIsThreeTimesTheLayout();
};

// A one-satellite page turns the page date into a UTC window from 12:00 to 00:00 the next day. The
// many-satellite page, given a date in another form, shows N/A for both ends, and its pass count
// is pluralised.
void PassExportViewTest::headerNamesTheWindowInUtc()
{
    const PassExportView one(source(PassPageKind::OneSat, {morningPass()}), exportNow);
    QCOMPARE(one.headerTexts(),
             (QStringList{u"ISS Pass Summary"_s, u"1 Pass"_s, u"Start UTC:"_s, u"Mar 07, 2025 12:00"_s, u"End UTC:"_s,
                          u"Mar 08, 2025 00:00"_s, u"Export Date:"_s, u"Mar 07, 2025 21:00"_s}));

    const PassExportView many(source(PassPageKind::ManySats, {morningPass(), morningPass()}, u"7.3.2025"_s), exportNow);
    QCOMPARE(many.headerTexts().mid(0, 6),
             (QStringList{u"Summary"_s, u"2 Passes"_s, u"Start UTC:"_s, u"N/A"_s, u"End UTC:"_s, u"N/A"_s}));
}

void PassExportViewTest::cardShowsLocalDateWithUtcTimes()
{
    const PassExportView view(source(PassPageKind::OneSat, {morningPass()}), exportNow);
    QCOMPARE(view.cards().size(), 1);
    const ExportPassCard* card = view.cards().first();
    // 11h 30m is the wait from the 12:00 UTC export moment to the 23:30 UTC start.
    QCOMPARE(card->chipTexts(), (QStringList{u"Pass #1"_s, u"Excellent"_s, u"11h 30m"_s, u"UTC Time"_s}));
    QCOMPARE(card->detailTexts(),
             (QStringList{u"Date: 08-03-2025"_s, u"Duration: 10m 0s"_s, u"Max Elev: 50.0°"_s, u"AOS UTC: 23:30:00"_s,
                          u"LOS UTC: 23:40:00"_s, u"AOS Az: 22.5° NE"_s, u"LOS Az: 202.5° SW"_s, u"TX: 145.990 MHz"_s,
                          u"RX: 437.800 MHz"_s, u"Mode: FM"_s, u"Tone: 67.0"_s}));

    // No radio details, no radio rows.
    const PassExportView css(source(PassPageKind::OneSat, {morningPass(u"Tiangong (CSS)"_s)}), exportNow);
    // The eleven rows above lose their four radio rows (TX, RX, Mode, Tone), which leaves seven.
    QCOMPARE(css.cards().first()->detailTexts().size(), 7);
}

void PassExportViewTest::manySatsCardsNameTheirSatellite()
{
    const PassExportView view(source(PassPageKind::ManySats, {morningPass(u"SO-50"_s)}), exportNow);
    // On the many-satellite page the pass's own name is the second chip, and the TX frequency
    // follows that name rather than the page field.
    QCOMPARE(view.cards().first()->chipTexts().mid(0, 3), (QStringList{u"Pass #1"_s, u"SO-50"_s, u"Excellent"_s}));
    QVERIFY(view.cards().first()->detailTexts().contains(u"TX: 145.850 MHz"_s));
}

void PassExportViewTest::pictureIsThreeTimesTheLayout()
{
    // A width of 1800 and a height divisible by 3 fit a render at three times the layout size. Two
    // cards push the height past 3 × 400 in both themes.
    for (const bool dark : {true, false}) {
        isDarkMode = dark;
        const QImage picture = QImage::fromData(
            PassExportView::renderPng(source(PassPageKind::OneSat, {morningPass(), morningPass()}), exportNow), "PNG");
        QCOMPARE(picture.width(), 1800);
        QVERIFY(picture.height() > 3 * 400);
        QCOMPARE(picture.height() % 3, 0);
    }
}

QTEST_MAIN(PassExportViewTest)
#include "PassExportViewTest.moc"
