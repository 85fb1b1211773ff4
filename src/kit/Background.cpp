#include "kit/Background.h"

#include "core/GlobalData.h"

#include <QLinearGradient>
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
    if (isDarkMode)
        return {QColor::fromRgb(0xFF0A192F), QColor::fromRgb(0xFF142332)};
    return {QColor::fromRgb(0xFF2196F3), QColor::fromRgb(0xFFC4F1ED)};
}

void Background::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QLinearGradient g(rect().topLeft(), rect().bottomRight());
    const auto [start, end] = gradientStops();
    g.setColorAt(0, start);
    g.setColorAt(1, end);
    p.fillRect(rect(), g);
}
