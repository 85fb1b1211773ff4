/*
 * Builds the "Default Values" section: four text fields bound to SettingsForm, an API-key field
 * masked behind a reveal action, and a note with a retry button that say where the key is held.
 * The key's field is driven from outside in steps. holdApiKey keeps it read-only until fillApiKey
 * loads the stored key once the keyring has answered. releaseApiKey instead leaves the field's
 * text as it is. The note and the retry button follow SettingsStore's credentials state, and are
 * refreshed on every credentialsChanged signal and after the first fill.
 */
#include "settings/ui/DefaultValuesSection.h"

#include "kit/GlyphIcon.h"
#include "kit/InfoDialog.h"
#include "kit/ThemeColors.h"
#include "settings/Settings.h"
#include "settings/SettingsStore.h"
#include "settings/ui/TextFormField.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace {
// Both addresses appear only as text in the API information dialog; nothing in this section opens
// them.
const QString kN2yoSite = QStringLiteral("https://www.n2yo.com");
const QString kN2yoApiPage = QStringLiteral("https://www.n2yo.com/api/");
}  // namespace

DefaultValuesSection::DefaultValuesSection(SettingsForm& form)
    : SettingsSection(QStringLiteral("Default Values"), form),
      _credentialsNote(new QLabel),
      _askKeyringAgain(new QPushButton(QStringLiteral("Ask the Keyring Again")))
{
    auto* d = contentLayout();
    d->addWidget(textField(&SettingsForm::callsign, QStringLiteral("callsign"), QStringLiteral("Callsign"),
                           QStringLiteral("e.g. ZZ0ZZZ")));
    d->addWidget(textField(&SettingsForm::gridLocation, QStringLiteral("gridLocation"),
                           QStringLiteral("Default Grid Location"), QStringLiteral("e.g. KN22ab34 or 40.7128,-74.0060"),
                           infoButton(QStringLiteral("Grid Location Format"), [this] { showGridLocationInfo(); })));
    d->addWidget(textField(&SettingsForm::email, QStringLiteral("email"), QStringLiteral("Email Address"),
                           QStringLiteral("e.g. name@example.com")));
    // _apiKey is kept because the hold, fill and release calls, the reveal action and the icon all
    // reach its input later.
    _apiKey = textField(&SettingsForm::apiKey, QStringLiteral("apiKey"),
                        QStringLiteral("N2YO API Key is Required (Even for the ISS)"),
                        QStringLiteral("e.g. ABCD12-EFGH34-IJKL56-MNOP78"),
                        infoButton(QStringLiteral("API Key Information"), [this] { showApiInfo(); }));
    d->addWidget(_apiKey);
    // The key is a credential: hidden unless the operator asks to see it.
    QLineEdit* key = _apiKey->input();
    key->setEchoMode(QLineEdit::Password);
    // The action starts without an icon; only showRevealIcon sets one, and it finds the action
    // again by the object name given next, so that name must stay the same in both places.
    auto* reveal = key->addAction(QIcon(), QLineEdit::TrailingPosition);
    reveal->setObjectName(QStringLiteral("revealApiKey"));
    reveal->setToolTip(QStringLiteral("Show or hide the API key"));
    connect(reveal, &QAction::triggered, this, [this, key] {
        // Each click flips the echo mode between Password and Normal, then redraws the icon for
        // the new state.
        key->setEchoMode(key->echoMode() == QLineEdit::Password ? QLineEdit::Normal : QLineEdit::Password);
        showRevealIcon();
    });
    _credentialsNote->setObjectName(QStringLiteral("credentialsNote"));
    _credentialsNote->setWordWrap(true);
    // The note and the retry button stay hidden until showCredentialsNote runs, either on a
    // credentialsChanged signal or at the first fillApiKey.
    _credentialsNote->hide();
    d->addWidget(_credentialsNote);
    _askKeyringAgain->setObjectName(QStringLiteral("askKeyringAgain"));
    _askKeyringAgain->hide();
    connect(_askKeyringAgain, &QPushButton::clicked, this, [this] { askForCredentialsAgain(); });
    d->addWidget(_askKeyringAgain, 0, Qt::AlignLeft);
    // Every change of the store's credential state redraws the note and the button, whatever the
    // key field holds.
    connect(&SettingsStore::instance(), &SettingsStore::credentialsChanged, this,
            &DefaultValuesSection::showCredentialsNote);
}

void DefaultValuesSection::holdApiKey()
{
    // Read-only only while the key has not been filled; once fillApiKey or releaseApiKey has run,
    // holdApiKey leaves the field editable.
    _apiKey->input()->setReadOnly(!_apiKeyFilled);
}

void DefaultValuesSection::fillApiKey()
{
    // std::exchange sets the flag and returns its old value. So only the first call loads the key;
    // any later call, and any call after releaseApiKey, returns without touching what the operator
    // typed.
    if (std::exchange(_apiKeyFilled, true))
        return;
    // setText replaces the field's text, which the read-only hold kept from being edited until
    // now.
    _apiKey->input()->setText(Settings::n2yoApiKey.value());
    _apiKey->input()->setReadOnly(false);
    showCredentialsNote();
}

