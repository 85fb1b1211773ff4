#pragma once

#include "settings/ui/SettingsSection.h"

#include <QCoroTask>

class QLabel;
class QPushButton;

// "Default Values": the callsign, grid location, email and N2YO API key, and
// where the key is kept when that is not the system keyring.
class DefaultValuesSection : public SettingsSection
{
    Q_OBJECT
public:
    explicit DefaultValuesSection(SettingsForm& form);

    // Until fillApiKey() the key's input is read-only, so nothing typed there
    // is overwritten and an empty field is never saved over a key that is
    // still on its way.
    void holdApiKey();
    // The stored key, once the keyring has answered (only the first time).
    void fillApiKey();
    // The form's key stands as it is: nothing from the keyring refills it.
    void releaseApiKey();
    void restyle() override;

private:
    // The note under the key: where the credentials are, after every change.
    void showCredentialsNote();
    // After a refusal: the keyring is asked once more, and a key it gives
    // fills the empty field.
    QCoro::Task<> askForCredentialsAgain();
    void showRevealIcon();
    void showGridLocationInfo();
    void showApiInfo();

    TextFormField* _apiKey;
    QLabel* _credentialsNote;
    QPushButton* _askKeyringAgain;
    bool _apiKeyFilled = false;
};
