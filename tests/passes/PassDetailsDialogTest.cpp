/*
 * Checks the pass details dialog across its model, its labels, its colours and its presentation.
 * The model's title and label/value rows are built from a pass record, and the test also reads the
 * labels the dialog actually shows. It covers the colour set chosen for each page kind and theme,
 * the modal presentation with its close button, and saved pictures. Records come from the
 * PassViewFixtures helpers with AOS at 14:30 UTC, which the expected rows show as 23:30 Tokyo
 * time.
 */
#include "PassViewFixtures.h"

#include "kit/ThemeColors.h"
#include "passes/ui/PassDetailsDialog.h"
#include "kit/IconButton.h"

#include <QLabel>
#include <QPointer>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace PassViewFixtures;

using Rows = QList<PassDetailsModel::Row>;
// This lets a list of PassDetailsModel rows serve as a QTest data column and be read back with
// QFETCH.
Q_DECLARE_METATYPE(Rows)

namespace {

const QDateTime aos(QDate(2025, 3, 7), QTime(14, 30), Qt::UTC);  // 23:30 in Tokyo

// Copies every key except satellite and satellite_name, leaving the dialog to fall back on the
// page kind for the name.
PassRecord withoutName(PassRecord record)
{
    PassRecord r;
    for (const QString& key : record.keys()) {
        if (key != u"satellite" && key != u"satellite_name")
            r.insert(key, record.value(key));
    }
    return r;
}

// These are the rows shared by the ISS-shaped passes: 581 s shows as "9m 41s", and LOS is AOS +
// 581 s, which is 23:39:41.
const Rows passRows = {
    {u"Date"_s, u"07-03-2025"_s},          {u"Max Elev"_s, u"52.3°"_s},          {u"Duration"_s, u"9m 41s"_s},
    {u"AOS"_s, u"23:30:00 | 212.4° SW"_s}, {u"LOS"_s, u"23:39:41 | 47.5° NE"_s},
};

}  // namespace

class PassDetailsDialogTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void contents_data();
    void contents();
    void textColours_data();
    void textColours();
    void closes();
    void pictures();
};

