/*
 * Checks that OffscreenRenderer::renderPng lays a widget out at a given logical width and returns
 * PNG bytes scaled by the device pixel ratio. Each test decodes the bytes back into a QImage and
 * checks its pixel size, its colours or its height. A narrower width with word-wrapped text must
 * give a taller image. A missing widget, a zero width, or a zero or NaN ratio must give empty
 * bytes.
 */
#include "platform/ui/OffscreenRenderer.h"

#include <QImage>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// QImage::fromData returns a null image for empty or non-PNG bytes, so a failed render shows up as
// a size mismatch rather than a crash.
QImage decode(const QByteArray& png)
{
    return QImage::fromData(png, "PNG");
}

}  // namespace

class OffscreenRendererTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rendersAtPixelRatio_data();
    void rendersAtPixelRatio();
    void heightFollowsLayoutAtWidth();
    void nothingToDraw_data();
    void nothingToDraw();
};

// Logical size times ratio gives the pixel size: the 100×50 widget at ratio 2 must come out
// 200×100.
void OffscreenRendererTest::rendersAtPixelRatio_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QSize>("pixels");

    QTest::newRow("1") << 1.0 << QSize(100, 50);
    QTest::newRow("2") << 2.0 << QSize(200, 100);
    QTest::newRow("3") << 3.0 << QSize(300, 150);
}

void OffscreenRendererTest::rendersAtPixelRatio()
{
    QFETCH(qreal, ratio);
    QFETCH(QSize, pixels);
    QWidget widget;
    // A fixed size pins the height at 50, so at render width 100 the expected pixel sizes are
    // exact.
    widget.setFixedSize(100, 50);
    // Without auto-fill the palette's Window colour would not be painted, and the corner pixels
    // would not be red.
    widget.setAutoFillBackground(true);
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, Qt::red);
    widget.setPalette(palette);

    const QImage image = decode(OffscreenRenderer::renderPng(&widget, 100, ratio));

    QCOMPARE(image.size(), pixels);
    // Testing the first and the last pixel shows that the scaled drawing covers the whole image,
    // not just its top-left logical area.
    QCOMPARE(image.pixelColor(0, 0), QColor(Qt::red));
    QCOMPARE(image.pixelColor(pixels.width() - 1, pixels.height() - 1), QColor(Qt::red));
    // The widget was never shown, and rendering must leave it hidden.
    QVERIFY(widget.isHidden());
}

// An export laid out narrower wraps its text onto more lines, so it must
// come out taller rather than cut off.
void OffscreenRendererTest::heightFollowsLayoutAtWidth()
{
    QWidget widget;
    auto* layout = new QVBoxLayout(&widget);
    auto* label = new QLabel(u"ISS pass over JN58: AOS 12:00:00 at 230°, maximum elevation 45.2°, "
                             "LOS 12:10:30 at 40°, duration 10 minutes 30 seconds."_s);
    label->setWordWrap(true);
    layout->addWidget(label);

    // At ratio 2, logical widths 600 and 150 become 1200 and 300 pixels.
    const QImage wide = decode(OffscreenRenderer::renderPng(&widget, 600, 2.0));
    const QImage narrow = decode(OffscreenRenderer::renderPng(&widget, 150, 2.0));

    QCOMPARE(wide.width(), 1200);
    QCOMPARE(narrow.width(), 300);
    // On failure the message prints both heights, narrow first.
    QVERIFY2(narrow.height() > wide.height(), qPrintable(u"%1 vs %2"_s.arg(narrow.height()).arg(wide.height())));
    // Keeps the narrow render in the build's test output directory for inspection.
    narrow.save(QStringLiteral(ORBIQA_TEST_OUTPUT_DIR "/offscreen-renderer-narrow.png"));
}

void OffscreenRendererTest::nothingToDraw_data()
{
    QTest::addColumn<bool>("withWidget");
    QTest::addColumn<int>("width");
    QTest::addColumn<qreal>("ratio");

    // Each row has exactly one reason for having nothing to draw; the rows with a widget keep the
    // 100×50 widget, so only the width or the ratio is at fault.
    QTest::newRow("no widget") << false << 100 << 1.0;
    QTest::newRow("zero width") << true << 0 << 1.0;
    QTest::newRow("zero ratio") << true << 100 << 0.0;
    QTest::newRow("NaN ratio") << true << 100 << qQNaN();
}

void OffscreenRendererTest::nothingToDraw()
{
    QFETCH(bool, withWidget);
    QFETCH(int, width);
    QFETCH(qreal, ratio);
    QWidget widget;
    widget.setFixedSize(100, 50);

    // Failure is an empty byte array, not an invalid or blank PNG.
    QVERIFY(OffscreenRenderer::renderPng(withWidget ? &widget : nullptr, width, ratio).isEmpty());
}

QTEST_MAIN(OffscreenRendererTest)
#include "OffscreenRendererTest.moc"
