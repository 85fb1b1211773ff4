/*
 * Keeps element lines per NORAD ID in memory and in one JSON object keyed by the ID's decimal
 * text. The file is loaded once at construction and rewritten whole on every store call. Each
 * entry carries its lines, its UTC store time and its origin. elements() parses lines lazily and
 * caches the result per ID, and isDue decides from origin and age whether the service should be
 * asked.
 */
#include "orbit/ElementStore.h"

#include "core/FileReplacer.h"
#include "core/Log.h"
#include "orbit/TleError.h"
#include "orbit/TleReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

namespace {

QString isoText(const QDateTime& time)
{
    // Times are stored in UTC with milliseconds; an invalid time becomes an empty string.
    return time.isValid() ? time.toUTC().toString(Qt::ISODateWithMs) : QString();
}

QDateTime fromIsoText(const QString& text)
{
    QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
    // An empty or malformed time reads as invalid, which isDue takes as due.
    return time.isValid() ? time.toUTC() : QDateTime();
}

// Only file entries carry an origin key; a missing or other value reads as Service.
const QString fileOrigin = QStringLiteral("file");

} // namespace

ElementStore::ElementStore(QString filePath) : _filePath(std::move(filePath))
{
    load();
}

QString ElementStore::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/elements.json");
}

std::shared_ptr<ElementStore> ElementStore::shared()
{
    static std::weak_ptr<ElementStore> open;
    std::shared_ptr<ElementStore> store = open.lock();
    // The weak pointer keeps the store alive only while someone holds it, and a changed data
    // folder also opens a fresh one.
    if (!store || store->filePath() != defaultPath()) {
        store = std::make_shared<ElementStore>(defaultPath());
        open = store;
    }
    return store;
}

void ElementStore::load()
{
    if (const int removed = FileReplacer::removeLeftovers(_filePath))
        qCInfo(lcN2yo) << "removed" << removed << "temporary element files left by an interrupted save";
    QFile file(_filePath);
    if (!file.exists())
        return;
    QJsonParseError error;
    // A file that cannot be opened yields a null document and is set aside just like one that does
    // not parse.
    const QJsonDocument document =
        file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll(), &error) : QJsonDocument();
    file.close();
    if (!document.isObject()) {
        const QString aside = _filePath + QStringLiteral(".unreadable");
        // The old aside copy is removed first, because QFile::rename does not overwrite an
        // existing file.
        QFile::remove(aside);
        QFile::rename(_filePath, aside);
        qCWarning(lcN2yo) << "element store did not read; set aside as" << aside;
        return;
    }
    const QJsonObject all = document.object();
    for (auto it = all.begin(); it != all.end(); ++it) {
        bool ok = false;
        const qint64 id = it.key().toLongLong(&ok);
        const QJsonObject o = it.value().toObject();
        // Keys that are not integers are skipped. A value that is not an object gives empty lines,
        // which elements() reads as none and isDue treats as due.
        if (!ok)
            continue;
        const Origin origin =
            o.value(QLatin1StringView("origin")).toString() == fileOrigin ? Origin::File : Origin::Service;
        _entries.insert(id, {o.value(QLatin1StringView("line1")).toString(), o.value(QLatin1StringView("line2")).toString(),
                             fromIsoText(o.value(QLatin1StringView("fetched")).toString()), origin});
    }
}

bool ElementStore::save() const
{
    QJsonObject all;
    for (auto it = _entries.cbegin(); it != _entries.cend(); ++it) {
        QJsonObject entry{{QStringLiteral("line1"), it->line1},
                          {QStringLiteral("line2"), it->line2},
                          {QStringLiteral("fetched"), isoText(it->fetched)}};
        if (it->origin == Origin::File)
            entry.insert(QStringLiteral("origin"), fileOrigin);
        all.insert(QString::number(it.key()), entry);
    }
    // On failure the entries stay changed in memory only.
    const FileWriteError error = FileReplacer::replace(_filePath, QJsonDocument(all).toJson(QJsonDocument::Compact));
    if (error.isError()) {
        qCWarning(lcN2yo) << "element store not written:" << error.message();
        return false;
    }
    return true;
}

std::optional<ElementStore::Entry> ElementStore::entry(qint64 noradId) const
{
    const auto it = _entries.constFind(noradId);
    if (it == _entries.cend())
        return std::nullopt;
    return *it;
}

std::optional<TwoLineElements> ElementStore::elements(qint64 noradId) const
{
    const auto entry = _entries.constFind(noradId);
    if (entry == _entries.cend() || entry->line1.isEmpty())
        return std::nullopt;
    // operator[] adds an empty Read on first use. Its empty lines never match the joined text,
    // which holds a newline, so the first call always parses.
    Read& read = _read[noradId];
    const QString lines = entry->line1 + u'\n' + entry->line2;
    if (read.lines != lines) {
        read.lines = lines;
        try {
            read.elements = TleReader::read(entry->line1, entry->line2);
        } catch (const TleError& error) {
            qCWarning(lcN2yo) << "stored elements of" << noradId << "do not read:" << error.what();
            read.elements.reset();
        }
    }
    return read.elements;
}

bool ElementStore::isDue(qint64 noradId, const QDateTime& now) const
{
    const auto it = _entries.constFind(noradId);
    if (it == _entries.cend() || it->line1.isEmpty())
        return true;
    if (it->origin == Origin::File)
        return false;
    // A negative interval, where the set was fetched after now, is not due. For example, a set
    // fetched 23 h ago is not due, while one fetched 24 h ago is.
    return !it->fetched.isValid() || std::chrono::milliseconds(it->fetched.msecsTo(now)) >= refreshAge;
}

bool ElementStore::store(qint64 noradId, const QString& line1, const QString& line2, const QDateTime& at,
                         Origin origin)
{
    _entries.insert(noradId, Entry{line1, line2, at.toUTC(), origin});
    return save();
}

bool ElementStore::storeAll(const QList<Stored>& sets, const QDateTime& at, Origin origin)
{
    for (const Stored& set : sets)
        _entries.insert(set.noradId, Entry{set.line1, set.line2, at.toUTC(), origin});
    return save();
}
