/*
 * Builds a help dialog on the gradient dialog. Each row becomes a glyph pixmap beside wrapping,
 * selectable plain text in the body, and a single button then accepts the dialog. The row texts
 * are also kept in order for rowTexts().
 */
#include "kit/InfoDialog.h"

#include "kit/ThemeColors.h"
#include "kit/GlyphIcon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr int kRowIconSize = 16;
constexpr int kRowTextSize = 11;
}  // namespace

InfoDialog::InfoDialog(const QString& glyph, const QString& title, const QList<Row>& rows, QWidget* parent)
    : GradientDialog(glyph, title, parent)
{
    bodyLayout()->setSpacing(8);
    for (const Row& row : rows) {
        auto* icon = new QLabel;
        icon->setPixmap(GlyphIcon::pixmap(row.glyph, ThemeColors::infoIconColor(), kRowIconSize));
        icon->setAlignment(Qt::AlignTop);
        auto* text = new QLabel(row.text);
        text->setWordWrap(true);
        text->setTextFormat(Qt::PlainText);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        text->setStyleSheet(labelStyleSheet(kRowTextSize));
        auto* line = new QHBoxLayout;
        line->setSpacing(8);
        // Top-aligned so the icon stays beside the first line when the text wraps; the text gets
        // stretch 1 and takes the remaining width.
        line->addWidget(icon, 0, Qt::AlignTop);
        line->addWidget(text, 1);
        bodyLayout()->addLayout(line);
        _rowTexts << row.text;
    }
    addButton(QStringLiteral("Got it"), Accepted);
}

InfoDialog* InfoDialog::present(QWidget* parent, const QString& glyph, const QString& title, const QList<Row>& rows)
{
    auto* dialog = new InfoDialog(glyph, title, rows, parent);
    // open() returns at once without blocking; the dialog deletes itself when closed, so the
    // returned pointer is good only until then.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}
