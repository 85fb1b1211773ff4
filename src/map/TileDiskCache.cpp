/*
 * Wraps a QNetworkDiskCache behind a mutex. Each body is stored with the expiry from expiryFrom
 * and with only its ETag and Last-Modified headers. find returns body, expiry and validators;
 * store writes an answer or removes the entry on no-store; refresh moves the expiry of an entry
 * already on disk.
 */
#include "map/TileDiskCache.h"

#include <QLocale>
#include <QStandardPaths>

#include <algorithm>
#include <memory>

namespace {

// Case-insensitive, as HTTP header names are; the first match wins, and an absent header gives an
// empty array.
QByteArray header(const QList<QNetworkReply::RawHeaderPair>& headers, const QByteArray& name)
{
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

QNetworkCacheMetaData::RawHeaderList validators(const QList<QNetworkReply::RawHeaderPair>& headers)
{
    QNetworkCacheMetaData::RawHeaderList kept;
    // Stored under these exact spellings whatever case the server used, which is what lets find
    // and refresh compare names exactly.
    for (const QByteArray& name : {QByteArray("ETag"), QByteArray("Last-Modified")}) {
        const QByteArray value = header(headers, name);
        if (!value.isEmpty())
            kept.append({name, value});
    }
    return kept;
}

// The date format HTTP prescribes ("Sun, 06 Nov 1994 08:49:37 GMT"), which
// Qt's RFC 2822 reader refuses for its "GMT"; other RFC 2822 forms as well.
QDateTime httpDate(const QByteArray& text)
{
    const QString value = QString::fromLatin1(text).trimmed();
    QDateTime at = QLocale::c().toDateTime(value, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'"));
    if (at.isValid()) {
        // The parse yields a local time; the text says GMT, so the same clock reading is marked as
        // UTC.
        at.setTimeSpec(Qt::UTC);
        return at;
    }
    return QDateTime::fromString(value, Qt::RFC2822Date);
}

}  // namespace

QString TileDiskCache::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/tiles");
}

TileDiskCache::TileDiskCache(const QString& folder, qint64 maximumBytes)
{
    _cache.setCacheDirectory(folder);
    _cache.setMaximumCacheSize(maximumBytes);
}

std::optional<QDateTime> TileDiskCache::expiryFrom(const QList<QNetworkReply::RawHeaderPair>& headers,
                                                   const QDateTime& now)
{
    // Lower-cased so directives compare in one case; they are read in order and the first
    // no-store, no-cache or readable max-age decides, so "public, max-age=86400" gives now plus
    // one day.
    const QByteArray cacheControl = header(headers, "Cache-Control").toLower();
    for (QByteArray directive : cacheControl.split(',')) {
        directive = directive.trimmed();
        if (directive == "no-store")
            return std::nullopt;
        if (directive == "no-cache")
            return now;
        if (directive.startsWith("max-age=")) {
            bool ok = false;
            const qint64 seconds = directive.mid(8).toLongLong(&ok);
            // A malformed or negative max-age is skipped and the next directive read.
            if (ok && seconds >= 0)
                return now.addSecs(seconds);
        }
    }
    const QByteArray expires = header(headers, "Expires");
    if (!expires.isEmpty()) {
        const QDateTime at = httpDate(expires);
        // An unreadable date ("0", "-1") means "already expired" in HTTP.
        return at.isValid() ? at.toUTC() : now;
    }
    return now.addDays(defaultLifetimeDays);
}

std::optional<TileDiskCache::Entry> TileDiskCache::find(const QUrl& url)
{
    const QMutexLocker lock(&_mutex);
    const QNetworkCacheMetaData meta = _cache.metaData(url);
    if (!meta.isValid())
        return std::nullopt;
    // The device from data() is the caller's to delete; the unique_ptr closes it on each return.
    std::unique_ptr<QIODevice> device(_cache.data(url));
    if (!device)
        return std::nullopt;
    Entry entry;
    entry.data = device->readAll();
    entry.expires = meta.expirationDate().toUTC();
    for (const auto& [name, value] : meta.rawHeaders()) {
        if (name == "ETag")
            entry.etag = value;
        else if (name == "Last-Modified")
            entry.lastModified = value;
    }
    return entry;
}

void TileDiskCache::store(const QUrl& url, const QByteArray& data, const QList<QNetworkReply::RawHeaderPair>& headers,
                          const QDateTime& now)
{
    // Computed before locking, as it reads only the headers.
    const std::optional<QDateTime> expires = expiryFrom(headers, now);
    const QMutexLocker lock(&_mutex);
    if (!expires) {
        // Drops any copy kept from an earlier answer, so a no-store tile is not shown from disk
        // again.
        _cache.remove(url);
        return;
    }
    QNetworkCacheMetaData meta;
    meta.setUrl(url);
    meta.setSaveToDisk(true);
    meta.setExpirationDate(*expires);
    meta.setRawHeaders(validators(headers));
    QIODevice* device = _cache.prepare(meta);
    // When the cache gives no device, the answer is simply not kept.
    if (!device)
        return;
    device->write(data);
    _cache.insert(device);
}

void TileDiskCache::refresh(const QUrl& url, const QList<QNetworkReply::RawHeaderPair>& headers, const QDateTime& now)
{
    const std::optional<QDateTime> expires = expiryFrom(headers, now);
    const QMutexLocker lock(&_mutex);
    QNetworkCacheMetaData meta = _cache.metaData(url);
    // A 304 for a tile not on disk, or one marked no-store, leaves the cache as it is.
    if (!meta.isValid() || !expires)
        return;
    meta.setExpirationDate(*expires);
    // A 304 may carry new validators; keep the old ones it leaves out.
    QNetworkCacheMetaData::RawHeaderList kept = validators(headers);
    for (const auto& old : meta.rawHeaders()) {
        if (std::none_of(kept.cbegin(), kept.cend(), [&](const auto& h) { return h.first == old.first; }))
            kept.append(old);
    }
    meta.setRawHeaders(kept);
    _cache.updateMetaData(meta);
}

qint64 TileDiskCache::size()
{
    const QMutexLocker lock(&_mutex);
    return _cache.cacheSize();
}
