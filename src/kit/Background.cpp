/*
 * Holds one child in a margin-free layout and paints the window backdrop brush behind it. paint()
 * takes the brush maker as a function, so another widget can fill itself with a different backdrop
 * role.
 */
#include "kit/Background.h"

#include "kit/ThemeColors.h"

#include <QPainter>
#include <QVBoxLayout>

Background::Background(QWidget* child, QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
}

QPair<QColor, QColor> Background::gradientStops()
{
    return ThemeColors::windowGradient();
}

void Background::paint(QWidget* widget, QBrush (*backdrop)(const QRect& area))
{
    QPainter p(widget);
    p.fillRect(widget->rect(), backdrop(widget->rect()));
}

void Background::paintEvent(QPaintEvent*)
{
    paint(this, &ThemeColors::windowBackdrop);
}
