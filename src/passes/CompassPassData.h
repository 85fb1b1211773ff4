#pragma once

#include "n2yo/PassRecord.h"
#include "passes/PassPageContext.h"

#include <QDateTime>
#include <QString>
#include <QVariantList>

#include <optional>

// What the compass dialog shows of one pass; fixed when the dialog opens.
struct CompassPassData {
    std::optional<double> aosAzimuth;
    std::optional<double> losAzimuth;
    std::optional<double> maxElevation;
    std::optional<QVariantList> azElTime;  // the sky samples, when known
    QString satelliteName;
    std::optional<QDateTime> passTime;  // AOS, local time
    QString gridLocation;               // as the caller knows it

    // From a pass card: azimuths of the first and last sample, the page's
    // maximum elevation and name, the AOS in local time and the page's
    // locator field.
    static CompassPassData fromPass(const PassRecord& record, const PassPageContext& page, const QString& locatorField);
};
