#pragma once

#include "settings/SettingsForm.h"

#include <QList>
#include <QString>

// The checks "Save Settings" makes before anything is written. The
// operator's details may stay blank; the radio and rotator fields always
// hold a value, since the live pass view connects with them as they are.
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
