#pragma once

#include "n2yo/PassRecord.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

// Where radio passes come from: asked of N2YO (N2yoPassSource) or computed
// on this computer (LocalPassSource). Both tabs ask through this and get the
// same records either way. DataSources picks the one the settings name.
class PassSource
{
public:
    struct Query {
        int days = 1;
        double latitude = 0;
        double longitude = 0;
        int minElevation = 0;
        QString satellite;
    };

    virtual ~PassSource() = default;

    // Passes rising within `days` from now whose culmination reaches the
    // minimum elevation. Throws N2YOError from the service, LocalPassError
    // from the computation here. context: the caller's screen, for the
    // request counter's warnings.
    virtual QCoro::Task<QList<PassRecord>> radioPasses(Query query, QObject* context) = 0;
};

// The pass source the settings name now, held for one request (it keeps the
// sources alive while the request is under way).
using PassSourceInUse = std::function<std::shared_ptr<PassSource>()>;
