#pragma once

#include "n2yo/PassRecord.h"
#include "orbit/PassFinder.h"

// A computed pass as the record the N2YO answers give: times to the whole
// second (as the service sends them), the rise and set azimuths at
// elevation 0 in the sky samples, the culmination between them.
class LocalPassRecord
{
public:
    LocalPassRecord() = delete;

    static PassRecord of(const PassFinder::Pass& pass, const QString& satelliteName);
};
