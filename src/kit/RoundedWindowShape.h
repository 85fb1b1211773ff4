#pragma once

#include <QMargins>
#include <QObject>
#include <QRegion>

class QWidget;

// Frameless dialogs paint a rounded panel on a translucent window. Their
// transparent corners need a compositing manager; on an X11 desktop without
// one those pixels come out black. There the window is given an opaque shape
// instead: a mask of the panel's rounded rectangle, kept in step with the
// window's size. With a compositor the window is left alone.
class RoundedWindowShape : public QObject
{
    Q_OBJECT
public:
    // The panel is the window's rectangle less `margins` (room for a shadow).
    static void apply(QWidget* window, qreal radius, QMargins margins = {});
    // The same rule with the window system's answer given.
    static void apply(QWidget* window, qreal radius, QMargins margins, bool composited);

    // False only on X11 when no compositing manager owns the _NET_WM_CM_S<n>
    // selection; every other platform composites translucent windows.
    static bool windowSystemComposites();

    static QRegion shape(const QSize& size, qreal radius, QMargins margins);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    RoundedWindowShape(QWidget* window, qreal radius, QMargins margins);

    qreal _radius;
    QMargins _margins;
};
