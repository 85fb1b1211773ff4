/*
 * Builds the "Advanced Settings" section from three parts: the dark-mode switch, the
 * pass-notification block and the grid-hunting block. Each control is bound to a SettingsForm
 * field through the base class's toggleSwitch, checkBox and StepperRow helpers. The callbacks
 * handed to alsoShow set the stepper's value and each block's detail visibility from the form's
 * own fields, not only from a switch's signal. Grid hunting writes into the form directly and then
 * calls showForm, so the form stays the one source of the values the widgets display.
 */
#include "settings/ui/AdvancedSettingsSection.h"

#include "core/GlobalData.h"
#include "kit/CheckBox.h"
#include "kit/GlyphIcon.h"
#include "kit/IconButton.h"
#include "kit/InfoDialog.h"
#include "kit/Navigator.h"
#include "kit/Shades.h"
#include "kit/ToggleSwitch.h"
#include "settings/ChangeNotifier.h"
#include "settings/Settings.h"
#include "settings/ui/StepperRow.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

AdvancedSettingsSection::AdvancedSettingsSection(SettingsForm& form)
    : SettingsSection(QStringLiteral("Advanced Settings"), form)
{
    ToggleSwitch* darkMode =
        toggleSwitch(QStringLiteral("Orbiqa Dark Mode"), QStringLiteral("darkMode"), &SettingsForm::darkMode);
    // Only the global isDarkMode changes here and the theme is redrawn at once; the setting itself
    // is stored only when the form is saved.
    connect(darkMode, &ToggleSwitch::clicked, this, [](bool on) {
        isDarkMode = on;
        // The root and the shell rebuild every page, this one included.
        ThemeNotifier().notify();
    });
    contentLayout()->addWidget(darkMode);
    contentLayout()->addWidget(buildNotifications());
    contentLayout()->addWidget(buildGridHunting());
}

QWidget* AdvancedSettingsSection::buildNotifications()
{
    auto* block = new QWidget;
    auto* layout = new QVBoxLayout(block);
    layout->setContentsMargins(0, 0, 0, 0);
    // The ToggleSwitch returned here is kept so its toggled signal can drive the details below.
    ToggleSwitch* enabled = toggleSwitch(QStringLiteral("Enable Pass Notifications"),
                                         QStringLiteral("notificationsEnabled"), &SettingsForm::notificationsEnabled);
    layout->addWidget(enabled);

    auto* details = new QWidget;
    auto* detailsLayout = new QVBoxLayout(details);
    detailsLayout->setContentsMargins(0, 0, 0, 0);
    auto* minutesRow = new QHBoxLayout;
    // The slider spans the range of the settings table.
    auto* minutes =
        new StepperRow(_form, &SettingsForm::minutesBefore, QStringLiteral("minutes"),
                       QStringLiteral("Alert Minutes Before Pass: "), QStringLiteral(" min"),
                       Settings::notifMinutesBefore.lowest().value(), Settings::notifMinutesBefore.highest().value());
    // The stepper shows the form's minutesBefore again whenever the section's alsoShow callbacks
    // run.
    alsoShow([minutes] { minutes->showValue(); });
    minutesRow->addWidget(minutes, 1);
    // The info button only opens a dialog of fixed text; it changes nothing in the form.
    minutesRow->addWidget(infoButton(QStringLiteral("Alert Timing Information"), [this] { showMinutesBeforeInfo(); }));
    detailsLayout->addLayout(minutesRow);
    detailsLayout->addWidget(
        checkBox(QStringLiteral("Sound Notification"), QStringLiteral("soundEnabled"), &SettingsForm::soundEnabled));
    detailsLayout->addWidget(checkBox(QStringLiteral("Vibration Notification"), QStringLiteral("vibrationEnabled"),
                                      &SettingsForm::vibrationEnabled));
    auto* list = new QPushButton(QStringLiteral("View Scheduled Notifications"));
    list->setObjectName(QStringLiteral("viewScheduledNotifications"));
    list->setIcon(GlyphIcon::icon(QStringLiteral("notifications"), QColor::fromRgb(Shade::white)));
    // Opening the list goes through Navigator alone; no form field is read or changed.
    connect(list, &QPushButton::clicked, this,
            [] { Navigator::instance().open(Navigator::Destination::ScheduledNotifications); });
    detailsLayout->addWidget(list, 0, Qt::AlignLeft);
    layout->addWidget(details);

    // The toggled signal hides or shows the details directly. The alsoShow callback does the same
    // from the form's value, so a form loaded with notifications off starts with the details
    // hidden.
    connect(enabled, &ToggleSwitch::toggled, details, &QWidget::setVisible);
    alsoShow([this, details] { details->setVisible(_form.notificationsEnabled); });
    return block;
}

QWidget* AdvancedSettingsSection::buildGridHunting()
{
    auto* block = new QWidget;
    auto* layout = new QVBoxLayout(block);
    layout->setContentsMargins(0, 0, 0, 0);
    ToggleSwitch* enabled = toggleSwitch(QStringLiteral("Enable Grid Hunting"), QStringLiteral("gridHuntingEnabled"),
                                         &SettingsForm::gridHuntingEnabled);
    layout->addWidget(enabled);

    auto* details = new QWidget;
    auto* detailsLayout = new QVBoxLayout(details);
    // The 24-pixel left margin indents the grid options under their switch; the notification
    // details use no indent.
    detailsLayout->setContentsMargins(24, 0, 0, 0);
    detailsLayout->addWidget(checkBox(QStringLiteral("Place Worked Grids on the Map"),
                                      QStringLiteral("placeWorkedGrids"), &SettingsForm::placeWorkedGrids));
    detailsLayout->addWidget(checkBox(QStringLiteral("Place Coverage Circles (6000km & 7000km)"),
                                      QStringLiteral("placeCoverageCircles"), &SettingsForm::placeCoverageCircles));
    detailsLayout->addWidget(checkBox(QStringLiteral("Place Grid Lines on the Map"), QStringLiteral("placeGridLines"),
                                      &SettingsForm::placeGridLines));
    layout->addWidget(details);

    // Grid hunting switched off takes its options with it.
    connect(enabled, &ToggleSwitch::toggled, this, [this](bool on) {
        // Only switching off clears the three options; switching on again leaves them false until
        // the operator ticks them. showForm is called in both directions so the widgets show the
        // fields as they now stand.
        if (!on) {
            _form.placeWorkedGrids = false;
            _form.placeCoverageCircles = false;
            _form.placeGridLines = false;
        }
        showForm();
    });
    // Unlike the notification block, the grid details have no direct toggled link; their
    // visibility is set only here, from the form's gridHuntingEnabled.
    alsoShow([this, details] { details->setVisible(_form.gridHuntingEnabled); });
    return block;
}

void AdvancedSettingsSection::showMinutesBeforeInfo()
{
    // The maximum in this text is written out by hand, not taken from notifMinutesBefore.highest()
    // as the stepper's range is, so the two must be kept in step.
    InfoDialog::present(this, QStringLiteral("alarm"), QStringLiteral("Alert Timing"),
                        {{QStringLiteral("notifications"), QStringLiteral("How early to receive pass notifications")},
                         {QStringLiteral("timer"), QStringLiteral("5 mins = Quick setup time (recommended)")},
                         {QStringLiteral("hourglass_bottom"), QStringLiteral("15-30 mins = More preparation time")},
                         {QStringLiteral("schedule"), QStringLiteral("Maximum: 240 minutes (4 hours)")},
                         {QStringLiteral("settings_input_antenna"),
                          QStringLiteral("Gives you time to set up equipment and get ready")}});
}
