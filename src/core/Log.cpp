/*
 * Defines the twelve logging categories declared in Log.h, each showing info and more severe
 * messages by default, and turns the exception being handled into log text.
 */
#include "core/Log.h"

#include <exception>

Q_LOGGING_CATEGORY(lcApp, "orbiqa.app", QtInfoMsg)
Q_LOGGING_CATEGORY(lcSettings, "orbiqa.settings", QtInfoMsg)
Q_LOGGING_CATEGORY(lcN2yo, "orbiqa.n2yo", QtInfoMsg)
Q_LOGGING_CATEGORY(lcNotifications, "orbiqa.notifications", QtInfoMsg)
Q_LOGGING_CATEGORY(lcPasses, "orbiqa.passes", QtInfoMsg)
Q_LOGGING_CATEGORY(lcPlatform, "orbiqa.platform", QtInfoMsg)
Q_LOGGING_CATEGORY(lcPages, "orbiqa.pages", QtInfoMsg)
Q_LOGGING_CATEGORY(lcQso, "orbiqa.qso", QtInfoMsg)
Q_LOGGING_CATEGORY(lcMap, "orbiqa.map", QtInfoMsg)
Q_LOGGING_CATEGORY(lcRadio, "orbiqa.radio", QtInfoMsg)
Q_LOGGING_CATEGORY(lcTracking, "orbiqa.tracking", QtInfoMsg)
Q_LOGGING_CATEGORY(lcCatalogue, "orbiqa.catalogue", QtInfoMsg)

QString currentExceptionText()
{
    try {
        // Rethrowing the active exception lets the catch clauses sort it by type; called outside
        // any catch block, the rethrow ends the program through std::terminate.
        throw;
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}
