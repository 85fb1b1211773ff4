/*
 * Paints a row of monthly bars, one equal column per bar, both from the widget's paintEvent and
 * onto any other painter through the static paint. Each column stacks, from the bottom up, the
 * month's name, a small gap, the bar at its given height, and the count when the bar shows one.
 * The widget keeps the bars it was given and schedules a repaint whenever they are replaced.
 */
#include "qso/ui/QsoMonthlyChartView.h"

#include "kit/FontConstants.h"
#include "kit/StatisticsColors.h"
#include "kit/ThemeColors.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

// Pixels between columns, between a bar and its name, and the bars' corner radius.
constexpr qreal kPadding = 1.0;
constexpr qreal kNameGap = 1.0;
constexpr qreal kBarRadius = 2.0;

QString monthName(int month)
{
    static const char* const names[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Months run 1 to 12; the offset and modulo turn month 0 into Dec and 13 into Jan.
    return QString::fromLatin1(names[(month - 1 + 12) % 12]);
}

QFont chartFont(int pixelSize, QFont::Weight weight)
{
    QFont font = FontConstants::globalFontStyle().font;
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

// A bar with its top corners rounded.
QPainterPath barPath(const QRectF& bar)
{
    // The radius is capped at half the bar's height so the two curves fit a short bar; a bar 3
    // high gets 1.5.
    const qreal r = std::min(kBarRadius, bar.height() / 2);
    QPainterPath path;
    path.moveTo(bar.bottomLeft());
    path.lineTo(bar.left(), bar.top() + r);
    path.quadTo(bar.topLeft(), QPointF(bar.left() + r, bar.top()));
    path.lineTo(bar.right() - r, bar.top());
    path.quadTo(bar.topRight(), QPointF(bar.right(), bar.top() + r));
    path.lineTo(bar.bottomRight());
    path.closeSubpath();
    return path;
}

}  // namespace

QsoMonthlyChartView::QsoMonthlyChartView(QWidget* parent) : QWidget(parent)
{
    // The fixed vertical policy keeps the row at its hinted height while the width stretches.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void QsoMonthlyChartView::setBars(QList<QsoMonthlyBar> bars)
{
    _bars = std::move(bars);
    update();
}

QSize QsoMonthlyChartView::sizeHint() const
{
    // The height is the fixed row; 240 is only a preferred width, since the width expands.
    return {240, kRowHeight};
}

void QsoMonthlyChartView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paint(p, QRectF(rect()), _bars);
}

void QsoMonthlyChartView::paint(QPainter& painter, const QRectF& row, const QList<QsoMonthlyBar>& bars)
{
    // With no bars nothing is drawn, which also keeps the column width from dividing by zero.
    if (bars.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QFont countFont = chartFont(9, QFont::Bold);
    const QFont nameFont = chartFont(8, QFont::DemiBold);
    const QFont placeholderNameFont = chartFont(8, QFont::Normal);
    const qreal countHeight = QFontMetricsF(countFont).height();
    const qreal nameHeight = QFontMetricsF(nameFont).height();
    const QColor text = ThemeColors::textPrimary();

    // Bottom-aligned: a month without a number leaves its gap above the bar
    // empty, which the fixed row height already holds.
    const qreal columnWidth = row.width() / bars.size();
    for (qsizetype i = 0; i < bars.size(); ++i) {
        const QsoMonthlyBar& bar = bars[i];
        // Example: a row 240 wide with 12 bars gives columns 20 wide, each drawn 18 wide after 1
        // pixel of padding on both sides.
        const QRectF column(row.left() + i * columnWidth + kPadding, row.top(), columnWidth - 2 * kPadding,
                            row.height());
        const QRectF name(column.left(), column.bottom() - nameHeight, column.width(), nameHeight);
        // bar.height is taken as pixels as given; the bar's bottom sits kNameGap above the name.
        const QRectF barRect(column.left(), name.top() - kNameGap - bar.height, column.width(), bar.height);

        painter.setPen(text);
        painter.setFont(bar.placeholder ? placeholderNameFont : nameFont);
        painter.drawText(name, Qt::AlignCenter, monthName(bar.month));

        painter.setPen(Qt::NoPen);
        // Placeholder months get a neutral bar and a normal-weight name; real months take their
        // own month color.
        painter.setBrush(bar.placeholder ? StatisticsColors::placeholderBar() : StatisticsColors::monthBar(bar.month));
        painter.drawPath(barPath(barRect));

        if (bar.showsCount) {
            painter.setPen(text);
            painter.setFont(countFont);
            painter.drawText(QRectF(column.left(), barRect.top() - countHeight, column.width(), countHeight),
                             Qt::AlignCenter, QString::number(bar.count));
        }
    }
    painter.restore();
}
