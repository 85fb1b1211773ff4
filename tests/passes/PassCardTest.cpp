/*
 * Checks the pass card widget and the scrolled list that holds many of them, using PassRecord
 * values built by the PassViewFixtures helpers at one fixed instant. Each card is built from a
 * record, its index, a page context and the current time. The tests read back its chip and detail
 * texts, click its controls and watch the signals, and step its countdown with updateCountdown.
 * They also grab it to pixels in the light and dark themes. The list test checks that cards are
 * built slice by slice as the view scrolls, and that tick refreshes only the cards in view.
 */
#include "PassViewFixtures.h"

#include "core/GlobalData.h"
#include "kit/ThemeColors.h"
#include "passes/ui/AzimuthCompass.h"
#include "passes/ui/PassActionButton.h"
#include "passes/ui/PassCard.h"
#include "passes/ui/PassCardList.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using namespace PassViewFixtures;

namespace {

// 09:00 UTC is 18:00 in Tokyo, where this test runs.
const QDateTime now(QDate(2025, 3, 7), QTime(9, 0), Qt::UTC);

// Starts 25 h 30 m after 09:00 UTC, which is 10:30 UTC on 8 March, or 19:30 in Tokyo. With 581 s
// to LOS that gives 19:39:41 and "9m 41s".
PassRecord issPass()
{
    return radioPass(u"ISS"_s, now.addSecs(25 * 3600 + 1800), 581, 212.44, 135.0, 52.31, 47.5);
}

}  // namespace

class PassCardTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void shownTexts_data();
    void shownTexts();
    void actionsReportTheirPass();
    void reminderBell();
    void elementAge_data();
    void elementAge();
    void countdownChangesOnlyItsChip();
    void countdownOverALongList();
    void thousandPassesBuiltAsScrolled();
    void pictures();
};

// Every expected clock text below is Tokyo local time, so the run stops here unless the local
// offset on 7 March is UTC+9.
void PassCardTest::initTestCase()
{
    const QDateTime noonUtc(QDate(2025, 3, 7), QTime(12, 0), Qt::UTC);
    QVERIFY2(noonUtc.toLocalTime().offsetFromUtc() == 9 * 3600, "run with TZ=Asia/Tokyo");
}

