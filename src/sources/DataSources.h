#pragma once

#include "n2yo/N2yoElementSource.h"
#include "orbit/ElementStore.h"
#include "orbit/FileElementSource.h"
#include "passes/LocalPassSource.h"
#include "passes/N2yoPassSource.h"
#include "tracking/LocalPositionSource.h"
#include "tracking/N2yoPositionSource.h"

#include <memory>

// Where passes, positions and element sets come from: the one place that
// reads the operator's choice between asking N2YO and computing here, at
// every call, so a change of the setting takes effect at the next request.
// Everything open that predicts (the pass tabs, the map) shares one set of
// sources: one element store, one request per satellite in flight, one
// record of failed requests. A new source is one class implementing
// PassSource, PositionSource or ElementSource, and one line here.
class DataSources : public std::enable_shared_from_this<DataSources>
{
public:
    // Opened by the first holder and closed with the last, as the element
    // store is, so that a new data folder (a test's) gets sources of its own.
    static std::shared_ptr<DataSources> shared();

    // Each keeps every source alive while the caller holds it, so a request
    // under way outlives the page that made it.
    std::shared_ptr<PassSource> passes();
    std::shared_ptr<PositionSource> positions();
    // Element sets: the operator's files first, N2YO for the rest.
    std::shared_ptr<FileElementSource> elements();

    explicit DataSources(std::shared_ptr<ElementStore> store);

private:
    static bool computeHere();

    std::shared_ptr<ElementStore> _store;
    N2yoElementSource _n2yoElements;
    FileElementSource _elements;
    N2yoPassSource _n2yoPasses;
    LocalPassSource _localPasses;
    std::shared_ptr<N2yoPositionSource> _n2yoPositions;
    // Shared, as it keeps itself alive through an update under way.
    std::shared_ptr<LocalPositionSource> _localPositions;
};