// The index 1 given to every dialog yields "Pass #2" in each title.
void PassDetailsDialogTest::contents_data()
{
    QTest::addColumn<PassRecord>("record");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<Rows>("rows");

    const PassRecord iss = radioPass(u"ISS"_s, aos, 581, 212.44, 135.0, 52.31, 47.5);
    const Rows issRadio = {{u"Mode"_s, u"FM"_s},
                           {u"Tone"_s, u"67.0"_s},
                           {u"TX"_s, u"145.990 MHz (2M)"_s},
                           {u"RX"_s, u"437.800 MHz (70CM)"_s}};
    QTest::newRow("ISS") << iss << int(PassPageKind::OneSat) << u"Pass #2 - ISS"_s << passRows + issRadio;
    const QDateTime epoch = aos.addDays(-2);
    // With elements two days old the dialog adds Doppler lines. The uplink reads 3 kHz below
    // nominal at AOS and 3 kHz above at LOS. The downlink moves 9 kHz the other way. Both are
    // nominal at maximum elevation.
    QTest::newRow("computed here: Doppler, uplink low and downlink high at AOS")
        << localPass(u"ISS"_s, aos, 581, 212.44, 135.0, 52.31, 47.5, epoch) << int(PassPageKind::OneSat)
        << u"Pass #2 - ISS"_s
        << passRows + issRadio +
               Rows{{u"TX Doppler"_s, u"AOS 145.987 | Max 145.990 | LOS 145.993 MHz"_s},
                    {u"RX Doppler"_s, u"AOS 437.809 | Max 437.800 | LOS 437.791 MHz"_s}};
    // NOAA-19's TX reads N/A, so only an RX Doppler line follows: 137.100 MHz ± 3 kHz.
    QTest::newRow("computed here: an uplink of \"N/A\" gives no uplink line")
        << localPass(u"NOAA-19"_s, aos, 581, 212.44, 135.0, 52.31, 47.5, epoch) << int(PassPageKind::ManySats)
        << u"Pass #2 - NOAA-19"_s
        << passRows + Rows{{u"Mode"_s, u"APT"_s},
                           {u"Tone"_s, u"N/A"_s},
                           {u"TX"_s, u"N/A MHz (N/A)"_s},
                           {u"RX"_s, u"137.100 MHz (137MHZ)"_s},
                           {u"RX Doppler"_s, u"AOS 137.103 | Max 137.100 | LOS 137.097 MHz"_s}};
    // Without radio data a single Frequency row replaces the radio rows, whether or not the pass
    // was computed locally.
    QTest::newRow("computed here, no radio details")
        << localPass(u"Tiangong (CSS)"_s, aos, 581, 212.44, 135.0, 52.31, 47.5, epoch)
        << int(PassPageKind::ManySats) << u"Pass #2 - Tiangong (CSS)"_s
        << passRows + Rows{{u"Frequency"_s, u"No data available"_s}};
    QTest::newRow("no radio details") << radioPass(u"Tiangong (CSS)"_s, aos, 581, 212.44, 135.0, 52.31, 47.5)
                                      << int(PassPageKind::ManySats) << u"Pass #2 - Tiangong (CSS)"_s
                                      << passRows + Rows{{u"Frequency"_s, u"No data available"_s}};
    QTest::newRow("One Sat: no name, the satellite field")
        << withoutName(iss) << int(PassPageKind::OneSat) << u"Pass #2 - ISS"_s << passRows + issRadio;
    // Many Sats ignores the page's satellite, so the title ends after the dash and the radio rows
    // give way to Frequency.
    QTest::newRow("Many Sats: no name stays empty")
        << withoutName(iss) << int(PassPageKind::ManySats) << u"Pass #2 - "_s
        << passRows + Rows{{u"Frequency"_s, u"No data available"_s}};
    // The fallback has no elevation, so Max Elev reads N/A. Its local AOS of 06:05:04 is shown
    // as-is, with LOS 10 minutes later.
    QTest::newRow("fallback record") << fallbackPass(u"SO-50"_s, QDateTime(QDate(2025, 3, 8), QTime(6, 5, 4)))
                                     << int(PassPageKind::OneSat) << u"Pass #2 - SO-50"_s
                                     << Rows{{u"Date"_s, u"08-03-2025"_s},
                                             {u"Max Elev"_s, u"N/A"_s},
                                             {u"Duration"_s, u"10m 0s"_s},
                                             {u"AOS"_s, u"06:05:04 | 0.0° N"_s},
                                             {u"LOS"_s, u"06:15:04 | 0.0° N"_s},
                                             {u"Mode"_s, u"FM"_s},
                                             {u"Tone"_s, u"67.0"_s},
                                             {u"TX"_s, u"145.850 MHz (2M)"_s},
                                             {u"RX"_s, u"436.795 MHz (70CM)"_s}};
}

// The shown labels must be the title followed by each row's label with a colon and then its value,
// in row order.
void PassDetailsDialogTest::contents()
{
    QFETCH(PassRecord, record);
    QFETCH(int, kind);
    QFETCH(QString, title);
    QFETCH(Rows, rows);
    const PassDetailsDialog dialog(record, 1, PassPageContext(PassPageKind(kind), u" iss"_s));
    QCOMPARE(dialog.model().title, title);
    QCOMPARE(dialog.model().rows, rows);

    // What is shown: the title, then each label with its colon and its value.
    QStringList shown;
    // findChildren returns the labels in the order they were created, which fixes the order
    // compared below.
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        shown << label->text();
    QStringList expected = {title};
    for (const auto& row : rows)
        expected << row.label + u':' << row.value;
    QCOMPARE(shown, expected);
}

