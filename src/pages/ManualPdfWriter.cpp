/*
 * Typesets Markdown into a paged A4 PDF. write imports the text into a QTextDocument and registers
 * the named images, then lets style recolour and resize the blocks. It then lays the document out
 * on the writer's page size and paints it page by page. Each page is filled with the theme's
 * background and ends with a centred page-count footer. The two theme functions supply the colour
 * sets for the light and dark editions.
 */
#include "pages/ManualPdfWriter.h"

#include "kit/Shades.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>

namespace {

// The writer and the layout share this resolution, so document pixels and page pixels agree.
constexpr int kResolution = 96;
constexpr double kMargin = 64;  // pixels at kResolution, about 17 mm
constexpr double kIconSize = 96;

// Point sizes by heading level; any deeper level falls back to 13 in style.
const QHash<int, int> kHeadingSizes{{1, 26}, {2, 19}, {3, 15}};

// Colours and sizes of the imported Markdown: headings in the accent colour,
// text in the edition's text colour, images at icon size.
void style(QTextDocument& doc, const ManualPdfWriter::Theme& theme)
{
    // Each block gets one colour: the accent for headings (level above 0), the text colour
    // otherwise. Heading blocks also get their size and spacing, with less top space for level 1
    // (6) than for the others (14).
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        QTextCursor cursor(block);
        cursor.select(QTextCursor::BlockUnderCursor);
        const int level = block.blockFormat().headingLevel();
        QTextCharFormat format;
        format.setForeground(level > 0 ? theme.heading : theme.text);
        if (level > 0) {
            format.setFontPointSize(kHeadingSizes.value(level, 13));
            QTextBlockFormat spacing = block.blockFormat();
            spacing.setTopMargin(level == 1 ? 6 : 14);
            spacing.setBottomMargin(6);
            cursor.setBlockFormat(spacing);
        }
        // Merged rather than set, so bold, italics and code fonts from the import stay.
        cursor.mergeCharFormat(format);

        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Only fixed-pitch runs outside headings shrink to 9.5 pt; code inside a heading keeps
            // the heading size.
            if (fragment.charFormat().fontFixedPitch() && level == 0) {
                // Inline code at the size of the text around it.
                QTextCursor at(&doc);
                at.setPosition(fragment.position());
                at.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
                QTextCharFormat code;
                code.setFontPointSize(9.5);
                at.mergeCharFormat(code);
                continue;
            }
            if (!fragment.charFormat().isImageFormat())
                continue;
            QTextImageFormat image = fragment.charFormat().toImageFormat();
            // Every image is forced to a kIconSize square, whatever its own proportions.
            image.setWidth(kIconSize);
            image.setHeight(kIconSize);
            QTextCursor at(&doc);
            at.setPosition(fragment.position());
            at.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            // Set rather than merged, so the fragment takes the image format with its new size.
            at.setCharFormat(image);
        }
    }
}

}  // namespace

ManualPdfWriter::Theme ManualPdfWriter::lightTheme()
{
    // Colours are given in Theme's field order: page, text, heading, muted.
    return {QColor::fromRgb(Shade::white), QColor::fromRgb(Shade::grey900), QColor::fromRgb(Shade::blue700),
            QColor::fromRgb(Shade::grey600)};
}

ManualPdfWriter::Theme ManualPdfWriter::darkTheme()
{
    return {QColor::fromRgb(Shade::midnight), QColor::fromRgb(Shade::blue50), QColor::fromRgb(Shade::skyBlue),
            QColor::fromRgb(Shade::mutedSteel)};
}

QString ManualPdfWriter::write(const QString& markdown, const QHash<QString, QImage>& images, const Theme& theme,
                               const QString& outputPath)
{
    QPdfWriter writer(outputPath);
    writer.setResolution(kResolution);
    // Zero page margins: the text margin comes from the root frame instead, so the background fill
    // reaches the paper's edge.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    writer.setTitle(QStringLiteral("Orbiqa User Manual"));
    writer.setCreator(QStringLiteral("Orbiqa"));
    // The page size in pixels at kResolution; for A4 at 96 dpi that is about 794 by 1123.
    const QSizeF page = writer.pageLayout().fullRectPixels(kResolution).size();

    QTextDocument doc;
    QFont font(QStringLiteral("Noto Sans"));
    font.setPointSizeF(10.5);
    doc.setDefaultFont(font);
    doc.setMarkdown(markdown);
    // After the import, which clears the document's resources.
    for (auto it = images.begin(); it != images.end(); ++it)
        doc.addResource(QTextDocument::ImageResource, QUrl(it.key()), it.value());
    style(doc, theme);
    // Fonts are measured against the PDF device, so the line breaks match what is painted.
    doc.documentLayout()->setPaintDevice(&writer);
    // Setting a page size turns on paging, which pageCount below relies on.
    doc.setPageSize(page);
    QTextFrameFormat frame = doc.rootFrame()->frameFormat();
    frame.setMargin(kMargin);
    doc.rootFrame()->setFrameFormat(frame);

    QPainter painter;
    if (!painter.begin(&writer))
        return QStringLiteral("cannot write ") + outputPath;
    // Pages are counted after the frame margin is set, because the margin changes how much fits on
    // each page.
    const int pages = doc.pageCount();
    QFont footerFont = font;
    footerFont.setPointSizeF(8.5);
    for (int i = 0; i < pages; ++i) {
        if (i > 0)
            writer.newPage();
        painter.fillRect(QRectF(QPointF(0, 0), page), theme.page);
        painter.save();
        // The document is one tall layout. Shifting it up by i page heights and clipping to that
        // band draws page i: for i = 1 on a 1123-px page, the band from y 1123 to 2246 lands at
        // the top.
        painter.translate(0, -i * page.height());
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = QRectF(0, i * page.height(), page.width(), page.height());
        // Text that has no colour of its own takes the palette's Text colour.
        context.palette.setColor(QPalette::Text, theme.text);
        painter.setClipRect(context.clip);
        doc.documentLayout()->draw(&painter, context);
        painter.restore();
        // The footer is drawn after restore, in page coordinates. Its band starts 0.7 margins
        // above the bottom edge and is 0.4 margins tall, which is 44.8 to 19.2 px above the edge
        // with kMargin at 64.
        painter.setFont(footerFont);
        painter.setPen(theme.muted);
        painter.drawText(QRectF(kMargin, page.height() - kMargin * 0.7, page.width() - 2 * kMargin, kMargin * 0.4),
                         Qt::AlignCenter, QStringLiteral("Orbiqa User Manual · page %1 of %2").arg(i + 1).arg(pages));
    }
    // Ending the painter finishes the file, so a failure here is reported apart from a failed
    // begin.
    if (!painter.end())
        return QStringLiteral("cannot finish ") + outputPath;
    return {};
}
