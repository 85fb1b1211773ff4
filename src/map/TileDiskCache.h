#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QMutex>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QUrl>

#include <optional>

// Tiles on disk, in the per-user cache folder, as the tile servers' usage
// policies ask: each tile is fresh until the expiry its server gave
// (Cache-Control max-age, else Expires), or for 7 days when the server gave
// none. An expired tile stays on disk, is still shown, and is asked for again
// with its validators; only the size cap evicts files (least recently used
// first). Safe to call from any thread: the decoding threads read and write it.
class TileDiskCache
{
public:
    static constexpr qint64 defaultMaximumBytes = 200LL * 1024 * 1024;
    static constexpr int defaultLifetimeDays = 7;

    struct Entry {
        QByteArray data;
        QDateTime expires;  // UTC
        QByteArray etag;
        QByteArray lastModified;

        bool isFresh(const QDateTime& now) const { return expires.isValid() && now < expires; }
    };

    // The folder "tiles" under the XDG cache folder (~/.cache/<app>/tiles).
    static QString defaultFolder();

    explicit TileDiskCache(const QString& folder = defaultFolder(), qint64 maximumBytes = defaultMaximumBytes);

    std::optional<Entry> find(const QUrl& url);
    // Keeps an answer's body under the expiry its headers give; nothing is
    // kept when the server said no-store.
    void store(const QUrl& url, const QByteArray& data, const QList<QNetworkReply::RawHeaderPair>& headers,
               const QDateTime& now);
    // A 304 answer: the kept body is good again until the new expiry.
    void refresh(const QUrl& url, const QList<QNetworkReply::RawHeaderPair>& headers, const QDateTime& now);

    qint64 size();

    // When a body received at `now` with these headers stops being fresh;
    // nothing when the server forbade keeping it.
    static std::optional<QDateTime> expiryFrom(const QList<QNetworkReply::RawHeaderPair>& headers,
                                               const QDateTime& now);

private:
    QMutex _mutex;
    QNetworkDiskCache _cache;
};
