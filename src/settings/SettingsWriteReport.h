#pragma once

#include "settings/SettingsForm.h"

#include <QCoroTask>
#include <QString>

// The whole-settings writes of the settings page as the operator hears of
// them: each runs its SettingsWriter write and answers the message for the
// page's bar. A failure is logged here, once.
class SettingsWriteReport
{
public:
    SettingsWriteReport() = delete;

    struct Saved {
        bool stored = false;  // the file was written (maybe without the key)
        QString message;
    };
    static QCoro::Task<Saved> save(SettingsForm form);
    static QCoro::Task<QString> reset();
    // A save that failed: a value the checks refused, or the write itself.
    static QString failedSave(const QString& cause);

private:
    // Why a whole-settings write failed, in the operator's words.
    static QString writeFailure();
};
