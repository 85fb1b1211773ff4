/*
 * Draws a fixed-width gauge: a bold label centred over a rounded track, filled left to right by
 * the ApiHitCounter singleton's share and coloured by how close that share is to 1. The
 * constructor repaints the widget on each percentageChanged of that singleton. The first showEvent
 * starts one asynchronous read of the stored share and passes the result into the singleton.
 * paintEvent reads the singleton's current value on every paint, so the widget keeps no share of
 * its own.
 */
#include "n2yo/ui/ApiHitCounterBar.h"

#include "kit/FontConstants.h"
#include "kit/ThemeColors.h"
#include "n2yo/ApiHitCounter.h"

#include <QCoroTask>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace {

constexpr int labelGap = 4;
constexpr int leadingWidth = 70;
const QString label = QStringLiteral("API Hits");

}  // namespace

ApiHitCounterBar::ApiHitCounterBar(QWidget* parent) : QWidget(parent)
{
    setFixedWidth(leadingWidth);
    setAttribute(Qt::WA_TranslucentBackground);
    // qOverload<> picks the no-argument update() among QWidget's overloads; with this widget as
    // the context, the connection ends when the widget is destroyed.
    connect(&ApiHitCounter::instance(), &ApiHitCounter::percentageChanged, this,
            qOverload<>(&ApiHitCounterBar::update));
}

// Thresholds are checked from the top: 1.0 and above is red, 0.8 up to 1.0 is orange, anything
// lower is green. For example, 0.85 gives orange, and paintEvent's clamped 1.0 gives red.
QColor ApiHitCounterBar::fillColor(double share)
{
    if (share >= 1.0)
        return QColor::fromRgba(Shade::red500);
    if (share >= 0.8)
        return QColor::fromRgba(Shade::orange500);
    return QColor::fromRgba(Shade::green500);
}

QSize ApiHitCounterBar::sizeHint() const
{
    // Height is the label's line, the gap and the bar; with a 17-pixel line that is 17 + 4 + 12 =
    // 33.
    return {leadingWidth, QFontMetrics(labelFont()).height() + labelGap + barHeight};
}

void ApiHitCounterBar::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // std::exchange sets the flag and returns its old value, so only the first show loads; later
    // hide and show cycles do not.
    if (!std::exchange(_loaded, true))
        loadStoredShare();
}

void ApiHitCounterBar::loadStoredShare()
{
    // The coroutine holds a QPointer instead of this, so a widget destroyed during the await reads
    // as null below. The lambda is invoked at once and its task is not awaited.
    [](QPointer<ApiHitCounterBar> self) -> QCoro::Task<> {
        const double share = co_await ApiHitCounter::getHitPercentage();
        if (self && self->isVisible())
            ApiHitCounter::instance().setPercentage(share);
    }(this);
}

QFont ApiHitCounterBar::labelFont() const
{
    QFont font = FontConstants::globalFontStyle().font;
    font.setPixelSize(14);
    font.setBold(true);
    return font;
}

void ApiHitCounterBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    const QFont font = labelFont();
    const int textHeight = QFontMetrics(font).height();
    // Centres the label-plus-bar block vertically; a height of 40 with a 33-pixel block gives top
    // 3, by integer division.
    const int top = (height() - (textHeight + labelGap + barHeight)) / 2;
    painter.setFont(font);
    painter.setPen(ThemeColors::counterLabelColor());
    painter.drawText(QRect(0, top, width(), textHeight), Qt::AlignCenter, label);

    // Centres the bar horizontally: in the 70-pixel width a 50-pixel bar starts at x = 10.
    const QRectF bar((width() - barWidth) / 2.0, top + textHeight + labelGap, barWidth, barHeight);
    QPainterPath outline;
    outline.addRoundedRect(bar, barHeight / 2.0, barHeight / 2.0);
    painter.fillPath(outline, ThemeColors::counterTrackColor());

    // Clamping lets an over-limit share fill the whole track and a negative one fill nothing.
    const double share = std::clamp(ApiHitCounter::instance().percentage(), 0.0, 1.0);
    if (share > 0.0) {
        // Clipping to the rounded outline keeps the rectangular fill inside the rounded ends; a
        // share of 0.5 fills 25 of the 50 pixels.
        painter.setClipPath(outline);
        painter.fillRect(QRectF(bar.left(), bar.top(), bar.width() * share, bar.height()), fillColor(share));
    }
}
