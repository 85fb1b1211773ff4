/*
 * Shows runs of text side by side on one baseline, each run laid out once when its text or style
 * changes. setRuns matches new runs to old ones by index: an identical run keeps its laid-out
 * text, a run with only new text keeps its font and metrics, any other run gets a font built from
 * its size and weight. The summed widths and the largest ascent and descent give the label's size,
 * and paintEvent draws from these cached results alone.
 */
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
    // A different count marks a change even when every run both lists share matches.
    bool changed = runs.size() != _runs.size();
    QList<Laid> laidOut;
    laidOut.reserve(runs.size());
    for (qsizetype i = 0; i < runs.size(); ++i) {
        const MapDetails::Run& run = runs[i];
        // Runs are compared by position, so a run inserted in the middle restyles every run after
        // it.
        const bool sameStyle = i < _runs.size() && run.pixelSize == _runs[i].pixelSize && run.weight == _runs[i].weight;
        if (sameStyle && run.text == _runs[i].text) {
            laidOut.append(_laid[i]);
            continue;
        }
        changed = true;
        // Only a run's new text is laid out again; its font stays.
        Laid laid;
        if (sameStyle) {
            laid = _laid[i];
        } else {
            laid.font = FontConstants::globalFontStyle().withSize(run.pixelSize).font;
            laid.font.setWeight(QFont::Weight(run.weight));
            const QFontMetricsF metrics(laid.font);
            laid.ascent = metrics.ascent();
            laid.descent = metrics.descent();
        }
        laid.text.setText(run.text);
        laid.text.setTextFormat(Qt::PlainText);
        // Preparing with the identity transform lays the text out here, not at every paint.
        laid.text.prepare(QTransform(), laid.font);
        laid.width = QFontMetricsF(laid.font).horizontalAdvance(run.text);
        laidOut.append(laid);
    }
    // Identical runs cost no geometry or repaint work.
    if (!changed)
        return;
    _runs = runs;
    _laid = laidOut;
    double width = 0.0;
    double ascent = 0.0;
    double descent = 0.0;
    for (const Laid& laid : std::as_const(_laid)) {
        width += laid.width;
        ascent = std::max(ascent, laid.ascent);
        descent = std::max(descent, laid.descent);
    }
    _ascent = ascent;
    const int padX = _box ? boxPaddingX : 0;
    const int padY = _box ? boxPaddingY : 0;
    // Example: runs 40.2 and 20.5 wide, ascent 12.3, descent 3.1, on a box: ceil(60.7) + 8 = 69 by
    // ceil(15.4) + 2 = 18.
    const QSize size(int(std::ceil(width)) + 2 * padX, int(std::ceil(ascent + descent)) + 2 * padY);
    // The layout is asked again only when the size differs, not for every new text.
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
    // Centres the content when the widget is given more height than it asked for.
    const double top = (height() - _size.height()) / 2.0 + (_box ? boxPaddingY : 0);
    double x = _box ? boxPaddingX : 0;
    for (const Laid& laid : _laid) {
        painter.setFont(laid.font);
        // Each run is lowered by the tallest ascent minus its own, so every baseline lands at top
        // + _ascent.
        painter.drawStaticText(QPointF(x, top + _ascent - laid.ascent), laid.text);
        x += laid.width;
    }
}
