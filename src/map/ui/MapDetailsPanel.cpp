#include "map/ui/MapDetailsPanel.h"

#include "core/GlobalData.h"
#include "kit/MapDetailsColors.h"
#include "kit/ThemeColors.h"
#include "map/ui/FootprintAlertBanner.h"
#include "map/ui/RunsLabel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

constexpr double boxRadius = 8.0;

// One label's share of a line: runs of one kind go in one label, a boxed
// stretch gets its own (drawn on the small rounded box), and the trailing
// runs theirs at the far right.
struct LabelRuns {
    QList<MapDetails::Run> runs;
    bool boxed = false;
    bool trailing = false;
};

QList<LabelRuns> labelRuns(const MapDetails::Line& line)
{
    QList<LabelRuns> parts;
    for (const MapDetails::Run& run : line.runs) {
        if (parts.isEmpty() || parts.last().boxed != run.boxed)
            parts.append(LabelRuns{{}, run.boxed, false});
        parts.last().runs.append(run);
    }
    if (!line.trailing.isEmpty())
        parts.append(LabelRuns{line.trailing, false, true});
    return parts;
}

// What the lines' widgets are made of apart from their texts: while it stays,
// the labels only take new texts. The values of a tracked satellite change at
// every refresh; making their widgets and style sheets anew each time was
// most of the map's processor time while tracking.
QString shapeOf(const QString& title, const QList<MapDetails::Line>& lines)
{
    QString shape = title;
    for (const MapDetails::Line& line : lines) {
        shape += u'|' + QString::number(static_cast<int>(line.kind));
        for (const LabelRuns& part : labelRuns(line)) {
            shape += part.boxed ? u'b' : (part.trailing ? u't' : u'r');
            for (const MapDetails::Run& run : part.runs)
                shape += QString::number(run.pixelSize) + u'/' + QString::number(run.weight) + u',';
        }
    }
    return shape + (ThemeColors::darkScheme() ? u'D' : u'L');
}

}  // namespace

const QMargins MapDetailsPanel::shadowRoom{8, 4, 8, 12};

MapDetailsPanel::MapDetailsPanel(QWidget* parent)
    : QWidget(parent),
      _linesLayout(new QVBoxLayout),
      _lines(new QWidget),
      _alert(new FootprintAlertBanner)
{
    setAttribute(Qt::WA_TranslucentBackground);
    _lines->setLayout(_linesLayout);
    _linesLayout->setContentsMargins(0, 0, 0, 0);
    _linesLayout->setSpacing(1);

    _alert->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(shadowRoom + QMargins(6, 3, 6, 3));
    layout->setSpacing(0);
    layout->addWidget(_lines);
    layout->addWidget(_alert);
}

void MapDetailsPanel::setState(const MapDetails::State& state)
{
    const QList<MapDetails::Line> lines = MapDetails::lines(state);
    const QString title = MapDetails::title(isEnglish);
    QStringList texts{title};
    for (const MapDetails::Line& line : lines)
        texts.append(line.plainText());
    // The colours are picked when the lines are made, so a switch of scheme
    // makes them again even when every text stayed.
    const QString shape = shapeOf(title, lines);
    bool reshaped = shape != _shownShape;
    if (reshaped) {
        _rebuildLines(lines, title);
        _shownShape = shape;
    } else if (texts != _shownTexts) {
        _refillLines(lines);
    }
    _shownTexts = texts;

    const bool alert = MapDetails::showsAlert(state);
    if (alert) {
        _alert->setText(MapDetails::alertText(state));
        _alert->setBlink(state.passAlertBlink);
    }
    if (alert != _alert->isVisibleTo(this)) {
        _alert->setVisible(alert);
        reshaped = true;
    }
    // A line or the banner that changed size asks for a new layout, which
    // places the panel again (event()); new texts of the same size need not.
    if (reshaped)
        _place();
}

