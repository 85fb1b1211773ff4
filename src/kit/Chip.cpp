/*
 * Either styles a plain-text QLabel with one style sheet built from the text style, background,
 * radius and padding, or, through paint(), draws a rounded fill and centred text with a painter
 * and no widget. paint() uses whatever font the painter already has.
 */
#include "kit/Chip.h"

#include <QPainter>

Chip::Chip(const QString& text, const TextStyle& style, const QString& background, int radius, const QString& padding,
           QWidget* parent)
    : QLabel(text, parent)
{
    setTextFormat(Qt::PlainText);
    setStyleSheet(QStringLiteral("QLabel { %1 background: %2; border-radius: %3px; padding: %4; }")
                      .arg(style.styleSheet(), background, QString::number(radius), padding));
}

void Chip::paint(QPainter& painter, const QRect& area, const QString& text, const QColor& background,
                 const QColor& foreground, qreal radius)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(background);
    painter.drawRoundedRect(QRectF(area), radius, radius);
    painter.setPen(foreground);
    painter.drawText(area, Qt::AlignCenter, text);
}
