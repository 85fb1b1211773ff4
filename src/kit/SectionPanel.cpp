/*
 * Paints a titled panel itself and lays out a header label above a content layout. The constructor
 * builds the layout and then calls rebuild, which styles the title and schedules a repaint.
 * paintEvent reads the body, header and frame colours from ThemeColors on every paint, so only the
 * title's style sheet needs rebuild after a scheme change.
 */
#include "kit/SectionPanel.h"

#include "kit/FontConstants.h"
#include "kit/ThemeColors.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {
constexpr double kFrameWidth = 1.5;
}

SectionPanel::SectionPanel(const QString& title, QWidget* parent)
    : QWidget(parent),
      _title(new QLabel(title, this)),
      _content(new QVBoxLayout)
{
    // The label is exactly as tall as the header strip that paintEvent draws, so the title stays
    // inside it.
    _title->setFixedHeight(kHeaderHeight);
    _title->setContentsMargins(kMargin + 2, 0, kMargin, 0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, kMargin);
    layout->setSpacing(kMargin);
    layout->addWidget(_title);
    // Only the content gets side margins. The title spans the full width and gets its indent from
    // its own margins.
    _content->setContentsMargins(kMargin, 0, kMargin, 0);
    layout->addLayout(_content);
    rebuild();
}

QString SectionPanel::title() const
{
    return _title->text();
}

void SectionPanel::rebuild()
{
    _title->setStyleSheet(
        FontConstants::globalFontStyle().withSize(12).withColor(ThemeColors::textPrimary()).styleSheet());
    update();
}

void SectionPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The rectangle is inset by half the 1.5-pixel pen, because a stroke is centred on its path
    // and would otherwise be cut at the widget's edge.
    const QRectF body = QRectF(rect()).adjusted(kFrameWidth / 2, kFrameWidth / 2, -kFrameWidth / 2, -kFrameWidth / 2);
    QPainterPath outline;
    outline.addRoundedRect(body, kRadius, kRadius);
    p.fillPath(outline, ThemeColors::panelBackgroundColor());

    QPainterPath header;
    header.addRect(QRectF(body.left(), body.top(), body.width(), kHeaderHeight));
    // Clipping the header rectangle to the rounded outline rounds the strip's top corners like the
    // body, while its lower edge stays straight.
    p.fillPath(header.intersected(outline), ThemeColors::panelHeaderColor());

    if (ThemeColors::darkScheme()) {
        p.setPen(QPen(ThemeColors::sectionFrameColor(), kFrameWidth));
        p.drawPath(outline);
    }
}