// Each row gives the card's chips and its detail texts in order. The index 2 given to every card
// shows as "Pass #3".
void PassCardTest::shownTexts_data()
{
    QTest::addColumn<PassRecord>("record");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("chips");
    QTest::addColumn<QStringList>("details");

    // A maximum of 52.31 rounds to "Max: 52.3°" and rates "Excellent". The start 25 h 30 m ahead
    // reads "1d 1h".
    QTest::newRow("ISS with radio details")
        << issPass() << int(PassPageKind::OneSat)
        << QStringList{u"Pass #3"_s, u"ISS"_s, u"Max: 52.3°"_s, u"Excellent"_s, u"1d 1h"_s}
        << QStringList{u"Path"_s,        u"AOS"_s,         u"19:30:00"_s,   u"212.4° SW"_s, u"LOS"_s,
                       u"19:39:41"_s,    u"47.5° NE"_s,    u"08-03-2025"_s, u"Duration"_s,  u"9m 41s"_s,
                       u"TX: 145.990"_s, u"RX: 437.800"_s, u"Mode: FM"_s,   u"Tone: 67.0"_s};
    // AOS 30 s before now reads "Started" and 14.9° rates "Poor". With no radio data the details
    // end at the duration.
    QTest::newRow("satellite without radio details")
        << radioPass(u"Tiangong (CSS)"_s, now.addSecs(-30), 300, 10.0, 60.0, 14.9, 100.0) << int(PassPageKind::OneSat)
        << QStringList{u"Pass #3"_s, u"Tiangong (CSS)"_s, u"Max: 14.9°"_s, u"Poor"_s, u"Started"_s}
        << QStringList{u"Path"_s,     u"AOS"_s,      u"17:59:30"_s,   u"10.0° N"_s,  u"LOS"_s,
                       u"18:04:30"_s, u"100.0° E"_s, u"07-03-2025"_s, u"Duration"_s, u"5m 0s"_s};
    // AOS 20 s after now reads "<1m". With no elevation there is no Max chip, the quality reads
    // "Unknown", and both azimuths show as 0.0° N.
    QTest::newRow("fallback record: no Max chip, Unknown")
        << fallbackPass(u"SO-50"_s, now.toLocalTime().addSecs(20)) << int(PassPageKind::OneSat)
        << QStringList{u"Pass #3"_s, u"SO-50"_s, u"Unknown"_s, u"<1m"_s}
        << QStringList{u"Path"_s,        u"AOS"_s,         u"18:00:20"_s,   u"0.0° N"_s,    u"LOS"_s,
                       u"18:10:20"_s,    u"0.0° N"_s,      u"07-03-2025"_s, u"Duration"_s,  u"10m 0s"_s,
                       u"TX: 145.850"_s, u"RX: 436.795"_s, u"Mode: FM"_s,   u"Tone: 67.0"_s};
    // The satellite_name key wins over the ISS satellite field, and the TX/RX lines become the
    // same values as in the SO-50 row above.
    QTest::newRow("Many Sats reads satellite_name first")
        <<
        [] {
            PassRecord r = issPass();
            r.insert(u"satellite_name"_s, u"SO-50"_s);
            return r;
        }()
        << int(PassPageKind::ManySats)
        << QStringList{u"Pass #3"_s, u"SO-50"_s, u"Max: 52.3°"_s, u"Excellent"_s, u"1d 1h"_s}
        << QStringList{u"Path"_s,        u"AOS"_s,         u"19:30:00"_s,   u"212.4° SW"_s, u"LOS"_s,
                       u"19:39:41"_s,    u"47.5° NE"_s,    u"08-03-2025"_s, u"Duration"_s,  u"9m 41s"_s,
                       u"TX: 145.850"_s, u"RX: 436.795"_s, u"Mode: FM"_s,   u"Tone: 67.0"_s};
    // A start that is not a time is shown as-is for AOS and the date, and every other value falls
    // back to "N/A".
    QTest::newRow("no name and no times") <<
        [] {
            PassRecord r;
            r.insert(u"start"_s, u"soon"_s);
            return r;
        }() << int(PassPageKind::OneSat) << QStringList{u"Pass #3"_s, u"Unknown"_s, u"N/A"_s}
                                          << QStringList{u"Path"_s, u"AOS"_s,      u"soon"_s, u"N/A° N/A"_s, u"LOS"_s,
                                                         u"N/A"_s,  u"N/A° N/A"_s, u"soon"_s, u"Duration"_s, u"N/A"_s};
}

void PassCardTest::shownTexts()
{
    QFETCH(PassRecord, record);
    QFETCH(int, kind);
    QFETCH(QStringList, chips);
    QFETCH(QStringList, details);
    // The fallback name is the "One Sat" satellite field: never on a card's chip.
    const PassCard card(record, 2, PassPageContext(PassPageKind(kind), u"iss"_s), now);
    QCOMPARE(card.chipTexts(), chips);
    QCOMPARE(card.detailTexts(), details);
    // A freshly built card already has its hinted height, so a list layout does not need to resize
    // it.
    QCOMPARE(card.height(), card.sizeHint().height());
}

// Each of the four controls fires its own signal once. Compass and reminder carry the record
// itself, and details carries the index 4 as its second argument.
void PassCardTest::actionsReportTheirPass()
{
    const PassRecord record = issPass();
    PassCard card(record, 4, PassPageContext(), now);
    // A width of 700 gives the top row room, so the right edges of the buttons can be compared.
    card.resize(700, card.height());
    QSignalSpy compass(&card, &PassCard::compassRequested);
    QSignalSpy details(&card, &PassCard::detailsRequested);
    QSignalSpy calendar(&card, &PassCard::calendarRequested);
    QSignalSpy reminder(&card, &PassCard::reminderRequested);

    QTest::mouseClick(card.compass(), Qt::LeftButton);
    QTest::mouseClick(card.detailsButton(), Qt::LeftButton);
    QTest::mouseClick(card.calendarButton(), Qt::LeftButton);
    QTest::mouseClick(card.reminderButton(), Qt::LeftButton);

    QCOMPARE(compass.size(), 1);
    QCOMPARE(compass.first().first().value<PassRecord>(), record);
    QCOMPARE(details.size(), 1);
    QCOMPARE(details.first().at(1).toInt(), 4);
    QCOMPARE(calendar.size(), 1);
    QCOMPARE(reminder.size(), 1);
    QCOMPARE(reminder.first().first().value<PassRecord>(), record);

    // The buttons sit in the top row at the right, the compass in the main row.
    QVERIFY(card.detailsButton()->geometry().right() > card.calendarButton()->geometry().right());
    QVERIFY(card.calendarButton()->geometry().right() > card.reminderButton()->geometry().right());
    QVERIFY(card.compass()->geometry().top() > card.reminderButton()->geometry().bottom());
}

