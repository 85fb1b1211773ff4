#pragma once

#include "settings/ui/SettingsSection.h"

// "Radio and Rotator": where hamlib's rigctld and rotctld listen, how the
// links sit on the radio's VFOs, the Doppler links and steps, and the
// rotator's ranges, tolerance and park position. Saved with the rest of the
// page; the live pass view reads them when it engages.
class RadioSettingsSection : public SettingsSection
{
    Q_OBJECT
public:
    explicit RadioSettingsSection(SettingsForm& form);

private:
    // A host field beside its port field.
    QWidget* hostRow(QString SettingsForm::*host, const QString& hostName, const QString& caption,
                     QString SettingsForm::*port, const QString& portName, const QString& portHint);
    static QWidget* pair(QWidget* left, QWidget* right);
    static QWidget* captioned(const QString& caption, QWidget* input);
};
