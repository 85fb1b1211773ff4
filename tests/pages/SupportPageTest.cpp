/*
 * Drives SupportPage through the Navigator, with a fresh settings store and a URL-open hook for
 * each test. The tests cover utcText formatting, the exact mailto link built from a request,
 * refusal of blank text and the path where no mail program opens. They also check how stored empty
 * details are shown and take an Arabic screenshot. init builds a stack with a base page, attaches
 * the Navigator and installs a hook that records URLs and answers with _canOpen. cleanup undoes
 * all of this, so no test sees another's stack, store or hook.
 */
#include "core/GlobalData.h"
#include "kit/Navigator.h"
#include "fixtures/TempSettings.h"
#include "pages/ui/SupportPage.h"
#include "pages/SupportRequest.h"
#include "platform/ui/MessageBar.h"
#include "platform/UrlLauncher.h"
#include "settings/Settings.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QUrlQuery>
#include <QtTest>

class SupportPageTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempSettings> _settings;
    // Owned here so cleanup can destroy the stack explicitly, after the Navigator has let go of
    // it.
    std::unique_ptr<QStackedWidget> _stack;
    QList<QUrl> _opened;
    // The hook's return value. Setting it false makes every open attempt report failure.
    bool _canOpen = true;

    // Pushes a new page and waits until it has finished loading its stored details. It returns
    // nullptr if loading does not finish within qWaitFor's default 5 s.
    SupportPage* openPage()
    {
        auto* page = new SupportPage;
        Navigator::instance().push(page);
        _stack->show();
        if (!QTest::qWaitFor([&] { return !page->isLoading(); }))
            return nullptr;
        return page;
    }

    void typeRequest(SupportPage* page, const QString& text)
    {
        // Sets the text directly rather than typing it, so whitespace and non-ASCII characters
        // arrive unchanged.
        page->findChild<QPlainTextEdit*>(QStringLiteral("request"))->setPlainText(text);
    }

    void send(SupportPage* page)
    {
        QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("send")), Qt::LeftButton);
    }

    static QString detail(SupportPage* page, const char* name)
    {
        // Reads one of the page's detail labels by its object name, such as emailValue or
        // callsignValue.
        return page->findChild<QLabel*>(QLatin1String(name))->text();
    }