// Each row lists the title, label, value and divider colours, compared as ARGB. whiteMuted is
// white at 0.7 opacity.
void PassDetailsDialogTest::textColours_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QList<QRgb>>("colours");  // title, label, value, divider

    const QRgb whiteMuted = ThemeColors::withOpacity(0xFFFFFFFF, 0.7).rgba();
    QTest::newRow("One Sat, dark") << int(PassPageKind::OneSat) << true
                                   << QList<QRgb>{0xFFFFFFFF, 0xFFFFFFFF, whiteMuted, 0xFF3C5A78};
    QTest::newRow("One Sat, light") << int(PassPageKind::OneSat) << false
                                    << QList<QRgb>{0xFF0A235A, 0xFF0A235A, 0xFF1E4696, whiteMuted};
    QTest::newRow("Many Sats, dark") << int(PassPageKind::ManySats) << true
                                     << QList<QRgb>{0xFFFFFFFF, 0xFFFFFFFF, whiteMuted, whiteMuted};
    QTest::newRow("Many Sats, light") << int(PassPageKind::ManySats) << false
                                      << QList<QRgb>{0xFF0A235A, 0xFFFFFFFF, whiteMuted, whiteMuted};
}

void PassDetailsDialogTest::textColours()
{
    QFETCH(int, kind);
    QFETCH(bool, dark);
    QFETCH(QList<QRgb>, colours);
    // colorsFor reads the theme that ThemeScope sets for this scope.
    ThemeScope theme(dark);
    const auto c = PassDetailsDialog::colorsFor(PassPageKind(kind));
    QCOMPARE((QList<QRgb>{c.title.rgba(), c.label.rgba(), c.value.rgba(), c.divider.rgba()}), colours);
}

void PassDetailsDialogTest::closes()
{
    QWidget page;
    page.resize(600, 500);
    page.show();
    QPointer<PassDetailsDialog> dialog = PassDetailsDialog::present(
        &page, radioPass(u"ISS"_s, aos, 581, 212.44, 135.0, 52.31, 47.5), 0, PassPageContext());
    QVERIFY(dialog->isVisible());
    QVERIFY(dialog->isModal());
    QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
    // The dialog is destroyed once closed, possibly later through the event loop, so QTRY_VERIFY
    // polls until the QPointer clears.
    QTRY_VERIFY(dialog.isNull());
}

// Three dialogs are saved per theme: One Sat, One Sat with computed Doppler lines, and Many Sats.
void PassDetailsDialogTest::pictures()
{
    for (const bool dark : {true, false}) {
        ThemeScope theme(dark);
        const QString scheme = dark ? u"dark"_s : u"light"_s;
        PassDetailsDialog oneSat(radioPass(u"ISS"_s, aos, 581, 212.44, 135.0, 52.31, 47.5), 1, PassPageContext());
        oneSat.adjustSize();
        QVERIFY(oneSat.grab().save(QStringLiteral(ORBIQA_TEST_OUTPUT_DIR "/passes-details-onesat-%1.png").arg(scheme)));
        PassDetailsDialog computed(localPass(u"ISS"_s, aos, 581, 212.44, 135.0, 52.31, 47.5, aos.addDays(-2)), 1,
                                   PassPageContext());
        computed.adjustSize();
        QVERIFY(computed.grab().save(
            QStringLiteral(ORBIQA_TEST_OUTPUT_DIR "/passes-details-onesat-computed-%1.png").arg(scheme)));
        PassDetailsDialog manySats(radioPass(u"Tiangong (CSS)"_s, aos, 412, 301.0, 15.0, 28.4, 80.2), 6,
                                   PassPageContext(PassPageKind::ManySats));
        manySats.adjustSize();
        QVERIFY(
            manySats.grab().save(QStringLiteral(ORBIQA_TEST_OUTPUT_DIR "/passes-details-manysats-%1.png").arg(scheme)));
    }
}

QTEST_MAIN(PassDetailsDialogTest)
#include "PassDetailsDialogTest.moc"