void DefaultValuesSection::releaseApiKey()
{
    // The flag is set without a setText, so a later fillApiKey returns at once and the field's
    // current text stands as the form's key.
    _apiKeyFilled = true;
    _apiKey->input()->setReadOnly(false);
}

void DefaultValuesSection::restyle()
{
    // The base styles first; the reveal icon is redrawn after it because the icon's colour is
    // taken from the current theme's textSecondary.
    SettingsSection::restyle();
    showRevealIcon();
}

void DefaultValuesSection::showCredentialsNote()
{
    // Only File and Refused show a note; Loading and Keyring hide it.
    switch (SettingsStore::instance().credentials()) {
    case SettingsStore::Credentials::File:
        _credentialsNote->setText(QStringLiteral("No system keyring answered, so your API key is kept in Orbiqa's "
                                                 "settings file, readable only by your user account."));
        _credentialsNote->show();
        break;
    case SettingsStore::Credentials::Refused:
        _credentialsNote->setText(QStringLiteral("The system keyring is locked or refused access, so your API key "
                                                 "could not be read; saving leaves the stored key as it is. Unlock "
                                                 "the keyring to use it; the key is never kept in the settings file "
                                                 "instead."));
        _credentialsNote->show();
        break;
    case SettingsStore::Credentials::Loading:
    case SettingsStore::Credentials::Keyring: _credentialsNote->hide(); break;
    }
    // The retry button appears only on Refused, matching the note that asks for the keyring to be
    // unlocked.
    _askKeyringAgain->setVisible(SettingsStore::instance().credentials() == SettingsStore::Credentials::Refused);
}

QCoro::Task<> DefaultValuesSection::askForCredentialsAgain()
{
    // The section may be destroyed while the store asks the keyring again; self is checked before
    // _apiKey is touched afterwards.
    QPointer<DefaultValuesSection> self(this);
    co_await SettingsStore::instance().askForCredentialsAgain();
    // The key read now goes into the field unless the operator typed one meanwhile.
    if (self && _apiKey->input()->text().isEmpty())
        _apiKey->input()->setText(Settings::n2yoApiKey.value());
}

void DefaultValuesSection::showRevealIcon()
{
    QLineEdit* key = _apiKey->input();
    const bool hidden = key->echoMode() == QLineEdit::Password;
    // The object name given in the constructor is the only link to the action, so the two names
    // must match.
    auto* reveal = key->findChild<QAction*>(QStringLiteral("revealApiKey"));
    reveal->setIcon(GlyphIcon::icon(hidden ? QStringLiteral("visibility") : QStringLiteral("visibility_off"),
                                    ThemeColors::textSecondary()));
}

void DefaultValuesSection::showGridLocationInfo()
{
    // The dialog lists the accepted formats as text only; nothing here checks the field against
    // them.
    InfoDialog::present(this, QStringLiteral("grid_on"), QStringLiteral("Grid Location Format"),
                        {{QStringLiteral("place"), QStringLiteral("Maidenhead Locator (recommended)")},
                         {QStringLiteral("check_circle"), QStringLiteral("✓ Valid: KN22ab34 or KN22AB34")},
                         {QStringLiteral("check_circle"), QStringLiteral("✓ Valid: KN22ab (6-character)")},
                         {QStringLiteral("check_circle"), QStringLiteral("✓ Valid: KN22 (4-character)")},
                         {QStringLiteral("public"), QStringLiteral("Latitude/Longitude Coordinates")},
                         {QStringLiteral("check_circle"), QStringLiteral("✓ Valid: 42.0600, 24.0300")},
                         {QStringLiteral("check_circle"), QStringLiteral("✓ Valid: 40.7128, -74.0060")}});
}

void DefaultValuesSection::showApiInfo()
{
    // The two addresses come from the constants at the top of the file. The request limit and the
    // reset time are fixed text, not read from the request counter.
    InfoDialog::present(
        this, QStringLiteral("satellite_alt"), QStringLiteral("Multi-Satellite Map Tracking"),
        {{QStringLiteral("vpn_key"), QStringLiteral("Satellites tracking & Predictions requires N2YO API key")},
         {QStringLiteral("card_giftcard"), QStringLiteral("Get your FREE N2YO API key from ") + kN2yoSite},
         {QStringLiteral("link"), QStringLiteral("Visit: ") + kN2yoApiPage},
         {QStringLiteral("speed"), QStringLiteral("Free tier: 1000 requests/day")},
         {QStringLiteral("bar_chart"),
          QStringLiteral("You will have n2yo API key hits indicator as a simple bar indicator on the App Bar")},
         {QStringLiteral("schedule"), QStringLiteral("API Hits indicator will reset UTC midnight as of what n2yo "
                                                     "servers do when resetting from their logs")}});
}
