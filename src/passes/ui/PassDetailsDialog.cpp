/*
 * Shows the details of one pass in a frameless modal dialog built from a PassDetailsModel. It
 * holds a header with the wrapped title and a close button, a one-pixel divider, a two-column grid
 * of labels and values, and a live-view button. Because the window is translucent and has no
 * frame, paintEvent draws the rounded, bordered panel itself. Text colours depend on the page
 * kind, and present creates a self-deleting instance and opens it.
 */
#include "passes/ui/PassDetailsDialog.h"

#include "kit/FontConstants.h"
#include "kit/GlyphIcon.h"
#include "kit/IconButton.h"
#include "kit/Navigator.h"
#include "kit/RoundedWindowShape.h"
#include "kit/Shades.h"
#include "kit/StyleSheet.h"
#include "kit/ThemeColors.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kBorder = 2;

QString styleOf(int pixelSize, QFont::Weight weight, const QColor& color)
{
    return StyleSheet::text(pixelSize, weight, color);
}

}  // namespace

// The four values fill Colors in order: title, label, value, divider. On the many-satellite page
// the labels are white and the values and divider are white at 70 % opacity. Other pages use the
// theme's card text, muted text and divider colours.
PassDetailsDialog::Colors PassDetailsDialog::colorsFor(PassPageKind kind)
{
    const QColor title = ThemeColors::cardText();
    if (kind == PassPageKind::ManySats) {
        const QColor whiteMuted = ThemeColors::withOpacity(Shade::white, 0.7);
        return {title, QColor::fromRgba(Shade::white), whiteMuted, whiteMuted};
    }
    return {title, ThemeColors::cardText(), ThemeColors::cardMutedText(), ThemeColors::passDetailsDivider()};
}

PassDetailsDialog::PassDetailsDialog(const PassRecord& record, int index, const PassPageContext& page, QWidget* parent)
    : QDialog(parent),
      _model(PassDetailsModel::from(record, index, page)),
      _close(new IconButton(u"close"_s, u"Close"_s)),
      _live(new QPushButton(u"Live pass view"_s))
{
    setModal(true);
    setWindowTitle(_model.title);
    // With no frame, a translucent background and a rounded shape, only the panel painted in
    // paintEvent is visible, and the corners stay see-through.
    setWindowFlag(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    RoundedWindowShape::apply(this, kRadius);
    setMinimumWidth(340);

    const Colors colors = colorsFor(page.kind());

    auto* title = new QLabel(_model.title);
    title->setObjectName(u"title"_s);
    title->setStyleSheet(styleOf(15, QFont::Bold, colors.title));
    title->setWordWrap(true);
    _close->setColor(colors.title);
    connect(_close, &QAbstractButton::clicked, this, &QDialog::reject);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->addWidget(title, 1);
    header->addWidget(_close, 0, Qt::AlignTop);

    auto* divider = new QFrame;
    divider->setFixedHeight(1);
    // HexArgb keeps the alpha of the divider colour, which is muted white on the many-satellite
    // page.
    divider->setStyleSheet(u"background: %1;"_s.arg(colors.divider.name(QColor::HexArgb)));

    auto* rows = new QGridLayout;
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setHorizontalSpacing(6);
    rows->setVerticalSpacing(7);
    // The label column has a minimum width of 93 and every label is fixed at that width, so all
    // values line up. Only the value column stretches.
    rows->setColumnMinimumWidth(0, kLabelWidth);
    rows->setColumnStretch(1, 1);
    for (int i = 0; i < _model.rows.size(); ++i) {
        const PassDetailsModel::Row& row = _model.rows.at(i);
        auto* label = new QLabel(row.label + u':');
        label->setFixedWidth(kLabelWidth);
        label->setStyleSheet(styleOf(13, QFont::Bold, colors.label));
        auto* value = new QLabel(row.value);
        value->setStyleSheet(styleOf(13, QFont::DemiBold, colors.value));
        // Values can be selected with the mouse, for copying times or frequencies.
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        rows->addWidget(label, i, 0);
        rows->addWidget(value, i, 1);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 14, 14, 18);
    layout->setSpacing(10);
    layout->addLayout(header);
    layout->addWidget(divider);
    layout->addLayout(rows);

    _live->setObjectName(u"live"_s);
    _live->setIcon(GlyphIcon::icon(u"settings_input_antenna"_s, QColor::fromRgb(Shade::white), 16));
    _live->setStyleSheet(
        StyleSheet::filledButton(FontConstants::globalFontStyle().withSize(13).withColor(QColor::fromRgb(Shade::white)),
                                 ThemeColors::primaryButtonColor(), 8, u"6px 14px"_s));
    // The display name is worked out once and captured by value. After accept() the lambda uses
    // only that captured name to open the live view, not the page or record references.
    connect(_live, &QPushButton::clicked, this, [this, name = page.displayName(record)] {
        accept();
        Navigator::instance().open(Navigator::Destination::LivePass, name);
    });
    layout->addWidget(_live, 0, Qt::AlignRight);
}

PassDetailsDialog* PassDetailsDialog::present(QWidget* parent, const PassRecord& record, int index,
                                              const PassPageContext& page)
{
    auto* dialog = new PassDetailsDialog(record, index, page, parent);
    // The dialog is deleted when it closes, so the returned pointer must not be used after that.
    // open() shows it as window-modal and returns at once.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

void PassDetailsDialog::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The rectangle is inset by half the border width because the pen is centred on the outline.
    // This keeps the whole 2-pixel border inside the widget.
    const QRectF panel = QRectF(rect()).adjusted(kBorder / 2.0, kBorder / 2.0, -kBorder / 2.0, -kBorder / 2.0);
    p.setBrush(ThemeColors::passDetailsBrush(panel));
    p.setPen(QPen(ThemeColors::passDetailsBorderColor(), kBorder));
    p.drawRoundedRect(panel, kRadius, kRadius);
}
