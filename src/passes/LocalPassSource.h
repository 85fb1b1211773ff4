#pragma once

#include "orbit/ElementSource.h"
#include "passes/PassSource.h"

// Radio passes computed on this computer from element sets, in the records
// the radiopasses answer gives: rise and set at the horizon, passes counted
// when their culmination reaches the minimum elevation. The elements come
// from `elements`, at most one request per satellite a day.
class LocalPassSource : public PassSource
{
public:
    explicit LocalPassSource(ElementSource& elements);

    QCoro::Task<QList<PassRecord>> radioPasses(Query query, QObject* context) override;

private:
    ElementSource& _elements;
};
