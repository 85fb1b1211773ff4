#include "orbit/ElementStore.h"

#include "core/FileReplacer.h"
#include "core/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

namespace {

QString isoText(const QDateTime& time)
{
    return time.isValid() ? time.toUTC().toString(Qt::ISODateWithMs) : QString();
}

QDateTime fromIsoText(const QString& text)
{
    QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
    return time.isValid() ? time.toUTC() : QDateTime();
}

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
    if (!store) {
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
    const QJsonDocument document =
        file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll(), &error) : QJsonDocument();
    file.close();
    if (!document.isObject()) {
        const QString aside = _filePath + QStringLiteral(".unreadable");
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
        if (!ok)
            continue;
        _entries.insert(id, {o.value(QLatin1StringView("line1")).toString(), o.value(QLatin1StringView("line2")).toString(),
                             fromIsoText(o.value(QLatin1StringView("fetched")).toString()),
                             fromIsoText(o.value(QLatin1StringView("requested")).toString())});
    }
}

bool ElementStore::save() const
{
    QJsonObject all;
    for (auto it = _entries.cbegin(); it != _entries.cend(); ++it)
        all.insert(QString::number(it.key()), QJsonObject{{QStringLiteral("line1"), it->line1},
                                                          {QStringLiteral("line2"), it->line2},
                                                          {QStringLiteral("fetched"), isoText(it->fetched)},
                                                          {QStringLiteral("requested"), isoText(it->requested)}});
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

bool ElementStore::shouldRequest(qint64 noradId, const QDateTime& now) const
{
    const auto it = _entries.constFind(noradId);
    if (it == _entries.cend())
        return true;
    const auto since = [&](const QDateTime& then) { return std::chrono::milliseconds(then.msecsTo(now)); };
    if (it->requested.isValid() && since(it->requested) < requestGap)
        return false;
    return !it->fetched.isValid() || since(it->fetched) >= refreshAge;
}

bool ElementStore::storeFetched(qint64 noradId, const QString& line1, const QString& line2, const QDateTime& at)
{
    Entry& e = _entries[noradId];
    e.line1 = line1;
    e.line2 = line2;
    e.fetched = at.toUTC();
    e.requested = at.toUTC();
    return save();
}

bool ElementStore::noteRequest(qint64 noradId, const QDateTime& at)
{
    _entries[noradId].requested = at.toUTC();
    return save();
}