// Toggling setReminderActive swaps the glyph and both colours, and turning it off again brings
// back the idle glyph.
void PassCardTest::reminderBell()
{
    PassCard card(issPass(), 0, PassPageContext(), now);
    QCOMPARE(card.reminderButton()->glyph(), u"notifications_none"_s);
    QCOMPARE(card.reminderButton()->glyphColor().rgba(), QRgb(0xFF757575));
    QCOMPARE(card.reminderButton()->tileColor().rgba(), QRgb(0xFFEEEEEE));
    card.setReminderActive(true);
    QVERIFY(card.isReminderActive());
    QCOMPARE(card.reminderButton()->glyph(), u"notifications_active"_s);
    QCOMPARE(card.reminderButton()->glyphColor().rgba(), QRgb(0xFFF57C00));
    QCOMPARE(card.reminderButton()->tileColor().rgba(), QRgb(0xFFFFE0B2));
    card.setReminderActive(false);
    QCOMPARE(card.reminderButton()->glyph(), u"notifications_none"_s);
}

// ageDays is how long before now the element epoch lies. The rows cover rounding to one decimal,
// the 14-day limit (14.0 stays fresh, 14.1 is stale), a tiny negative age shown as 0.0 days old,
// and a larger negative age worded as "dated ahead".
void PassCardTest::elementAge_data()
{
    QTest::addColumn<double>("ageDays");  // NaN: a pass from N2YO
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("stale");

    QTest::newRow("fresh") << 1.44 << u"Elements 1.4 days old"_s << false;
    QTest::newRow("14 days: not yet stale") << 14.0 << u"Elements 14.0 days old"_s << false;
    QTest::newRow("past 14 days: stale") << 14.1 << u"Elements 14.1 days old (stale)"_s << true;
    QTest::newRow("a moment ahead of the clock") << -0.01 << u"Elements 0.0 days old"_s << false;
    QTest::newRow("dated ahead: a clock set behind") << -0.3 << u"Elements dated 0.3 days ahead"_s << false;
    QTest::newRow("from N2YO: nothing new") << qQNaN() << QString() << false;
}

// Each locally computed card is checked against the N2YO card of the same pass. The chips must
// match, and the details may differ only by a trailing age line.
void PassCardTest::elementAge()
{
    QFETCH(double, ageDays);
    QFETCH(QString, text);
    QFETCH(bool, stale);
    const PassRecord fromN2yo = issPass();
    const PassRecord record =
        qIsNaN(ageDays) ? fromN2yo
                        : localPass(u"ISS"_s, now.addSecs(25 * 3600 + 1800), 581, 212.44, 135.0, 52.31, 47.5,
                                    now.addMSecs(qint64(-ageDays * 86'400'000)));
    // Both themes run, so the warning colour is looked for under each palette.
    for (const bool dark : {false, true}) {
        ThemeScope theme(dark);
        PassCard card(record, 0, PassPageContext(), now);
        const PassCard n2yoCard(fromN2yo, 0, PassPageContext(), now);
        QCOMPARE(card.chipTexts(), n2yoCard.chipTexts());
        QCOMPARE(card.detailTexts(), n2yoCard.detailTexts() + (text.isEmpty() ? QStringList() : QStringList{text}));
        QCOMPARE(card.isElementAgeStale(), stale);
        // The age gets a row of its own, inside the card.
        QCOMPARE(card.height() > n2yoCard.height(), !text.isEmpty());

        card.resize(700, card.height());
        const QImage image = card.grab().toImage();
        // Every pixel is scanned for the warning chip background. It must appear exactly when the
        // age is stale.
        bool warned = false;
        for (int y = 0; y < image.height() && !warned; ++y) {
            for (int x = 0; x < image.width() && !warned; ++x)
                warned = image.pixelColor(x, y) == ThemeColors::warningChipBackground();
        }
        QCOMPARE(warned, stale);
    }
}

