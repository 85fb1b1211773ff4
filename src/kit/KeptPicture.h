#pragma once

#include <QImage>
#include <QString>

#include <functional>

class QPainter;

// A widget's drawing kept as a picture while its size, pixel ratio and look
// stay the same, for parts that repaint often (a pulsing banner, a panel
// under changing lines) but change rarely.
class KeptPicture
{
public:
    // The picture for a widget of `size` at `ratio` showing `look`, drawn
    // anew with `paint` on a transparent picture when any of them changed.
    const QImage& at(QSize size, qreal ratio, const QString& look, const std::function<void(QPainter&)>& paint);

private:
    QImage _image;
    QString _look;
};
