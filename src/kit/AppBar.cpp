/*
 * Builds the bar as one horizontal row: a fixed-width leading box, a title that takes all spare
 * width and centres its text, and an actions box at least as wide as the leading one. A stretch
 * placed first in the actions box pushes added actions to the right edge. rebuild() reapplies the
 * 21-pixel title font, and paintEvent fills the whole bar with the theme's bar colour.
 */
#include "kit/AppBar.h"

#include "kit/FontConstants.h"
#include "kit/ThemeColors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

AppBar::AppBar(QWidget* parent)
    : QWidget(parent),
      _leading(new QWidget(this)),
      _title(new QLabel(this)),
      _actions(new QWidget(this))
{
    setFixedHeight(56);
    _leading->setFixedWidth(kLeadingWidth);
    // The layout is parented to _leading, which is how setLeadingWidget later reaches it through
    // layout().
    new QHBoxLayout(_leading);
    _leading->layout()->setContentsMargins(0, 0, 0, 0);
    // As wide as the leading area, so the title sits in the middle of the bar.
    _actions->setMinimumWidth(kLeadingWidth);
    auto* actionsLayout = new QHBoxLayout(_actions);
    actionsLayout->setContentsMargins(0, 0, 8, 0);
    // The stretch goes in before any action, so each addAction lands after it and the actions pack
    // against the 8-pixel right margin.
    actionsLayout->addStretch();

    _title->setAlignment(Qt::AlignCenter);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_leading);
    layout->addWidget(_title, 1);
    layout->addWidget(_actions);
    rebuild();
}

void AppBar::setTitle(const QString& title)
{
    _title->setText(title);
}

QString AppBar::title() const
{
    return _title->text();
}

void AppBar::setLeadingWidget(QWidget* widget)
{
    _leading->layout()->addWidget(widget);
}

void AppBar::addAction(QWidget* widget)
{
    _actions->layout()->addWidget(widget);
}

void AppBar::rebuild()
{
    _title->setStyleSheet(FontConstants::globalFontStyle().withSize(21).styleSheet());
    update();
}

void AppBar::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), ThemeColors::appBarColor());
}
