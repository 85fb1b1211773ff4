/*
 * Checks the message bar shown over a host widget through the static MessageBar API. Each case
 * gets a fresh white 400 by 300 host that is shown and exposed, so geometry and screenshots
 * reflect real layout. bar() finds the single MessageBar child that showMessage attaches to the
 * host. The cases cover placement, timed hiding, replacement, resizing, wrapping and look.
 */
#include "platform/ui/MessageBar.h"

#include <QTest>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

class MessageBarTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void showsAtBottomThenHides();
    void newerMessageReplacesAndRestartsTime();
    void followsHostResize();
    void longTextWrapsInsideHost();
    void looksLikeDarkBox();

private:
    MessageBar* bar() const { return _host->findChild<MessageBar*>(); }
    std::unique_ptr<QWidget> _host;
};

void MessageBarTest::init()
{
    _host = std::make_unique<QWidget>();
    _host->resize(400, 300);
    // An opaque white background gives the screenshot in looksLikeDarkBox a known colour just
    // outside the bar.
    _host->setAutoFillBackground(true);
    QPalette palette = _host->palette();
    palette.setColor(QPalette::Window, Qt::white);
    _host->setPalette(palette);
    _host->show();
    QVERIFY(QTest::qWaitForWindowExposed(_host.get()));
}

void MessageBarTest::cleanup()
{
    _host.reset();
}

void MessageBarTest::showsAtBottomThenHides()
{
    MessageBar::showMessage(_host.get(), u"Image saved to Gallery"_s, 1);

    QCOMPARE(MessageBar::currentText(_host.get()), u"Image saved to Gallery"_s);
    const QRect area = bar()->geometry();
    QVERIFY(_host->rect().contains(area));
    // The bar must sit within 40 pixels of the host's bottom edge and be centred to within a pixel
    // on x = 200.
    QVERIFY(area.bottom() > 300 - 40);
    QVERIFY(qAbs(area.center().x() - 200) <= 1);

    // With 1 as the third argument, the text must clear within 3 seconds; an empty string means
    // nothing is shown.
    QTRY_COMPARE_WITH_TIMEOUT(MessageBar::currentText(_host.get()), QString(), 3000);
}

void MessageBarTest::newerMessageReplacesAndRestartsTime()
{
    MessageBar::showMessage(_host.get(), u"Exporting"_s, 1);
    // The second call must reuse the same bar rather than add one, and its time of 3 must replace
    // the first call's time, since the newer text is still shown at 1.5 seconds.
    MessageBar::showMessage(_host.get(), u"Export cancelled"_s, 3);

    QCOMPARE(_host->findChildren<MessageBar*>().size(), 1);
    QCOMPARE(MessageBar::currentText(_host.get()), u"Export cancelled"_s);
    QTest::qWait(1500);  // past the first message's time
    QCOMPARE(MessageBar::currentText(_host.get()), u"Export cancelled"_s);
}

void MessageBarTest::followsHostResize()
{
    MessageBar::showMessage(_host.get(), u"Saved"_s, 2);
    // After the host grows, the bar must move to stay at the bottom and centre on the new x = 350.
    _host->resize(700, 500);

    const QRect area = bar()->geometry();
    QVERIFY(_host->rect().contains(area));
    QVERIFY(area.bottom() > 500 - 40);
    QVERIFY(qAbs(area.center().x() - 350) <= 1);
}

void MessageBarTest::longTextWrapsInsideHost()
{
    _host->resize(220, 300);
    const QString text = u"Sharing unavailable. File saved to: /tmp/orbiqa-1000/Pass_Predictions_20240101_120000.csv"_s;
    MessageBar::showMessage(_host.get(), text, 2);

    const QRect area = bar()->geometry();
    QVERIFY(_host->rect().contains(area));
    // At 220 pixels wide the long path cannot fit on one line, so the bar must grow taller than
    // two lines while staying inside the host.
    QVERIFY(area.height() > 2 * bar()->fontMetrics().height());
}

void MessageBarTest::looksLikeDarkBox()
{
    MessageBar::showMessage(_host.get(), u"Pass predictions shared successfully"_s, 2);
    const QImage shot = _host->grab().toImage();
    shot.save(QStringLiteral(ORBIQA_TEST_OUTPUT_DIR "/message-bar.png"));

    const QRect area = bar()->geometry();
    // Six pixels inside the bar's left edge at mid-height must be dark. A bright pixel along the
    // same row stands for the text. Four pixels left of the bar, the host's white must be
    // untouched.
    const QColor inside = shot.pixelColor(area.left() + 6, area.center().y());
    QVERIFY2(inside.lightness() < 80, qPrintable(inside.name()));
    bool hasWhiteText = false;
    for (int x = area.left(); x <= area.right() && !hasWhiteText; ++x)
        hasWhiteText = shot.pixelColor(x, area.center().y()).lightness() > 200;
    QVERIFY(hasWhiteText);
    QCOMPARE(shot.pixelColor(area.left() - 4, area.center().y()), QColor(Qt::white));
}

QTEST_MAIN(MessageBarTest)
#include "MessageBarTest.moc"
