/*
 * Turns the outcome of each whole-settings write into the message for the settings page's bar.
 * save and reset each run their SettingsWriter write inside a try, and gather one error text from
 * a thrown exception or from writeFailure. They log that text once and then answer the operator's
 * message. writeFailure explains a write that answered failure without throwing, from the store's
 * last write error and its credential state.
 */
#include "settings/SettingsWriteReport.h"

#include "core/Log.h"
#include "settings/SettingsStore.h"
#include "settings/SettingsWriter.h"

QCoro::Task<SettingsWriteReport::Saved> SettingsWriteReport::save(SettingsForm form)
{
    QString error;
    SettingsWriter::Outcome outcome = SettingsWriter::Outcome::NotSaved;
    try {
        outcome = co_await SettingsWriter::save(std::move(form));
        if (outcome == SettingsWriter::Outcome::NotSaved)
            error = writeFailure();
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    }
    // An error from either source ends the save here with stored false, worded through failedSave
    // like a refusal of the checks.
    if (!error.isEmpty()) {
        qCWarning(lcSettings) << "Settings not stored:" << error;
        co_return Saved{false, failedSave(error)};
    }
    // SavedWithoutKey still counts as stored, since every value but the key is in the file.
    if (outcome == SettingsWriter::Outcome::SavedWithoutKey)
        co_return Saved{true,
                        QStringLiteral("Settings saved, but not the API key: the system keyring refused to store it")};
    co_return Saved{true, QStringLiteral("Settings saved successfully!")};
}

QCoro::Task<QString> SettingsWriteReport::reset()
{
    QString error;
    try {
        // Empties the whole store first: reminders, request counter and the
        // first-launch flag go too.
        if (!co_await SettingsWriter::reset())
            error = writeFailure();
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    }
    if (error.isEmpty())
        co_return QStringLiteral("Settings reset to defaults and saved successfully!");
    qCWarning(lcSettings) << "Settings not reset:" << error;
    co_return QStringLiteral("Error resetting settings: ") + error;
}

QString SettingsWriteReport::failedSave(const QString& cause)
{
    return QStringLiteral("Error saving settings: ") + cause;
}

QString SettingsWriteReport::writeFailure()
{
    const SettingsStore& store = SettingsStore::instance();
    // The store's own error comes first; the keyring refusal explains only a failure without one,
    // and the last line covers a failed write that reported neither.
    if (store.lastWriteError().isError())
        return store.lastWriteError().message();
    if (store.credentials() == SettingsStore::Credentials::Refused)
        return QStringLiteral("the system keyring refused to store the API key");
    return QStringLiteral("a setting could not be written");
}
