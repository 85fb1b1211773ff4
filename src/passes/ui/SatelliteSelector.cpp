/*
 * A drop-down button. The names are held in _names and turned into menu actions only as the menu
 * opens, so setSatellites takes effect at the next opening. Choosing an action calls setCurrent,
 * which restyles the button, and then emits chosen. rebuild takes the text, colour and weight from
 * whether a current name is set.
 */
#include "passes/ui/SatelliteSelector.h"

#include "kit/FontConstants.h"
#include "kit/ThemeColors.h"

#include <QActionGroup>
#include <QMenu>

SatelliteSelector::SatelliteSelector(QWidget* parent) : QPushButton(parent), _menu(new QMenu(this))
{
    setFixedHeight(28);
    setCursor(Qt::PointingHandCursor);
    setMenu(_menu);
    _menu->setMaximumHeight(300);
    // The menu is capped at 300 px in height, and menu-scrollable lets a longer list scroll.
    _menu->setStyleSheet(QStringLiteral("QMenu { menu-scrollable: 1; }"));
    connect(_menu, &QMenu::aboutToShow, this, &SatelliteSelector::_fillMenu);
    rebuild();
}

void SatelliteSelector::setSatellites(const QStringList& names)
{
    // There is no rebuild here: the button shows only _current, which is kept even if it is no
    // longer in the list.
    _names = names;
}

void SatelliteSelector::setCurrent(const QString& name)
{
    _current = name;
    rebuild();
}

void SatelliteSelector::_fillMenu()
{
    // Actions from the last opening are removed before the list is built again.
    _menu->clear();
    if (_names.isEmpty()) {
        QAction* none = _menu->addAction(QStringLiteral("No satellites enabled"));
        none->setEnabled(false);
        return;
    }
    // The group makes the checks exclusive, so only the current name carries a mark.
    auto* group = new QActionGroup(_menu);
    for (const QString& name : _names) {
        QAction* action = _menu->addAction(name);
        action->setCheckable(true);
        action->setActionGroup(group);
        if (name == _current) {
            action->setChecked(true);
            QFont bold = action->font();
            bold.setBold(true);
            action->setFont(bold);
        }
        // name is captured by value, so each action reports its own satellite.
        connect(action, &QAction::triggered, this, [this, name] {
            setCurrent(name);
            Q_EMIT chosen(name);
        });
    }
}

void SatelliteSelector::rebuild()
{
    // An empty _current means nothing is chosen, which gives the muted placeholder in normal
    // weight.
    const bool chosenOne = !_current.isEmpty();
    setText(chosenOne ? _current : QStringLiteral("Select Satellite"));
    const QColor textColor = chosenOne ? ThemeColors::cardText() : ThemeColors::cardPlaceholderText();
    const QColor border = ThemeColors::dialogBorderColor();
    setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: 6px;"
                                 " padding: 0 8px; text-align: left; font: %4 12px '%5'; }"
                                 "QPushButton::menu-indicator { subcontrol-origin: padding;"
                                 " subcontrol-position: center right; right: 6px; }")
                      .arg(ThemeColors::inputBackgroundColor().name(QColor::HexArgb), textColor.name(QColor::HexArgb),
                           border.name(QColor::HexArgb), chosenOne ? QStringLiteral("bold") : QStringLiteral("normal"),
                           FontConstants::fontFamily()));
}
