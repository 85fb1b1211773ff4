#pragma once

#include "n2yo/PassRecord.h"
#include "passes/PassRequestWindow.h"
#include "passes/PassSource.h"
#include "passes/SinglePassRequest.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

// How a "One Sat" request ended.
struct OneSatResult {
    // The source answered (perhaps with no pass): the page shows a new list.
    bool answered = false;
    // Passes beginning inside the window, earliest first.
    QList<PassRecord> passes;
    // Shown instead of the list: the window is too far ahead, no pass was
    // found, or why the request failed, in the page's words.
    QString message;
};

// The "One Sat" request: one satellite's passes from the pass source the
// settings name, kept to the window. "Many Sats" (ManySatsFetch) asks the
// same source satellite by satellite and words failures the same way.
class OneSatFetch
{
public:
    explicit OneSatFetch(PassSourceInUse source);

    // context: the page, where the request counter may show its warning.
    QCoro::Task<OneSatResult> run(SinglePassRequest request, PassRequestWindow window, double minElevation,
                                  QObject* context);

private:
    PassSourceInUse _source;
};
