#pragma once

#include <QLoggingCategory>
#include <QString>

// One logging category per area, named orbiqa.<area>, so an operator can turn
// on the diagnostics of one area (QT_LOGGING_RULES="orbiqa.notifications.debug=true").
// A new area adds its line here and in Log.cpp. Never log a credential or a
// URL that carries one.
Q_DECLARE_LOGGING_CATEGORY(lcApp)
Q_DECLARE_LOGGING_CATEGORY(lcSettings)
Q_DECLARE_LOGGING_CATEGORY(lcN2yo)
Q_DECLARE_LOGGING_CATEGORY(lcNotifications)
Q_DECLARE_LOGGING_CATEGORY(lcPasses)
Q_DECLARE_LOGGING_CATEGORY(lcPlatform)
Q_DECLARE_LOGGING_CATEGORY(lcPages)
Q_DECLARE_LOGGING_CATEGORY(lcQso)
Q_DECLARE_LOGGING_CATEGORY(lcMap)
Q_DECLARE_LOGGING_CATEGORY(lcRadio)
Q_DECLARE_LOGGING_CATEGORY(lcTracking)
Q_DECLARE_LOGGING_CATEGORY(lcCatalogue)

// Inside a catch block: what the exception being handled says, for the one
// log line that records it ("unknown error" for a type that says nothing).
QString currentExceptionText();
