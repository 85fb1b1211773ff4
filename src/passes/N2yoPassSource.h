#pragma once

#include "n2yo/N2YOService.h"
#include "passes/PassSource.h"

// Radio passes asked of N2YO's radiopasses endpoint, each request counted.
class N2yoPassSource : public PassSource
{
public:
    QCoro::Task<QList<PassRecord>> radioPasses(Query query, QObject* context) override;

private:
    N2YOService _client;
};
