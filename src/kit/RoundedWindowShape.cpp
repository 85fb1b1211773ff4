/*
 * Gives a frameless window an opaque rounded mask when no compositor can show its transparent
 * corners. apply() asks the window system, or takes the caller's answer. Without compositing it
 * installs a filter object on the window, sets the mask at once and sets it again on every resize.
 * The X11 check looks for an owner of the compositing-manager selection of the display's screen.
 */
#include "kit/RoundedWindowShape.h"

#include <QBitmap>
#include <QEvent>
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <QPainter>
#include <QWidget>

#include <xcb/xcb.h>

#include <memory>

namespace {

// The selection a compositing manager owns on X11 screen `screen`.
bool compositorOwnsSelection(xcb_connection_t* connection, int screen)
{
    // The selection's atom is looked up by name; a failed reply counts as no compositor.
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(screen);
    const xcb_intern_atom_cookie_t atomCookie = xcb_intern_atom(connection, 0, uint16_t(name.size()), name.constData());
    // XCB replies are allocated with malloc, so they are released with free.
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> atom(
        xcb_intern_atom_reply(connection, atomCookie, nullptr), &free);
    if (!atom)
        return false;
    const std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&free)> owner(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom), nullptr), &free);
    return owner && owner->owner != XCB_NONE;
}

// The screen number of the X display the application is connected to: the
// digits after the dot of ":0.1", 0 when none are given.
int displayScreen()
{
    const QByteArray display = qgetenv("DISPLAY");
    const qsizetype colon = display.lastIndexOf(':');
    // The search starts at the last colon: ":0.1" gives 1, and "host:1" has no dot after the colon
    // and gives 0.
    const qsizetype dot = display.indexOf('.', colon < 0 ? 0 : colon);
    return dot < 0 ? 0 : display.mid(dot + 1).toInt();
}

}  // namespace

RoundedWindowShape::RoundedWindowShape(QWidget* window, qreal radius, QMargins margins)
    : QObject(window),
      _radius(radius),
      _margins(margins)
{}

void RoundedWindowShape::apply(QWidget* window, qreal radius, QMargins margins)
{
    apply(window, radius, margins, windowSystemComposites());
}

void RoundedWindowShape::apply(QWidget* window, qreal radius, QMargins margins, bool composited)
{
    if (composited)
        return;
    // Parented to the window, the filter is deleted with it.
    window->installEventFilter(new RoundedWindowShape(window, radius, margins));
    window->setMask(shape(window->size(), radius, margins));
}

bool RoundedWindowShape::windowSystemComposites()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return true;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return true;
    return compositorOwnsSelection(x11->connection(), displayScreen());
}

QRegion RoundedWindowShape::shape(const QSize& size, qreal radius, QMargins margins)
{
    // Drawn without antialiasing: a pixel belongs to the shape when its centre
    // lies inside the rounded rectangle.
    QBitmap picture(size);
    picture.fill(Qt::color0);
    QPainter p(&picture);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::color1);
    // The margins cut away the shadow's room: a 400×300 window with 10-pixel margins keeps a
    // 380×280 rounded rectangle at (10, 10).
    p.drawRoundedRect(QRectF(QRect(QPoint(0, 0), size).marginsRemoved(margins)), radius, radius);
    p.end();
    return QRegion(picture);
}

bool RoundedWindowShape::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize) {
        auto* window = static_cast<QWidget*>(watched);
        window->setMask(shape(window->size(), _radius, _margins));
    }
    // Passes the event on, so setting the mask never stops the resize.
    return QObject::eventFilter(watched, event);
}
