#pragma once

#include "settings/SettingsForm.h"

#include <QList>
#include <QString>

// The checks "Save Settings" makes before anything is written. Blank values
// always pass: every field may stay unset.
class SettingsValidator
{
public:
    SettingsValidator() = delete;

    // A refused value: the form's field and the message shown under its input.
    struct Refusal {
        QString SettingsForm::*field;
        QString message;
    };

    // Every refusal of the form; none when it may be saved.
    static QList<Refusal> validate(const SettingsForm& form);
};
