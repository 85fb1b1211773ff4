#pragma once

#include "kit/KeptPicture.h"

#include <QTimeLine>
#include <QWidget>

// The green banner that warns of a satellite footprint reaching the
// operator. It pulses: each change of the blink fades it to full or faint
// opacity over 200 ms.
class FootprintAlertBanner : public QWidget
{
    Q_OBJECT
public:
    explicit FootprintAlertBanner(QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const { return _text; }

    // Fades towards the blink's opacity; a hidden banner takes it at once.
    void setBlink(bool on);
    double opacity() const { return _opacity; }
    void setOpacity(double opacity);
    double targetOpacity() const { return _target; }

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRectF _textRect(const QRectF& box) const;
    QFont _font() const;
    void _paintBanner(QPainter& painter) const;

    QString _text;
    // The banner at full opacity.
    KeptPicture _picture;
    double _opacity = 1.0;
    double _target = 1.0;
    // 25 steps a second are smooth for a fade this short, and each step
    // repaints the map beneath the translucent panel.
    static constexpr int fadeStepMs = 40;
    QTimeLine _fade;
    double _fadeFrom = 1.0;
};
