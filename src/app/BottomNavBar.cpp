#include "app/BottomNavBar.h"

#include "core/GlobalData.h"
#include "kit/FontConstants.h"
#include "kit/Shades.h"
#include "kit/ThemeColors.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int kCircle = 30;
}

BottomNavBar::BottomNavBar(QList<Item> items, QWidget* parent) : QWidget(parent), _items(std::move(items))
{
    setFixedHeight(62);
    setCursor(Qt::PointingHandCursor);
}

void BottomNavBar::setCurrentIndex(int index)
{
    _current = index;
    update();
}

QString BottomNavBar::label(int index) const
{
    return isEnglish ? _items.at(index).english : _items.at(index).arabic;
}

QRect BottomNavBar::itemRect(int index) const
{
    const int n = count();
    const int left = width() * index / n;
    const int right = width() * (index + 1) / n;
    return QRect(left, 0, right - left, height());
}

QSize BottomNavBar::sizeHint() const
{
    return {count() * 90, 62};
}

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

void BottomNavBar::drawGlyph(QPainter& p, const QRectF& circle, const Item& item, const QFont& font)
{
    p.setFont(font);
    p.setPen(QColor::fromRgb(Shade::white));
    if (!item.outlined) {
        p.drawText(circle, Qt::AlignCenter, item.glyph);
        return;
    }
    QPainterPath path;
    const QFontMetricsF metrics(font);
    const QRectF bounds = metrics.boundingRect(item.glyph);
    path.addText(circle.center().x() - bounds.width() / 2, circle.center().y() + metrics.ascent() / 2 - 1, font,
                 item.glyph);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor::fromRgb(Shade::white), 1.1));
    p.drawPath(path);
}

void BottomNavBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.fillRect(rect(), ThemeColors::bottomNavBarColor());

    QFont glyphFont(FontConstants::iconFontFamily());
    glyphFont.setPixelSize(20);
    for (int i = 0; i < count(); ++i) {
        const QRect r = itemRect(i);
        const QRectF circle(r.center().x() - kCircle / 2.0, 6, kCircle, kCircle);
        p.setPen(Qt::NoPen);
        p.setBrush(circleColor());
        p.drawEllipse(circle);
        drawGlyph(p, circle, _items.at(i), glyphFont);

        const bool selected = i == _current;
        QFont labelFont = FontConstants::globalFontStyle().font;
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
        if (itemRect(i).contains(event->position().toPoint())) {
            Q_EMIT tapped(i);
            return;
        }
    }
}
