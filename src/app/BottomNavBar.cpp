/*
 * Draws one tile per item across the bar's width and turns clicks and arrow keys into tapped
 * signals. The bar never changes its own selection: the owner connects tapped and calls
 * setCurrentIndex back, which stores the index, refreshes the accessible description and repaints.
 * Labels and colours are read at paint time from the global language flag and ThemeColors, so
 * rebuild only has to re-describe and repaint.
 */
#include "app/BottomNavBar.h"

#include "core/GlobalData.h"
#include "kit/FontConstants.h"
#include "kit/GlyphIcon.h"
#include "kit/Shades.h"
#include "kit/ThemeColors.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
// Circle diameter: it spans y 6 to 36, just above the label box that starts at 38.
constexpr int kCircle = 30;
constexpr int kGlyphSize = 20;
}

// The fixed height of 62 matches the height in sizeHint.
BottomNavBar::BottomNavBar(QList<Item> items, QWidget* parent) : QWidget(parent), _items(std::move(items))
{
    setFixedHeight(62);
    setCursor(Qt::PointingHandCursor);
    // One stop of the Tab chain; the arrow keys then walk the tabs.
    setFocusPolicy(Qt::StrongFocus);
    _describe();
}

void BottomNavBar::rebuild()
{
    _describe();
    update();
}

void BottomNavBar::_describe()
{
    // A screen reader says the bar and the tab it is on.
    setAccessibleName(QStringLiteral("Tabs"));
    // label(_current) uses QList::at, so the item list must not be empty; the constructor already
    // calls this with index 0.
    setAccessibleDescription(label(_current));
}

// No range check here and no signal, so setting the index from a tapped handler cannot loop back
// into tapped.
void BottomNavBar::setCurrentIndex(int index)
{
    _current = index;
    _describe();
    update();
}

QString BottomNavBar::label(int index) const
{
    // Reads the process-wide language flag, so a language change shows up only after rebuild or a
    // repaint.
    return isEnglish ? _items.at(index).english : _items.at(index).arabic;
}

QRect BottomNavBar::itemRect(int index) const
{
    const int n = count();
    // Integer edges make the tiles cover the whole width with no gaps, their widths differing by
    // at most one: width 400 with 6 items gives edges 0, 66, 133, 200, 266, 333, 400. A bar with
    // no items would divide by zero.
    const int left = width() * index / n;
    const int right = width() * (index + 1) / n;
    return QRect(left, 0, right - left, height());
}

QSize BottomNavBar::sizeHint() const
{
    // 90 pixels per item; six items give 540 by 62.
    return {count() * 90, 62};
}

// The colours are fetched on every call, so they follow the current theme.
QColor BottomNavBar::circleColor()
{
    return ThemeColors::navCircleColor();
}

QColor BottomNavBar::selectedColor()
{
    return ThemeColors::navSelectedColor();
}

QColor BottomNavBar::unselectedColor()
{
    return ThemeColors::navUnselectedColor();
}

void BottomNavBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.fillRect(rect(), ThemeColors::bottomNavBarColor());

    for (int i = 0; i < count(); ++i) {
        const QRect r = itemRect(i);
        // Each circle is centred in its tile, 6 pixels below the top.
        const QRectF circle(r.center().x() - kCircle / 2.0, 6, kCircle, kCircle);
        p.setPen(Qt::NoPen);
        p.setBrush(circleColor());
        p.drawEllipse(circle);
        GlyphIcon::paint(p, circle, _items.at(i).glyph, QColor::fromRgb(Shade::white), kGlyphSize,
                         _items.at(i).outlined ? GlyphIcon::Style::Outlined : GlyphIcon::Style::Filled);

        const bool selected = i == _current;
        // The focus ring is drawn 3 pixels outside the selected circle, and only while the bar
        // holds keyboard focus.
        if (selected && hasFocus()) {
            p.setPen(QPen(selectedColor(), 2));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(circle.adjusted(-3, -3, 3, 3));
        }
        QFont labelFont = FontConstants::globalFontStyle().font;
        // Selected label at 10 px and bold, the others at 7 px.
        labelFont.setPixelSize(selected ? 10 : 7);
        labelFont.setWeight(selected ? QFont::Bold : QFont::Normal);
        p.setFont(labelFont);
        p.setPen(selected ? selectedColor() : unselectedColor());
        p.drawText(QRect(r.left(), 38, r.width(), 20), Qt::AlignHCenter | Qt::AlignTop, label(i));
    }
}

void BottomNavBar::mouseReleaseEvent(QMouseEvent* event)
{
    for (int i = 0; i < count(); ++i) {
        // Only the first tile containing the release point counts. A release outside every tile
        // emits nothing.
        if (itemRect(i).contains(event->position().toPoint())) {
            Q_EMIT tapped(i);
            return;
        }
    }
}

void BottomNavBar::keyPressEvent(QKeyEvent* event)
{
    // Left and right as drawn: mirrored when the window lays out right to left.
    const int forward = layoutDirection() == Qt::RightToLeft ? -1 : 1;
    // Example: right to left with _current 2, Key_Right gives 1; Home always gives 0 and End gives
    // count() - 1.
    int next = _current;
    switch (event->key()) {
    case Qt::Key_Right: next = _current + forward; break;
    case Qt::Key_Left: next = _current - forward; break;
    case Qt::Key_Home: next = 0; break;
    case Qt::Key_End: next = count() - 1; break;
    default: QWidget::keyPressEvent(event); return;
    }
    // Moving past either end or onto the current tab emits nothing, but the key is still not
    // passed on to QWidget.
    if (next >= 0 && next < count() && next != _current)
        Q_EMIT tapped(next);
}
