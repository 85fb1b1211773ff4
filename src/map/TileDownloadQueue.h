#pragma once

#include "map/TileId.h"

#include <QHash>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QSet>

// Tile downloads, at most connectionsPerHost at a time per server host (the
// limit OpenStreetMap's tile policy sets), in the order asked. Downloads of
// tiles the view no longer needs are dropped from the queue or aborted.
class TileDownloadQueue : public QObject
{
    Q_OBJECT
public:
    static constexpr int defaultConnectionsPerHost = 2;

    struct Result {
        TileId tile;
        QUrl url;
        int status = 0;  // HTTP status; 0 when no answer came (time-out, refused, aborted)
        QByteArray data;
        QList<QNetworkReply::RawHeaderPair> headers;
    };

    explicit TileDownloadQueue(QObject* parent = nullptr);

    void setConnectionsPerHost(int connections) { _connectionsPerHost = connections; }

    // Queues the download unless the tile is already queued or running.
    void enqueue(TileId tile, const QNetworkRequest& request);
    bool contains(TileId tile) const;
    // Drops everything not in tiles.
    void retainOnly(const QSet<TileId>& tiles);
    void clear() { retainOnly({}); }

    int runningCount() const { return int(_running.size()); }
    int queuedCount() const { return int(_queue.size()); }

Q_SIGNALS:
    // Every download that was not dropped ends here once, good or bad.
    void finished(const TileDownloadQueue::Result& result);

private:
    struct Pending {
        TileId tile;
        QNetworkRequest request;
    };
    struct Running {
        QNetworkReply* reply = nullptr;
        QString host;
    };

    void startWhatFits();
    void onFinished(TileId tile);
    void release(TileId tile);

    QNetworkAccessManager _network;
    QList<Pending> _queue;
    QHash<TileId, Running> _running;
    QHash<QString, int> _perHost;
    int _connectionsPerHost = defaultConnectionsPerHost;
};
