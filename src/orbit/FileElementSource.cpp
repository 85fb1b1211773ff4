/*
 * Imports an element file into the store as file-origin entries stamped with the current time.
 * Elements are then answered from those entries ahead of the wrapped source, which gets every
 * satellite the file did not cover.
 */
#include "orbit/FileElementSource.h"

#include "core/Clock.h"

#include <QFile>

using namespace Qt::Literals::StringLiterals;

FileElementSource::FileElementSource(ElementStore& store, ElementSource& others) : _store(store), _others(others) {}

FileElementSource::Import FileElementSource::import(const QString& path)
{
    Import result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.failure = u"%1 could not be read: %2"_s.arg(path, file.errorString());
        return result;
    }
    // The size is checked before readAll, so an oversized file is never loaded into memory.
    if (file.size() > ElementFileReader::maximumBytes) {
        result.failure = u"%1 is larger than %2 MB: no element file is that large"_s.arg(path).arg(
            ElementFileReader::maximumBytes / (1024 * 1024));
        return result;
    }
    const ElementFileReader::Content content = ElementFileReader::read(file.readAll());
    result.problems = content.problems;
    QList<ElementStore::Stored> sets;
    for (const ElementFileReader::Set& set : content.sets)
        sets.append({set.elements.catalogueNumber, set.line1, set.line2});
    // With no readable set nothing is written; failure stays empty and problems give the reasons.
    if (sets.isEmpty())
        return result;
    // All sets go in one write; two sets for the same satellite leave the later one in the store.
    if (!_store.storeAll(sets, Clock::now(), ElementStore::Origin::File)) {
        result.failure = u"the element sets could not be saved"_s;
        return result;
    }
    result.stored = int(sets.size());
    result.sets = content.sets;
    return result;
}

std::optional<TwoLineElements> FileElementSource::fromFile(qint64 noradId) const
{
    const std::optional<ElementStore::Entry> entry = _store.entry(noradId);
    // A service entry falls through to `others` even when it is held here.
    if (!entry || entry->origin != ElementStore::Origin::File)
        return std::nullopt;
    // Lines that no longer read give none here, and the wrapped source is asked instead.
    return _store.elements(noradId);
}

QCoro::Task<ElementSource::Result> FileElementSource::elementsFor(qint64 noradId, QString satelliteName,
                                                                   QObject* context)
{
    if (std::optional<TwoLineElements> loaded = fromFile(noradId))
        co_return Result{std::move(loaded), {}};
    co_return co_await _others.elementsFor(noradId, std::move(satelliteName), context);
}

std::optional<TwoLineElements> FileElementSource::atHand(qint64 noradId) const
{
    if (std::optional<TwoLineElements> loaded = fromFile(noradId))
        return loaded;
    return _others.atHand(noradId);
}
