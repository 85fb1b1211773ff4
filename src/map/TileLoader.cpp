#include "map/TileLoader.h"

#include "core/Clock.h"
#include "core/Log.h"
#include "map/TileImageDecoder.h"
#include "settings/Settings.h"


#include <algorithm>

#ifndef ORBIQA_VERSION
#error "ORBIQA_VERSION must be defined by the build"
#endif

namespace {
constexpr int longestRetryPauseSeconds = 15 * 60;
}  // namespace

TileLoader::TileLoader(QObject* parent) : TileLoader(Options{}, parent)
{}

TileLoader::TileLoader(const Options& options, QObject* parent)
    : QObject(parent),
      _options(options),
      _disk(std::make_shared<TileDiskCache>(options.cacheFolder, options.diskCacheBytes)),
      _memory(options.memoryCacheBytes)
{
    _downloads.setConnectionsPerHost(options.connectionsPerHost);
    // Two threads: decoding keeps pace with two downloads per host and leaves
    // the UI thread its core.
    _workers.setMaxThreadCount(2);
    connect(&_downloads, &TileDownloadQueue::finished, this, &TileLoader::onDownloaded);
}

TileLoader::~TileLoader()
{
    _downloads.clear();
    // Lets the last cache writes finish; each is a single small file.
    _workers.waitForDone();
}

QByteArray TileLoader::userAgent()
{
    // The product's own address, not the preference tests may point elsewhere.
    return QByteArrayLiteral("Orbiqa/" ORBIQA_VERSION " (+") + Settings::supportEmail.absent().toLatin1() + ')';
}

void TileLoader::setSource(const TileSource& source)
{
    if (source == _source)
        return;
    _source = source;
    ++_generation;
    _downloads.clear();
    _memory.clear();
    _failures.clear();
    _lookups.clear();
    _decoding.clear();
    _wanted.clear();
}

int TileLoader::pendingCount() const
{
    return int(_lookups.size() + _decoding.size()) + _downloads.runningCount() + _downloads.queuedCount();
}

bool TileLoader::isPending(TileId tile) const
{
    return _lookups.contains(tile) || _decoding.contains(tile) || _downloads.contains(tile);
}

void TileLoader::request(const QList<TileId>& tiles)
{
    if (_source.urlTemplate().isEmpty())
        return;
    _wanted = QSet<TileId>(tiles.cbegin(), tiles.cend());
    // Room for the view and the parents drawn while its tiles load.
    _memory.ensureRoomFor(tiles.size() * 2);
    _downloads.retainOnly(_wanted);
    const QDateTime now = Clock::now();
    for (const TileId tile : tiles) {
        if (_memory.contains(tile) || isPending(tile))
            continue;
        const auto failure = _failures.constFind(tile);
        if (failure != _failures.cend() && now < failure->retryAt)
            continue;
        startLookup(tile);
    }
    if (pendingCount() == 0)
        Q_EMIT idle();
}

void TileLoader::startLookup(TileId tile)
{
    _lookups.insert(tile);
    const quint64 generation = _generation;
    // Back as a posted event, for the reason given in onDownloaded.
    _workers.start([this, disk = _disk, url = _source.url(tile), tile, generation] {
        Lookup lookup;
        lookup.entry = disk->find(url);
        if (lookup.entry)
            lookup.image = TileImageDecoder::decode(lookup.entry->data);
        QMetaObject::invokeMethod(
            this, [this, tile, generation, lookup] { onLookup(tile, generation, lookup); }, Qt::QueuedConnection);
    });
}

void TileLoader::onLookup(TileId tile, quint64 generation, const Lookup& lookup)
{
    if (generation != _generation)
        return;
    _lookups.remove(tile);
    const bool usable = !lookup.image.isNull();
    if (usable)
        accept(tile, lookup.image);
    const bool fresh = usable && lookup.entry->isFresh(Clock::now().toUTC());
    if (!fresh && _wanted.contains(tile))
        download(tile, usable ? lookup.entry : std::nullopt);
    settle();
}

void TileLoader::download(TileId tile, const std::optional<TileDiskCache::Entry>& stale)
{
    QNetworkRequest request(_source.url(tile));
    request.setHeader(QNetworkRequest::UserAgentHeader, userAgent());
    request.setTransferTimeout(int(_options.timeout.count()));
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    if (stale) {
        if (!stale->etag.isEmpty())
            request.setRawHeader("If-None-Match", stale->etag);
        if (!stale->lastModified.isEmpty())
            request.setRawHeader("If-Modified-Since", stale->lastModified);
    }
    _downloads.enqueue(tile, request);
}

void TileLoader::onDownloaded(const TileDownloadQueue::Result& result)
{
    const TileId tile = result.tile;
    const QDateTime now = Clock::now().toUTC();
    if (result.status == 304) {
        _workers.start([disk = _disk, result, now] { disk->refresh(result.url, result.headers, now); });
        _failures.remove(tile);
        settle();
        return;
    }
    if (result.status != 200 || result.data.isEmpty()) {
        qCDebug(lcMap) << "tile" << tile.toString() << "failed with status" << result.status;
        fail(tile);
        settle();
        return;
    }
    _decoding.insert(tile);
    const quint64 generation = _generation;
    // The picture comes back as an event posted to the loader: its
    // destructor waits for the workers, and Qt drops events still posted to
    // an object that goes. (A QFuture continuation bound to the loader could
    // run on a future already torn down when a decode ended during the
    // loader's destruction.)
    _workers.start([this, disk = _disk, result, now, tile, generation] {
        QImage image = TileImageDecoder::decode(result.data);
        // Only pictures go to disk: an error page served with 200 would
        // otherwise come back from the cache for days.
        if (!image.isNull())
            disk->store(result.url, result.data, result.headers, now);
        QMetaObject::invokeMethod(
            this, [this, tile, generation, image] { onDecoded(tile, generation, image); }, Qt::QueuedConnection);
    });
}

void TileLoader::onDecoded(TileId tile, quint64 generation, const QImage& image)
{
    if (generation != _generation)
        return;
    _decoding.remove(tile);
    if (image.isNull()) {
        qCDebug(lcMap) << "tile" << tile.toString() << "is not a picture";
        fail(tile);
    } else {
        accept(tile, image);
    }
    settle();
}

void TileLoader::accept(TileId tile, const QImage& image)
{
    _memory.insert(tile, image);
    _failures.remove(tile);
    Q_EMIT tileReady(tile);
}

void TileLoader::fail(TileId tile)
{
    Failure& failure = _failures[tile];
    ++failure.count;
    const qint64 pause = std::min<qint64>(qint64(_options.firstRetryAfter.count()) << std::min(failure.count - 1, 10),
                                          longestRetryPauseSeconds);
    failure.retryAt = Clock::now().addSecs(pause);
    Q_EMIT tileFailed(tile);
}

void TileLoader::settle()
{
    if (pendingCount() == 0)
        Q_EMIT idle();
}
