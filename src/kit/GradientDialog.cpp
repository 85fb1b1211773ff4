/*
 * Builds a frameless, translucent modal dialog in three stacked parts: a header of icon and
 * wrapping title, a body layout that subclasses fill, and a button row whose leading stretch
 * pushes buttons to the right. Each added button closes the dialog with its own result code
 * through done(). paintEvent draws the rounded gradient and border that the translucent window
 * shows.
 */
#include "kit/GradientDialog.h"

#include "kit/FontConstants.h"
#include "kit/GlyphIcon.h"
#include "kit/RoundedWindowShape.h"
#include "kit/StyleSheet.h"
#include "kit/ThemeColors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kFrameWidth = 2;
}  // namespace

GradientDialog::GradientDialog(const QString& glyph, const QString& title, QWidget* parent)
    : QDialog(parent),
      _header(new QWidget),
      _title(new QLabel(title)),
      _body(new QVBoxLayout),
      _buttons(new QHBoxLayout)
{
    setModal(true);
    setWindowTitle(title);
    setWindowFlag(Qt::FramelessWindowHint);
    // The translucent background keeps the corners outside the rounded path see-through, since
    // paintEvent fills only inside it.
    setAttribute(Qt::WA_TranslucentBackground);
    RoundedWindowShape::apply(this, kRadius);
    setMinimumWidth(360);
    setMaximumWidth(520);

    auto* icon = new QLabel;
    icon->setPixmap(GlyphIcon::pixmap(glyph, ThemeColors::infoIconColor(), 24));
    _title->setStyleSheet(labelStyleSheet(16, true));
    _title->setWordWrap(true);
    auto* header = new QHBoxLayout(_header);
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(10);
    header->addWidget(icon);
    header->addWidget(_title, 1);

    _buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 16);
    layout->setSpacing(12);
    layout->addWidget(_header);
    layout->addLayout(_body);
    layout->addLayout(_buttons);
}

void GradientDialog::hideHeader()
{
    _header->hide();
}

QString GradientDialog::title() const
{
    return _title->text();
}

QPushButton* GradientDialog::addButton(const QString& text, int result)
{
    auto* button = new QPushButton(text);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(StyleSheet::filledButton(FontConstants::globalFontStyle().withSize(13),
                                                   ThemeColors::dialogButtonColor(), 8, QStringLiteral("6px 16px")));
    // done() sets the result, hides the dialog and emits finished with this value, which is what
    // ConfirmDialog::choose awaits.
    connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
    _buttons->addWidget(button);
    return button;
}

QPushButton* GradientDialog::button(const QString& text) const
{
    // Searches every descendant push button, so the first one found with exactly that text is
    // returned, and nullptr when none matches.
    for (auto* b : findChildren<QPushButton*>()) {
        if (b->text() == text)
            return b;
    }
    return nullptr;
}

QString GradientDialog::labelStyleSheet(int pixelSize, bool bold)
{
    // Dialog texts sit on the gradient: white on the dark one, near-black on
    // the light one (whose lower half is pale).
    return StyleSheet::text(pixelSize, bold ? QFont::Bold : QFont::Normal, ThemeColors::textPrimary());
}

void GradientDialog::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by half the frame width, so the 2-pixel border drawn centred on the path stays inside
    // the widget.
    const QRectF frame =
        QRectF(rect()).adjusted(kFrameWidth / 2.0, kFrameWidth / 2.0, -kFrameWidth / 2.0, -kFrameWidth / 2.0);
    QPainterPath path;
    path.addRoundedRect(frame, kRadius, kRadius);
    QLinearGradient gradient(frame.topLeft(), frame.bottomRight());
    const QList<QColor> stops = ThemeColors::dialogGradient();
    // value() gives an invalid colour for a missing stop, so a short list never indexes out of
    // range.
    gradient.setColorAt(0, stops.value(0));
    gradient.setColorAt(1, stops.value(1));
    p.fillPath(path, gradient);
    p.setPen(QPen(ThemeColors::dialogBorderColor(), kFrameWidth));
    p.drawPath(path);
}
