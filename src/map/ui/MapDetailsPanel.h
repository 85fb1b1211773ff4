#pragma once

#include "kit/KeptPicture.h"
#include "map/MapDetails.h"

#include <QMargins>
#include <QRect>
#include <QStringList>
#include <QWidget>

class FootprintAlertBanner;
class RunsLabel;
class QPainter;
class QVBoxLayout;

// The translucent details panel across the top of the map: the title, the
// lines MapDetails gives for the page's state and, under them, the pulsing
// footprint alert banner.
class MapDetailsPanel : public QWidget
{
    Q_OBJECT
public:
    explicit MapDetailsPanel(QWidget* parent = nullptr);

    // Rebuilds the lines when they changed (texts, scheme or language); the
    // banner's opacity follows the blink over 200 ms.
    void setState(const MapDetails::State& state);

    // The panel 5 pixels in from the left, top and right of `area` (the map),
    // as tall as its lines; kept there as the lines change.
    void placeIn(const QRect& area);

    // What the panel reads now: the title, then one text per line (the zoom
    // after a tab), without the banner.
    QStringList lineTexts() const;
    bool alertShown() const;
    QString alertText() const;
    // The opacity the banner is at or moving to.
    double alertTargetOpacity() const;

    static constexpr int edgeGap = 5;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    void _rebuildLines(const QList<MapDetails::Line>& lines, const QString& title);
    // The same lines with other texts into the labels already made.
    void _refillLines(const QList<MapDetails::Line>& lines);
    QWidget* _lineWidget(const MapDetails::Line& line);
    void _place();
    void _paintBackground(QPainter& painter) const;

    // Room around the box for its shadow (offset 4 down, blur 8).
    static const QMargins shadowRoom;

    QVBoxLayout* _linesLayout;
    QWidget* _lines;
    FootprintAlertBanner* _alert;
    QStringList _shownTexts;
    QString _shownShape;
    // The lines' labels in the order labelRuns gives them, the title's not
    // among them.
    QList<RunsLabel*> _labels;
    std::optional<QRect> _area;
    // The box and its shadow as last drawn.
    KeptPicture _background;
};
