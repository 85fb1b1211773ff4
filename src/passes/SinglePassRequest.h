#pragma once

#include "geo/GeoPoint.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <variant>

// A "One Sat" request whose form passed every check: the satellite as the
// catalogue writes it, the station and the local start of the window.
struct SinglePassRequest {
    QString satellite;
    GeoPoint station;
    QDateTime start;

    // What the form holds when the button is pressed.
    struct Form {
        QString satellite;
        QString locator;
        QString date;
        QString time;
    };

    // The checks of the form in the order the operator is told about them:
    // the request, or the text that explains the first failed check.
    static std::variant<SinglePassRequest, QString> check(const Form& form, const QStringList& enabledSatellites);
};
