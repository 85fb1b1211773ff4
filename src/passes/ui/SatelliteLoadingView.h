#pragma once

#include <QTimer>
#include <QWidget>

// What a pass page shows while it waits for the service: a small satellite
// circling a globe, drawn here rather than taken from an animation file. It
// animates only while shown.
class SatelliteLoadingView : public QWidget
{
    Q_OBJECT
public:
    explicit SatelliteLoadingView(QWidget* parent = nullptr);

    static constexpr int kHeight = 150;
    // One lap of the orbit.
    static constexpr int kPeriodMs = 3000;

    bool isAnimating() const { return _timer.isActive(); }
    // 0 … 1 along the orbit; tests and pictures set it to a fixed point.
    void setPhase(double phase);
    double phase() const { return _phase; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void _paintSatellite(QPainter& p, QPointF centre, double angleDegrees) const;

    QTimer _timer;
    double _phase = 0.0;
};