void PassCardTest::countdownChangesOnlyItsChip()
{
    // AOS is at now + 3630 s. At now the card reads "1h 0m". At +29 s, 3601 s remain and the text
    // is unchanged, so updateCountdown returns false. At +31 s, 3599 s remain, the text reads
    // "59m" and it returns true.
    const PassRecord record = radioPass(u"ISS"_s, now.addSecs(3600 + 30), 600, 10, 20, 30, 40);
    PassCard card(record, 0, PassPageContext(), now);
    const QStringList before = card.chipTexts();
    QCOMPARE(card.timeUntilText(), u"1h 0m"_s);

    QVERIFY(!card.updateCountdown(now.addSecs(29)));
    QVERIFY(card.updateCountdown(now.addSecs(31)));
    QCOMPARE(card.timeUntilText(), u"59m"_s);
    // At +3631 s the pass has begun, and only the last chip may change.
    QVERIFY(card.updateCountdown(now.addSecs(3600 + 31)));
    QCOMPARE(card.timeUntilText(), u"Started"_s);
    QCOMPARE(card.chipTexts().mid(0, before.size() - 1), before.mid(0, before.size() - 1));
    QCOMPARE(card.chipTexts().last(), u"Started"_s);
    // A local "now" gives the same instant.
    QVERIFY(card.updateCountdown(now.toLocalTime()));
    QCOMPARE(card.timeUntilText(), u"1h 0m"_s);
}

// A 30-day ISS list holds some 150 to 180 passes; each second all their
// countdowns are brought up to date while the list is shown.
void PassCardTest::countdownOverALongList()
{
    QScrollArea area;
    auto* list = new QWidget;
    auto* layout = new QVBoxLayout(list);
    QList<PassCard*> cards;
    for (int i = 0; i < 180; ++i) {
        // Card i starts i × 4 h plus (i mod 60) s after now, so the countdowns cross minute
        // boundaries on different ticks.
        auto* card = new PassCard(radioPass(u"ISS"_s, now.addSecs(i * 14'400 + i % 60), 600, 10, 90, 35, 170), i,
                                  PassPageContext(), now);
        layout->addWidget(card);
        cards << card;
    }
    area.setWidget(list);
    area.setWidgetResizable(true);
    area.resize(900, 700);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));

    // Two minutes of ticks over the whole list; how long a tick takes is
    // measured by the countdown benchmark, not here.
    for (int second = 1; second <= 120; ++second) {
        const QDateTime tickNow = now.toLocalTime().addSecs(second);
        for (PassCard* card : std::as_const(cards))
            card->updateCountdown(tickNow);
    }
    // Card 1 starts at now + 14,401 s. After 120 s, 14,281 s remain, which is 3 h 58 m 1 s and
    // reads "3h 58m".
    QCOMPARE(cards.at(1)->timeUntilText(), u"3h 58m"_s);
}

