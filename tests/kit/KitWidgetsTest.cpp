/*
 * Drives the UI kit's widgets under a real QApplication. It checks glyph outlines pixel by pixel
 * and a confirm dialog awaited through a coroutine, answered by a click or by Escape. It also
 * covers an info dialog's rows and dismissal, label eliding in a check box, and toggling by click.
 * The dialog tests watch the dialog through QPointer, which turns null once the widget is deleted,
 * so they can assert that the dialog is gone.
 */
#include "core/GlobalData.h"
#include "kit/CheckBox.h"
#include "kit/ConfirmDialog.h"
#include "kit/GlyphIcon.h"
#include "kit/InfoDialog.h"
#include "kit/ToggleSwitch.h"

#include <QApplication>
#include <QPainter>
#include <QPushButton>
#include <QtTest>

class KitWidgetsTest : public QObject
{
    Q_OBJECT

    static ConfirmDialog* shownConfirmDialog()
    {
        // Polls the top-level widgets, spinning the event loop, until a visible ConfirmDialog
        // shows up. If none appears before qWaitFor times out it returns nullptr, and if several
        // are visible the last one listed wins.
        ConfirmDialog* found = nullptr;
        QTest::qWaitFor([&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* d = qobject_cast<ConfirmDialog*>(w); d && d->isVisible())
                    found = d;
            }
            return found != nullptr;
        });
        return found;
    }