void MapDetailsPanel::_rebuildLines(const QList<MapDetails::Line>& lines, const QString& title)
{
    while (QLayoutItem* item = _linesLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    _labels.clear();
    auto* heading =
        new RunsLabel({{title, 12, 700}}, MapDetailsColors::lineColor(MapDetailsColors::Line::Title), std::nullopt);
    _linesLayout->addWidget(heading);
    for (const MapDetails::Line& line : lines)
        _linesLayout->addWidget(_lineWidget(line));
}

void MapDetailsPanel::_refillLines(const QList<MapDetails::Line>& lines)
{
    qsizetype next = 0;
    for (const MapDetails::Line& line : lines) {
        for (const LabelRuns& part : labelRuns(line))
            _labels.at(next++)->setRuns(part.runs);
    }
}

QWidget* MapDetailsPanel::_lineWidget(const MapDetails::Line& line)
{
    const QColor color = MapDetailsColors::lineColor(line.kind);
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const LabelRuns& part : labelRuns(line)) {
        if (part.trailing)
            layout->addStretch(1);
        auto* label = new RunsLabel(part.runs, color,
                                    part.boxed ? std::optional(MapDetailsColors::elevationBoxFill()) : std::nullopt);
        layout->addWidget(label, 0, Qt::AlignVCenter);
        _labels.append(label);
    }
    if (line.trailing.isEmpty())
        layout->addStretch(1);
    return row;
}

void MapDetailsPanel::placeIn(const QRect& area)
{
    _area = area;
    _place();
}

void MapDetailsPanel::_place()
{
    if (!_area)
        return;
    const int width = _area->width() - 2 * edgeGap + shadowRoom.left() + shadowRoom.right();
    const int height = layout()->hasHeightForWidth() ? layout()->heightForWidth(width) : sizeHint().height();
    setGeometry(_area->left() + edgeGap - shadowRoom.left(), _area->top() + edgeGap - shadowRoom.top(), width, height);
}

bool MapDetailsPanel::event(QEvent* event)
{
    // New lines take their room once they are shown, after setState: the
    // panel grows or shrinks with them.
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::LayoutRequest)
        _place();
    return handled;
}

QStringList MapDetailsPanel::lineTexts() const
{
    return _shownTexts;
}

bool MapDetailsPanel::alertShown() const
{
    return _alert->isVisibleTo(this);
}

QString MapDetailsPanel::alertText() const
{
    return _alert->text();
}

double MapDetailsPanel::alertTargetOpacity() const
{
    return _alert->targetOpacity();
}

void MapDetailsPanel::paintEvent(QPaintEvent*)
{
    // The box and its shadow change only with the panel's size and scheme,
    // while the lines and the banner over them repaint at every refresh and
    // pulse.
    const QImage& background = _background.at(size(), devicePixelRatioF(),
                                              ThemeColors::darkScheme() ? QStringLiteral("D") : QStringLiteral("L"),
                                              [this](QPainter& painter) { _paintBackground(painter); });
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), background);
}

void MapDetailsPanel::_paintBackground(QPainter& painter) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).marginsRemoved(QMarginsF(shadowRoom)).adjusted(0.25, 0.25, -0.25, -0.25);
    // The shadow (offset 4 down, blur 8) as widening rounded layers fading
    // out, kept off the translucent box itself.
    QPainterPath outside;
    outside.addRect(rect());
    QPainterPath inner;
    inner.addRoundedRect(box, boxRadius, boxRadius);
    painter.setClipPath(outside.subtracted(inner));
    QColor shadow = MapDetailsColors::panelShadow();
    const double shadowAlpha = shadow.alphaF();
    painter.setPen(Qt::NoPen);
    for (int spread = 8; spread >= 0; spread -= 2) {
        shadow.setAlphaF(shadowAlpha * 0.18 * (1.0 - spread / 10.0));
        painter.setBrush(shadow);
        painter.drawRoundedRect(box.translated(0, 4).adjusted(-spread / 2.0, -spread / 2.0, spread / 2.0, spread / 2.0),
                                boxRadius + spread / 2.0, boxRadius + spread / 2.0);
    }
    painter.setClipping(false);
    painter.setBrush(MapDetailsColors::panelFill());
    painter.setPen(QPen(MapDetailsColors::panelBorder(), 0.5));
    painter.drawRoundedRect(box, boxRadius, boxRadius);
}
