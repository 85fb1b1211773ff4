/*
 * Hands out pass, position and element sources, and chooses between N2YO and local computation
 * from the setting at each call. One instance per data path is shared through a weak pointer, so
 * it lives only as long as some holder does. Each returned pointer aliases this object: it points
 * at a member but owns the whole set.
 */
#include "sources/DataSources.h"

#include "settings/Settings.h"

std::shared_ptr<DataSources> DataSources::shared()
{
    // Weak, so it never keeps the sources alive itself. Once the last holder lets go, the next
    // call builds fresh ones.
    static std::weak_ptr<DataSources> open;
    std::shared_ptr<DataSources> sources = open.lock();
    // A request left hanging may keep old sources alive; a new data folder
    // (a test's) still gets sources of its own.
    if (!sources || sources->_store->filePath() != ElementStore::defaultPath()) {
        sources = std::make_shared<DataSources>(ElementStore::shared());
        open = sources;
    }
    return sources;
}

// Members initialise in declaration order, and each source here takes the one declared before it:
// store, N2YO elements, file elements, local passes.
DataSources::DataSources(std::shared_ptr<ElementStore> store)
    : _store(std::move(store)),
      _n2yoElements(*_store),
      _elements(*_store, _n2yoElements),
      _localPasses(_elements),
      _n2yoPositions(std::make_shared<N2yoPositionSource>()),
      _localPositions(std::make_shared<LocalPositionSource>(_elements))
{
}

bool DataSources::computeHere()
{
    return Settings::computePassesLocally.value();
}

std::shared_ptr<PassSource> DataSources::passes()
{
    PassSource* chosen = computeHere() ? static_cast<PassSource*>(&_localPasses) : &_n2yoPasses;
    // Aliasing constructor: the pass source shares the lifetime of this whole object.
    // shared_from_this requires this object to be owned by a shared_ptr already, as shared()
    // arranges with make_shared.
    return std::shared_ptr<PassSource>(shared_from_this(), chosen);
}

std::shared_ptr<PositionSource> DataSources::positions()
{
    PositionSource* chosen =
        computeHere() ? static_cast<PositionSource*>(_localPositions.get()) : _n2yoPositions.get();
    return std::shared_ptr<PositionSource>(shared_from_this(), chosen);
}

std::shared_ptr<FileElementSource> DataSources::elements()
{
    return std::shared_ptr<FileElementSource>(shared_from_this(), &_elements);
}