private Q_SLOTS:
    // An outlined glyph keeps the filled one's place and leaves its inside
    // clear: much of the filled glyph's ink gone, none far from it.
    void outlinedGlyphIsTheFilledOnesContour_data()
    {
        QTest::addColumn<QString>("glyph");
        QTest::newRow("satellite") << "satellite_alt";
        QTest::newRow("track") << "timeline";
    }
    void outlinedGlyphIsTheFilledOnesContour()
    {
        QFETCH(QString, glyph);
        auto render = [&](GlyphIcon::Style style) {
            QImage image(48, 48, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            GlyphIcon::paint(painter, QRectF(4, 4, 40, 40), glyph, Qt::white, 40, style);
            return image;
        };
        const QImage filled = render(GlyphIcon::Style::Filled);
        const QImage outlined = render(GlyphIcon::Style::Outlined);
        int filledInk = 0, clearedInside = 0, strayInk = 0;
        for (int y = 0; y < filled.height(); ++y) {
            for (int x = 0; x < filled.width(); ++x) {
                // A pixel counts as ink only above half opacity, so antialiased fringes in either
                // image are ignored.
                const bool inFilled = qAlpha(filled.pixel(x, y)) > 128;
                const bool inOutlined = qAlpha(outlined.pixel(x, y)) > 128;
                filledInk += inFilled;
                clearedInside += inFilled && !inOutlined;
                // The stroke straddles the contour: at most a pixel outside.
                if (inOutlined && !inFilled && qAlpha(filled.pixel(std::clamp(x - 1, 0, 47), y)) == 0 &&
                    qAlpha(filled.pixel(std::clamp(x + 1, 0, 47), y)) == 0 &&
                    qAlpha(filled.pixel(x, std::clamp(y - 1, 0, 47))) == 0 &&
                    qAlpha(filled.pixel(x, std::clamp(y + 1, 0, 47))) == 0)
                    ++strayInk;
            }
        }
        // More than a fifth of the filled glyph's ink must be cleared; with 800 ink pixels, for
        // example, at least 161 must be gone from the outline.
        QVERIFY2(clearedInside > filledInk / 5,
                 qPrintable(QStringLiteral("%1 of %2 cleared").arg(clearedInside).arg(filledInk)));
        // A stray pixel is outline ink that is not ink in the filled glyph and whose four
        // neighbours are fully transparent there; neighbour positions are clamped to the 48-pixel
        // image.
        QCOMPARE(strayInk, 0);
    }

    void confirmDialogAnswers_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("answer");
        QTest::newRow("confirm") << "Confirm" << true;
        QTest::newRow("cancel") << "Cancel" << false;
        QTest::newRow("escape") << "Escape" << false;
    }

    void confirmDialogAnswers()
    {
        QFETCH(QString, action);
        QFETCH(bool, answer);
        QWidget parent;
        parent.show();
        std::optional<bool> result;
        auto ask = [&]() -> QCoro::Task<> {
            result = co_await ConfirmDialog::ask(&parent, QStringLiteral("Reset Settings"), QStringLiteral("Sure?"));
        };
        // Calling ask() runs the coroutine until ConfirmDialog::ask suspends with the dialog open;
        // result is assigned only once the dialog answers.
        ask();
        QPointer<ConfirmDialog> dialog = shownConfirmDialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->title(), QStringLiteral("Reset Settings"));
        // Escape goes to the dialog as a key press; the other rows click the button whose label
        // equals the action text.
        if (action == QStringLiteral("Escape"))
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            QTest::mouseClick(dialog->button(action), Qt::LeftButton);
        // The answer arrives, and the dialog is gone afterwards.
        QTRY_VERIFY(result.has_value());
        QCOMPARE(*result, answer);
        QTRY_VERIFY(!dialog);
    }

    void infoDialogRowsAndGotIt()
    {
        auto* dialog = InfoDialog::present(nullptr, QStringLiteral("info"), QStringLiteral("Alert Timing"),
                                           {{QStringLiteral("timer"), QStringLiteral("5 mins = Quick setup time")},
                                            {QStringLiteral("schedule"), QStringLiteral("Maximum: 240 minutes")}});
        QPointer<InfoDialog> alive(dialog);
        // rowTexts holds only each row's text, not the icon name paired with it.
        QCOMPARE(dialog->rowTexts(), (QStringList{"5 mins = Quick setup time", "Maximum: 240 minutes"}));
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        // ORBIQA_TEST_OUTPUT_DIR is a string literal joined to the file name at compile time, so
        // the picture lands in that folder.
        dialog->grab().save(QStringLiteral(ORBIQA_TEST_OUTPUT_DIR "/widgets-info-dialog.png"));
        QTest::mouseClick(dialog->button(QStringLiteral("Got it")), Qt::LeftButton);
        QTRY_VERIFY(!alive);
    }

    void checkBoxCutsItsLabelAndKeepsTheDot()
    {
        CheckBox box(QStringLiteral("GALAPAGOS-UTE-SWSU (HC1PX) with a long tail"));
        box.setMarkerDot(Qt::green);
        box.resize(box.sizeHint());
        QCOMPARE(box.shownText(), box.text());
        box.resize(120, box.height());
        // At 120 pixels the long label no longer fits and ends in U+2026, the horizontal ellipsis.
        QVERIFY(box.shownText().endsWith(QChar(0x2026)));
        // The dot still fits after the cut label.
        QImage picture = box.grab().toImage();
        bool green = false;
        // Only the rightmost 12 pixels of the middle row are searched for exact green, where the
        // marker dot must still be drawn.
        for (int x = picture.width() - 12; x < picture.width(); ++x)
            green = green || picture.pixelColor(x, picture.height() / 2) == QColor(Qt::green);
        QVERIFY(green);
    }

    void togglesByClick()
    {
        ToggleSwitch toggle(QStringLiteral("Orbiqa Dark Mode"));
        CheckBox box(QStringLiteral("Sound Notification"));
        for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{&toggle, &box}) {
            button->resize(button->sizeHint());
            QSignalSpy clicked(button, &QAbstractButton::clicked);
            // The first click lands 5 pixels from the right edge and must check the button and
            // emit clicked once; the second, 5 pixels from the left edge, must uncheck it.
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(button->width() - 5, button->height() / 2));
            QVERIFY(button->isChecked());
            QCOMPARE(clicked.count(), 1);
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, button->height() / 2));
            QVERIFY(!button->isChecked());
        }
    }
};

// QTEST_MAIN creates a QApplication, which widgets require.
QTEST_MAIN(KitWidgetsTest)
#include "KitWidgetsTest.moc"
