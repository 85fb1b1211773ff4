#pragma once

#include "platform/ExportFailure.h"

#include <QString>

// The operator's message for a failed export, one function per family of
// messages. The pages share their words: a failure to draw or to store reads
// the same on every page that names it.
class ExportFailureMessages
{
public:
    ExportFailureMessages() = delete;

    // The CSV file of a pass list, on either pass page.
    static QString passListCsv(ExportFailure::Cause cause);
    // The picture of a pass list: drawing failures by name, any other
    // failure as a failed share.
    static QString passListPicture(ExportFailure::Cause cause);
    // The picture of the reminder list, which names every cause.
    static QString reminderPicture(ExportFailure::Cause cause);
    // The picture of the QSO statistics: one lead-in before the failure's
    // own words, which name the file where one is concerned.
    static QString qsoStatisticsPicture(const ExportFailure& failure);
};
