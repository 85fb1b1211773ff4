#pragma once

#include "map/MapDetails.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QStaticText>
#include <QWidget>

#include <optional>

// A piece of a line of the map's details panel: runs of text, each in its own
// size and weight, side by side on one baseline, optionally on a small rounded
// box. Its texts change at every refresh while tracking, so each run is laid
// out once per change (no rich text to parse), and the label asks for a new
// layout only when its size changes.
class RunsLabel : public QWidget
{
    Q_OBJECT
public:
    RunsLabel(const QList<MapDetails::Run>& runs, const QColor& color, std::optional<QColor> box,
              QWidget* parent = nullptr);

    void setRuns(const QList<MapDetails::Run>& runs);
    // The runs' texts one after the other.
    QString text() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    static constexpr int boxPaddingX = 4;
    static constexpr int boxPaddingY = 1;
    static constexpr double boxRadius = 3.0;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Laid {
        QStaticText text;
        QFont font;
        double ascent = 0.0;
        double descent = 0.0;
        double width = 0.0;
    };

    QColor _color;
    std::optional<QColor> _box;
    QList<MapDetails::Run> _runs;
    QList<Laid> _laid;
    double _ascent = 0.0;
    QSize _size;
};
