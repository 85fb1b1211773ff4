#pragma once

#include "map/TileDiskCache.h"
#include "map/TileDownloadQueue.h"
#include "map/TileId.h"
#include "map/TileMemoryCache.h"
#include "map/TileSource.h"

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QThreadPool>

#include <chrono>
#include <memory>

// Brings the tiles a view asks for into memory: from the memory cache, else
// from disk, else from the server, decoding on worker threads. Tiles that left
// the view are no longer downloaded. A tile that failed (an error status, a
// time-out, bytes that are no picture) is marked failed and asked for again
// only when the view still wants it after a pause that doubles with each
// failure, so a broken server never sees a storm of requests.
class TileLoader : public QObject
{
    Q_OBJECT
public:
    struct Options {
        QString cacheFolder = TileDiskCache::defaultFolder();
        qint64 diskCacheBytes = TileDiskCache::defaultMaximumBytes;
        qint64 memoryCacheBytes = TileMemoryCache::defaultMaximumBytes;
        int connectionsPerHost = TileDownloadQueue::defaultConnectionsPerHost;
        std::chrono::milliseconds timeout{15000};
        std::chrono::seconds firstRetryAfter{30};
    };

    explicit TileLoader(QObject* parent = nullptr);
    TileLoader(const Options& options, QObject* parent = nullptr);
    ~TileLoader() override;

    // "Orbiqa/<version> (+<support address>)", sent with every tile request.
    static QByteArray userAgent();

    // Forgets tiles in memory and stops downloads when the source changes.
    void setSource(const TileSource& source);
    const TileSource& source() const { return _source; }

    // The tiles the view shows now, nearest to its centre first. Starts what
    // is missing and drops downloads of tiles not in the list.
    void request(const QList<TileId>& tiles);

    // Valid until the next tile arrives; draw it at once.
    const QImage* image(TileId tile) const { return _memory.find(tile); }
    bool hasFailed(TileId tile) const { return _failures.contains(tile); }
    // Tiles being looked up, queued, downloaded or decoded.
    int pendingCount() const;

Q_SIGNALS:
    void tileReady(TileId tile);
    void tileFailed(TileId tile);
    // Nothing is pending any more.
    void idle();

private:
    struct Failure {
        int count = 0;
        QDateTime retryAt;
    };
    struct Lookup {
        std::optional<TileDiskCache::Entry> entry;
        QImage image;
    };

    void startLookup(TileId tile);
    void onLookup(TileId tile, quint64 generation, const Lookup& lookup);
    void download(TileId tile, const std::optional<TileDiskCache::Entry>& stale);
    void onDownloaded(const TileDownloadQueue::Result& result);
    void onDecoded(TileId tile, quint64 generation, const QImage& image);
    void accept(TileId tile, const QImage& image);
    void fail(TileId tile);
    void settle();
    bool isPending(TileId tile) const;

    Options _options;
    TileSource _source;
    std::shared_ptr<TileDiskCache> _disk;
    TileMemoryCache _memory;
    TileDownloadQueue _downloads;
    QThreadPool _workers;
    QSet<TileId> _wanted;
    QSet<TileId> _lookups;
    QSet<TileId> _decoding;
    QHash<TileId, Failure> _failures;
    // Bumped with every source change, so late answers for the old source are dropped.
    quint64 _generation = 0;
};