private Q_SLOTS:
    // Runs before every test function, so each starts with empty _opened and _canOpen true.
    void init()
    {
        _settings = std::make_unique<TempSettings>();
        _stack = std::make_unique<QStackedWidget>();
        _stack->addWidget(new QWidget);
        _stack->resize(800, 700);
        Navigator::instance().attach(_stack.get());
        _opened.clear();
        _canOpen = true;
        UrlLauncher::setOpenHookForTesting([this](const QUrl& url) {
            _opened << url;
            return _canOpen;
        });
    }

    void cleanup()
    {
        UrlLauncher::setOpenHookForTesting({});
        Navigator::instance().attach(nullptr);
        // Detaching the Navigator comes first, then the stack and its pages go, then the settings
        // store.
        _stack.reset();
        _settings.reset();
        isEnglish = true;
    }

    void utcText_data()
    {
        QTest::addColumn<QDateTime>("instant");
        QTest::addColumn<QString>("text");
        QTest::newRow("five past nine") << QDateTime(QDate(2025, 2, 3), QTime(9, 5), Qt::UTC)
                                        << "2025-02-03 09:05:00 UTC";
        // 11:05:07 at UTC+2 converts to 09:05:07 UTC.
        QTest::newRow("from another zone")
            << QDateTime(QDate(2025, 2, 3), QTime(11, 5, 7), QTimeZone(2 * 3600)) << "2025-02-03 09:05:07 UTC";
        // 00:30 on 1 January at UTC+1 is 23:30 on the previous day and year.
        QTest::newRow("across the new year")
            << QDateTime(QDate(2025, 1, 1), QTime(0, 30), QTimeZone(3600)) << "2024-12-31 23:30:00 UTC";
        QTest::newRow("year not padded") << QDateTime(QDate(987, 6, 5), QTime(4, 3, 2), Qt::UTC)
                                         << "987-06-05 04:03:02 UTC";
    }

    void utcText()
    {
        QFETCH(QDateTime, instant);
        QFETCH(QString, text);
        QCOMPARE(SupportRequest::utcText(instant), text);
    }

    void mailLinkCarriesTheExactBody_data()
    {
        QTest::addColumn<QString>("request");
        QTest::newRow("ampersand, question mark, line break")
            << "Passes for AO-7 & SO-50?\nNothing shows after 18:00 #2 + 50% = ok";
        QTest::newRow("non-ASCII and blanks around") << "  Pâss für ISS → ✓ ما  \n";
    }

    void mailLinkCarriesTheExactBody()
    {
        QFETCH(QString, request);
        auto& store = _settings->openStore();
        // The callsign is written before the page opens, so the page finds it when loading.
        QCoro::waitFor(store.setString(Settings::defaultCallsign.key(), QStringLiteral("DL1ABC")));
        SupportPage* page = openPage();
        QVERIFY(page);
        QCOMPARE(detail(page, "emailValue"), QStringLiteral("Not provided"));
        QCOMPARE(detail(page, "callsignValue"), QStringLiteral("DL1ABC"));
        typeRequest(page, request);
        send(page);

        QCOMPARE(_opened.size(), 1);
        const QUrl link = _opened.first();
        const QByteArray encoded = link.toEncoded();
        // With no email stored, absent() supplies the default support address.
        const QByteArray prefix = QByteArray("mailto:") + Settings::supportEmail.absent().toLatin1() + "?subject=";
        QVERIFY2(encoded.startsWith(prefix), encoded.constData());
        // Only unreserved characters and percent escapes after the '?'.
        const QByteArray query = encoded.mid(encoded.indexOf('?') + 1);
        for (const QByteArray& part : query.split('&')) {
            const QByteArray value = part.mid(part.indexOf('=') + 1);
            for (const char c : value)
                QVERIFY2(std::isalnum(static_cast<unsigned char>(c)) || QByteArray("-._~%").contains(c),
                         value.constData());
        }
        QVERIFY(query.contains("Support%20Request%20from%20Orbiqa%20App"));

        const QUrlQuery items(link);
        QCOMPARE(items.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
                 QStringLiteral("Support Request from Orbiqa App"));
        // Expected body layout: five header lines, a timestamp line ending in UTC, a blank line, a
        // details heading, then the request.
        const QStringList lines = items.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded).split(u'\n');
        QCOMPARE(lines.mid(0, 5), (QStringList{"Support Request from Orbiqa App", "",
                                               "User Information:", "Email: Not provided", "Callsign: DL1ABC"}));
        QVERIFY(lines[5].startsWith(QStringLiteral("Date and Time: ")) && lines[5].endsWith(QStringLiteral(" UTC")));
        QCOMPARE(lines.mid(6, 2), (QStringList{"", "Support Request Details:"}));
        // The request comes back trimmed of leading and trailing blanks, with its inner line
        // breaks kept.
        QCOMPARE(lines.mid(8).join(u'\n'), request.trimmed());

        QCOMPARE(MessageBar::currentText(page->window()), QStringLiteral("Opening email app..."));
        QVERIFY(!page->isSending());
        // QPointer because popping may delete the page. Within 3 s a successful send must take it
        // off the stack, leaving only the base page.
        QPointer<SupportPage> alive(page);
        QTRY_VERIFY_WITH_TIMEOUT(!alive || Navigator::instance().top() != page, 3000);
        QCOMPARE(Navigator::instance().depth(), 0);
    }

    void blankRequestRefused()
    {
        SupportPage* page = openPage();
        // A request of only blanks and a tab counts as empty: no URL is opened and the page stays
        // on top.
        typeRequest(page, QStringLiteral("  \n\t "));
        send(page);
        QVERIFY(_opened.isEmpty());
        QCOMPARE(MessageBar::currentText(page->window()), QStringLiteral("Please enter your support request details"));
        QCOMPARE(Navigator::instance().top(), page);
    }

    void mailProgramMissing()
    {
        // Opening the link fails, so the page shows the error, re-enables Send and stays on top
        // 1.2 s later, unlike the success path.
        _canOpen = false;
        SupportPage* page = openPage();
        typeRequest(page, QStringLiteral("Help"));
        send(page);
        QCOMPARE(MessageBar::currentText(page->window()), QStringLiteral("Could not open email app"));
        QVERIFY(page->findChild<QPushButton*>(QStringLiteral("send"))->isEnabled());
        QTest::qWait(1200);
        QCOMPARE(Navigator::instance().top(), page);
    }

    void storedEmptyDetailsShowEmpty()
    {
        auto& store = _settings->openStore();
        // An explicitly stored empty email shows as an empty label. The absent callsign shows "Not
        // provided".
        QCoro::waitFor(store.setString(Settings::defaultEmail.key(), QString()));
        SupportPage* page = openPage();
        QCOMPARE(detail(page, "emailValue"), QString());
        QCOMPARE(detail(page, "callsignValue"), QStringLiteral("Not provided"));
    }

    void screenshot()
    {
        auto& store = _settings->openStore();
        QCoro::waitFor(store.setString(Settings::defaultEmail.key(), QStringLiteral("op@example.org")));
        QCoro::waitFor(store.setString(Settings::defaultCallsign.key(), QStringLiteral("DL1ABC")));
        // Arabic with both details stored, for the screenshot.
        isEnglish = false;
        SupportPage* page = openPage();
        typeRequest(page, QStringLiteral("The pass list for SO-50 stays empty since yesterday."));
        QVERIFY(QTest::qWaitForWindowExposed(_stack.get()));
        _stack->grab().save(QStringLiteral(ORBIQA_TEST_OUTPUT_DIR "/support-page.png"));
    }
};

QTEST_MAIN(SupportPageTest)
#include "SupportPageTest.moc"
