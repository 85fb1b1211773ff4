/*
 * Keeps pending requests in order and running replies keyed by tile, with a per-host count that
 * startWhatFits checks before each start and release lowers on each end, so the count matches the
 * replies running for that host.
 */
#include "map/TileDownloadQueue.h"

#include <algorithm>

TileDownloadQueue::TileDownloadQueue(QObject* parent) : QObject(parent)
{}

bool TileDownloadQueue::contains(TileId tile) const
{
    return _running.contains(tile) ||
           std::any_of(_queue.cbegin(), _queue.cend(), [&](const Pending& p) { return p.tile == tile; });
}

void TileDownloadQueue::enqueue(TileId tile, const QNetworkRequest& request)
{
    if (contains(tile))
        return;
    _queue.append({tile, request});
    startWhatFits();
}

void TileDownloadQueue::retainOnly(const QSet<TileId>& tiles)
{
    _queue.removeIf([&](const Pending& p) { return !tiles.contains(p.tile); });
    // A copy of the keys, since release removes entries from _running during the loop.
    const QList<TileId> running = _running.keys();
    for (const TileId tile : running) {
        if (tiles.contains(tile))
            continue;
        QNetworkReply* reply = _running.value(tile).reply;
        release(tile);
        // Disconnected first, so the finished signal of the aborted reply never reaches onFinished
        // for a tile already released.
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    startWhatFits();
}

void TileDownloadQueue::startWhatFits()
{
    for (auto it = _queue.begin(); it != _queue.end();) {
        const QString host = it->request.url().host();
        // A full host is passed over, not waited on, so tiles of another host queued behind it can
        // start.
        if (_perHost.value(host) >= _connectionsPerHost) {
            ++it;
            continue;
        }
        const TileId tile = it->tile;
        QNetworkReply* reply = _network.get(it->request);
        it = _queue.erase(it);
        _running.insert(tile, {reply, host});
        ++_perHost[host];
        connect(reply, &QNetworkReply::finished, this, [this, tile] { onFinished(tile); });
    }
}

void TileDownloadQueue::release(TileId tile)
{
    const Running running = _running.take(tile);
    // Hosts at zero are removed, so the hash holds only hosts with downloads running.
    if (--_perHost[running.host] <= 0)
        _perHost.remove(running.host);
}

void TileDownloadQueue::onFinished(TileId tile)
{
    QNetworkReply* reply = _running.value(tile).reply;
    release(tile);
    Result result;
    result.tile = tile;
    result.url = reply->request().url();
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // The body is read only on success; headers are taken either way.
    if (reply->error() == QNetworkReply::NoError)
        result.data = reply->readAll();
    result.headers = reply->rawHeaderPairs();
    reply->deleteLater();
    // The freed slot is refilled before the signal, so a handler that calls retainOnly or enqueue
    // sees the new running set.
    startWhatFits();
    Q_EMIT finished(result);
}
