/*
 * Widget tests for AboutPage. They check that the app name follows the isEnglish global after
 * rebuild and that the version label shows the build's expected version. They check that the
 * fourteen feature labels form two aligned columns of seven, that the support and user-manual
 * buttons push their pages through the Navigator, and they save English-light and Arabic-dark
 * screenshots. The tests change the isEnglish and isDarkMode globals, and cleanup restores English
 * and light mode after every slot.
 */
#include "kit/Background.h"
#include "core/GlobalData.h"
#include "kit/Navigator.h"
#include "fixtures/TempSettings.h"
#include "pages/ui/AboutPage.h"
#include "pages/ui/SupportPage.h"
#include "pages/ui/UserManualPage.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QtTest>

class AboutPageTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        // Qt runs cleanup after each test function, so a failed test cannot leave Arabic or dark
        // mode set for the next.
        isEnglish = true;
        isDarkMode = false;
    }

    void nameFollowsTheLanguage()
    {
        AboutPage page;
        auto* name = page.findChild<QLabel*>(QStringLiteral("appName"));
        QCOMPARE(name->text(), QStringLiteral("Orbiqa"));
        isEnglish = false;
        // The name pointer fetched before rebuild is read again after it, so rebuild must update
        // the existing label rather than replace it.
        page.rebuild();
        QCOMPARE(name->text(), QStringLiteral("أوربيكا"));
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("version"))->text(),
                 QStringLiteral("Version: ") + QStringLiteral(ORBIQA_EXPECTED_VERSION));
    }

    void featuresInTwoColumnsOfSeven()
    {
        AboutPage page;
        page.resize(900, 900);
        // Positions are only settled once the page is shown and exposed; unlaid-out labels would
        // all report the same coordinates.
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        const QList<QLabel*> labels = page.findChildren<QLabel*>(QStringLiteral("feature"));
        QCOMPARE(labels.size(), 14);
        QCOMPARE(labels.first()->text(),
                 QStringLiteral("• Get detailed pass predictions (AOS, LOS, duration, azimuth, & more)."));
        // Assumes findChildren returns the labels in creation order: indexes 0 to 6 form the left
        // column and 7 to 13 the right, with label i+7 sharing label i's row.
        for (int i = 0; i < 7; ++i) {
            QCOMPARE(labels[i]->text(), QStringLiteral("• ") + AboutPage::features()[i]);
            QCOMPARE(labels[i]->x(), labels[0]->x());
            QCOMPARE(labels[i + 7]->x(), labels[7]->x());
            QCOMPARE(labels[i + 7]->y(), labels[i]->y());
        }
        // x + width - 1 is the left label's last pixel column, so the right column must start
        // beyond it.
        QVERIFY(labels[7]->x() > labels[0]->x() + labels[0]->width() - 1);
        auto* intro = page.findChild<QLabel*>(QStringLiteral("intro"));
        // The intro opens with seven non-breaking spaces (U+00A0), an indent that layout does not
        // collapse.
        QVERIFY(intro->text().contains(QString(7, QChar(0x00A0)) + QStringLiteral("This app helps you")));
    }

    void linksPushTheirPages()
    {
        TempSettings settings;
        QStackedWidget stack;
        // A base page at index 0 gives the Navigator a root, so a depth of 0 means only that page
        // remains.
        stack.addWidget(new QWidget);
        Navigator::instance().attach(&stack);
        auto* about = new AboutPage;
        stack.widget(0)->setLayout(new QVBoxLayout);
        stack.widget(0)->layout()->addWidget(about);
        stack.resize(900, 700);
        stack.show();

        QTest::mouseClick(about->findChild<QPushButton*>(QStringLiteral("supportLink")), Qt::LeftButton);
        QVERIFY(qobject_cast<SupportPage*>(Navigator::instance().top()));
        Navigator::instance().pop();
        QTest::mouseClick(about->findChild<QPushButton*>(QStringLiteral("userManualLink")), Qt::LeftButton);
        QVERIFY(qobject_cast<UserManualPage*>(Navigator::instance().top()));
        Navigator::instance().pop();
        QCOMPARE(Navigator::instance().depth(), 0);
        // The stack is local to this test, so the Navigator is detached before the stack is
        // destroyed.
        Navigator::instance().attach(nullptr);
    }

    void screenshots()
    {
        for (const bool english : {true, false}) {
            isEnglish = english;
            // The Arabic picture doubles as the dark one.
            isDarkMode = !english;
            auto* page = new AboutPage;
            Background frame(page);
            frame.resize(900, 760);
            frame.show();
            QVERIFY(QTest::qWaitForWindowExposed(&frame));
            frame.grab().save(QStringLiteral(ORBIQA_TEST_OUTPUT_DIR "/about-page-") +
                              (english ? QStringLiteral("english") : QStringLiteral("arabic")) +
                              QStringLiteral(".png"));
        }
    }
};

QTEST_MAIN(AboutPageTest)
#include "AboutPageTest.moc"
