#include "map/ui/RunsLabel.h"

#include "kit/FontConstants.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

RunsLabel::RunsLabel(const QList<MapDetails::Run>& runs, const QColor& color, std::optional<QColor> box,
                     QWidget* parent)
    : QWidget(parent),
      _color(color),
      _box(box)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setRuns(runs);
}

void RunsLabel::setRuns(const QList<MapDetails::Run>& runs)
{
    bool same = runs.size() == _runs.size();
    for (qsizetype i = 0; same && i < runs.size(); ++i) {
        same = runs[i].text == _runs[i].text && runs[i].pixelSize == _runs[i].pixelSize &&
               runs[i].weight == _runs[i].weight;
    }
    if (same)
        return;
    _runs = runs;
    _laid.clear();
    double width = 0.0;
    double ascent = 0.0;
    double descent = 0.0;
    for (const MapDetails::Run& run : runs) {
        Laid laid;
        laid.font = FontConstants::globalFontStyle().withSize(run.pixelSize).font;
        laid.font.setWeight(QFont::Weight(run.weight));
        const QFontMetricsF metrics(laid.font);
        laid.text.setText(run.text);
        laid.text.setTextFormat(Qt::PlainText);
        laid.text.prepare(QTransform(), laid.font);
        laid.ascent = metrics.ascent();
        laid.width = metrics.horizontalAdvance(run.text);
        width += laid.width;
        ascent = std::max(ascent, metrics.ascent());
        descent = std::max(descent, metrics.descent());
        _laid.append(laid);
    }
    _ascent = ascent;
    const int padX = _box ? boxPaddingX : 0;
    const int padY = _box ? boxPaddingY : 0;
    const QSize size(int(std::ceil(width)) + 2 * padX, int(std::ceil(ascent + descent)) + 2 * padY);
    if (size != _size) {
        _size = size;
        updateGeometry();
    }
    update();
}

QString RunsLabel::text() const
{
    QString text;
    for (const MapDetails::Run& run : _runs)
        text += run.text;
    return text;
}

QSize RunsLabel::sizeHint() const
{
    return _size;
}

void RunsLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (_box) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(*_box);
        painter.drawRoundedRect(QRectF(rect()), boxRadius, boxRadius);
    }
    painter.setPen(_color);
    const double top = (height() - _size.height()) / 2.0 + (_box ? boxPaddingY : 0);
    double x = _box ? boxPaddingX : 0;
    for (const Laid& laid : _laid) {
        painter.setFont(laid.font);
        painter.drawStaticText(QPointF(x, top + _ascent - laid.ascent), laid.text);
        x += laid.width;
    }
}
