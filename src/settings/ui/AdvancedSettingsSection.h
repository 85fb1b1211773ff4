#pragma once

#include "settings/ui/SettingsSection.h"

// "Advanced Settings": dark mode, pass reminders and grid hunting. The
// dark-mode switch recolours the window at once, before anything is saved.
class AdvancedSettingsSection : public SettingsSection
{
    Q_OBJECT
public:
    explicit AdvancedSettingsSection(SettingsForm& form);

private:
    QWidget* buildNotifications();
    QWidget* buildGridHunting();
    void showMinutesBeforeInfo();
};