// A thousand passes 15 minutes apart, of which only the first kSlice cards exist right after
// setPasses.
void PassCardTest::thousandPassesBuiltAsScrolled()
{
    QList<PassRecord> passes;
    for (int i = 0; i < 1000; ++i)
        passes << radioPass(u"ISS"_s, now.addSecs(3600 + i * 900), 600, 10, 90, 35, 170);
    PassCardList list;
    list.resize(420, 700);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    list.setPasses(passes, PassPageContext(PassPageKind::ManySats), now, {});
    QCoreApplication::processEvents();
    QCOMPARE(list.passCount(), 1000);
    QCOMPARE(list.cards().size(), PassCardList::kSlice);

    // Scrolling to the end builds slice after slice, in order.
    QScrollBar* bar = list.verticalScrollBar();
    // Each scroll to the bottom may build one more slice. The cap of 200 turns ends the loop if
    // the list stops growing.
    for (int turn = 0; turn < 200 && list.cards().size() < 1000; ++turn) {
        bar->setValue(bar->maximum());
        QCoreApplication::processEvents();
    }
    QCOMPARE(list.cards().size(), 1000);
    QCOMPARE(list.cards().last()->chipTexts().first(), u"Pass #1000"_s);

    // A tick an hour on brings the cards in view up to date, not all thousand;
    // the first card catches up when it is scrolled back into view.
    const QString firstBefore = list.cards().first()->timeUntilText();
    // At now + 3600 s, the last pass (at now + 902,700 s) has 899,100 s left, which is 10 d 9 h 45
    // m and reads "10d 9h". The count of changed cards must stay under 100.
    const int changed = list.tick(now.toLocalTime().addSecs(3600));
    QVERIFY2(changed > 0 && changed < 100, qPrintable(QString::number(changed)));
    QCOMPARE(list.cards().last()->timeUntilText(), u"10d 9h"_s);
    QCOMPARE(list.cards().first()->timeUntilText(), firstBefore);
    // Scrolling back to the top refreshes the first card. Its AOS is at now + 3600 s, so nothing
    // remains and it reads "<1m".
    bar->setValue(0);
    QCOMPARE(list.cards().first()->timeUntilText(), u"<1m"_s);
}

// Per theme, six cards are stacked in a column and saved as a PNG in the test output directory.
// They are a radio pass with its reminder on, a pass without radio data, a fallback record, a Many
// Sats card, and passes computed locally from elements 35 hours and 20 days old.
void PassCardTest::pictures()
{
    for (const bool dark : {true, false}) {
        ThemeScope theme(dark);
        QWidget column;
        column.setAutoFillBackground(true);
        QPalette palette;
        palette.setColor(QPalette::Window, QColor::fromRgba(dark ? 0xFF0F1E32 : 0xFFDCEBF5));
        column.setPalette(palette);
        auto* layout = new QVBoxLayout(&column);
        layout->setSpacing(0);
        layout->setContentsMargins(16, 16, 16, 16);
        auto* withRadio = new PassCard(issPass(), 0, PassPageContext(), now);
        withRadio->setReminderActive(true);
        layout->addWidget(withRadio);
        layout->addWidget(
            new PassCard(radioPass(u"Tiangong (CSS)"_s, now.addSecs(3 * 3600 + 700), 412, 301.0, 15.0, 28.4, 80.2), 1,
                         PassPageContext(), now));
        layout->addWidget(
            new PassCard(fallbackPass(u"SO-50"_s, now.toLocalTime().addSecs(20)), 2, PassPageContext(), now));
        auto* manySats =
            new PassCard(radioPass(u"UmKA-1 (RS40S)"_s, now.addSecs(50 * 60), 640, 160.0, 250.0, 33.0, 330.0), 3,
                         PassPageContext(PassPageKind::ManySats), now);
        layout->addWidget(manySats);
        // Computed here: fresh elements, then stale ones.
        layout->addWidget(new PassCard(localPass(u"ISS"_s, now.addSecs(5400), 581, 212.44, 135.0, 52.31, 47.5,
                                                 now.addSecs(-35 * 3600)),
                                       4, PassPageContext(), now));
        layout->addWidget(new PassCard(localPass(u"Tiangong (CSS)"_s, now.addSecs(9000), 412, 301.0, 15.0, 28.4,
                                                 80.2, now.addDays(-20)),
                                       5, PassPageContext(), now));
        // The column takes its hinted height, so no card is squeezed below its own size hint.
        column.resize(720, column.sizeHint().height());
        const QImage image = column.grab().toImage();
        const QString name = dark ? u"dark"_s : u"light"_s;
        QVERIFY(image.save(QStringLiteral(ORBIQA_TEST_OUTPUT_DIR "/passes-card-%1.png").arg(name)));

        // Nothing of the card hides below its bottom: the last painted
        // row ends inside the panel.
        QVERIFY(withRadio->height() > manySats->compass()->geometry().bottom());
    }
}

QTEST_MAIN(PassCardTest)
#include "PassCardTest.moc"
