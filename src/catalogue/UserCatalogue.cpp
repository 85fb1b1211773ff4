/*
 * Keeps the operator's own satellites in memory and in one JSON file. load() reads the file once,
 * at construction. refusal() checks a new or changed satellite against the built-in list and the
 * other user entries. Every change goes through saveOrUndo(), which writes the whole list and
 * restores the copy taken before the change if the write fails. Entries that did not read stay in
 * _unread and are written back after the good ones.
 */
#include "catalogue/UserCatalogue.h"

#include "catalogue/SatelliteData.h"
#include "catalogue/UserSatelliteEntry.h"
#include "core/FileReplacer.h"
#include "core/Log.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString satellitesKey = u"satellites"_s;

// Radio keys are written only when radio details exist, and the beacon only when it is not empty;
// fromJson takes a missing "mode" to mean no radio details.
QJsonObject toJson(const UserSatellite& s)
{
    QJsonObject o{{u"noradId"_s, s.noradId}, {u"name"_s, s.name}};
    if (s.radio) {
        o.insert(u"mode"_s, s.radio->mode);
        o.insert(u"tone"_s, s.radio->tone);
        o.insert(u"txBand"_s, s.radio->txBand);
        o.insert(u"txFreq"_s, s.radio->txFreq);
        o.insert(u"rxBand"_s, s.radio->rxBand);
        o.insert(u"rxFreq"_s, s.radio->rxFreq);
    }
    if (!s.beacon.isEmpty())
        o.insert(u"beacon"_s, s.beacon);
    return o;
}

// None when the entry does not hold a satellite; `why` says what is wrong.
std::optional<UserSatellite> fromJson(const QJsonValue& value, QString& why)
{
    const QJsonObject o = value.toObject();
    // A missing or non-numeric noradId reads as -1 and fails the range test, and the last test
    // refuses fractions such as 25544.5.
    const double number = o.value(u"noradId"_s).toDouble(-1);
    if (!value.isObject() || number < 1 || number > double(UserSatelliteEntry::highestNumber) ||
        number != double(qint64(number))) {
        why = u"no NORAD number"_s;
        return std::nullopt;
    }
    UserSatellite s{qint64(number), o.value(u"name"_s).toString().trimmed(), std::nullopt,
                    o.value(u"beacon"_s).toString()};
    if (s.name.isEmpty()) {
        why = u"no name"_s;
        return std::nullopt;
    }
    // The "mode" key alone decides that radio details exist; any other radio key that is missing
    // or not a string reads as "N/A".
    if (o.contains(u"mode"_s)) {
        auto text = [&o](const QString& key) { return o.value(key).toString(u"N/A"_s); };
        s.radio = SatelliteDefaults{text(u"mode"_s),   text(u"tone"_s),   text(u"txBand"_s),
                                    text(u"txFreq"_s), text(u"rxBand"_s), text(u"rxFreq"_s)};
    }
    return s;
}

}  // namespace

UserCatalogue::UserCatalogue(QString filePath) : _filePath(std::move(filePath))
{
    load();
}

QString UserCatalogue::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + u"/satellites.json"_s;
}

UserCatalogue& UserCatalogue::instance()
{
    // The catalogue is kept across calls and replaced by a fresh one opened on the new path
    // whenever defaultPath() answers differently.
    static std::unique_ptr<UserCatalogue> open;
    const QString path = defaultPath();
    if (!open || open->filePath() != path)
        open = std::make_unique<UserCatalogue>(path);
    return *open;
}

const UserSatellite* UserCatalogue::find(QStringView name) const
{
    for (const UserSatellite& s : _satellites) {
        if (s.name == name)
            return &s;
    }
    return nullptr;
}

const UserSatellite* UserCatalogue::findIgnoringCase(QStringView name) const
{
    for (const UserSatellite& s : _satellites) {
        if (s.name.compare(name, Qt::CaseInsensitive) == 0)
            return &s;
    }
    return nullptr;
}

// Checks run in order: a built-in name in any letter case, a built-in number, then each other user
// entry for the same name in any case or the same number. The first one found is the answer.
std::optional<QString> UserCatalogue::refusal(const UserSatellite& satellite, std::optional<qint64> replacing) const
{
    for (const QString& builtIn : SatelliteData::builtInNames()) {
        if (builtIn.compare(satellite.name, Qt::CaseInsensitive) == 0)
            return u"\"%1\" is the name of a built-in satellite"_s.arg(builtIn);
    }
    if (const std::optional<QString> builtIn = SatelliteData::builtInNameOf(satellite.noradId))
        return u"NORAD %1 is the built-in %2"_s.arg(satellite.noradId).arg(*builtIn);
    for (const UserSatellite& other : _satellites) {
        // While replacing, the entry with the old number is skipped, so a satellite may keep its
        // own name or number when it is edited.
        if (replacing == other.noradId)
            continue;
        if (other.name.compare(satellite.name, Qt::CaseInsensitive) == 0)
            return u"\"%1\" is already in My Satellites"_s.arg(other.name);
        if (other.noradId == satellite.noradId)
            return u"NORAD %1 is already in My Satellites as %2"_s.arg(satellite.noradId).arg(other.name);
    }
    return std::nullopt;
}

std::optional<QString> UserCatalogue::add(const UserSatellite& satellite)
{
    if (std::optional<QString> refused = refusal(satellite, std::nullopt))
        return refused;
    const QList<UserSatellite> before = _satellites;
    _satellites.append(satellite);
    return saveOrUndo(before);
}

std::optional<QString> UserCatalogue::replace(qint64 noradId, const UserSatellite& satellite)
{
    const auto at = std::find_if(_satellites.begin(), _satellites.end(),
                                 [noradId](const UserSatellite& s) { return s.noradId == noradId; });
    if (at == _satellites.end())
        return u"NORAD %1 is not in My Satellites"_s.arg(noradId);
    if (std::optional<QString> refused = refusal(satellite, noradId))
        return refused;
    const QList<UserSatellite> before = _satellites;
    *at = satellite;
    return saveOrUndo(before);
}

std::optional<QString> UserCatalogue::remove(qint64 noradId)
{
    const QList<UserSatellite> before = _satellites;
    // removeIf answers how many entries it removed; zero means the number was absent, and the file
    // is not written.
    if (!_satellites.removeIf([noradId](const UserSatellite& s) { return s.noradId == noradId; }))
        return u"NORAD %1 is not in My Satellites"_s.arg(noradId);
    return saveOrUndo(before);
}

UserCatalogue::Added UserCatalogue::addAll(const QList<Named>& named)
{
    Added result;
    const QList<UserSatellite> before = _satellites;
    // Each entry is checked against the list as it grows, so a number named twice in one call
    // counts as known the second time.
    for (const Named& n : named) {
        if (SatelliteData::builtInNameOf(n.noradId) ||
            std::any_of(_satellites.begin(), _satellites.end(),
                        [&n](const UserSatellite& s) { return s.noradId == n.noradId; })) {
            ++result.known;
            continue;
        }
        if (n.name.isEmpty()) {
            result.problems << u"line %1: no name for NORAD %2 (its elements are loaded)"_s.arg(n.line).arg(n.noradId);
            continue;
        }
        // A name from the element file goes through the same checks as typed input, so the length
        // and number limits apply, and then against both lists.
        const UserSatelliteEntry::Read read = UserSatelliteEntry{QString::number(n.noradId), n.name}.read();
        std::optional<QString> refused = read.satellite ? refusal(*read.satellite, std::nullopt) : read.refusal;
        if (refused) {
            result.problems << u"line %1: %2"_s.arg(n.line).arg(*refused);
            continue;
        }
        _satellites.append(*read.satellite);
        ++result.added;
    }
    // Nothing added means no write. A failed write undoes the whole batch, so added returns to
    // zero while known and problems stay.
    if (result.added == 0)
        return result;
    if (std::optional<QString> failure = saveOrUndo(before)) {
        result.failure = *failure;
        result.added = 0;
    }
    return result;
}

void UserCatalogue::load()
{
    if (const int removed = FileReplacer::removeLeftovers(_filePath))
        qCInfo(lcCatalogue) << "removed" << removed << "temporary satellite files left by an interrupted save";
    QFile file(_filePath);
    if (!file.exists())
        return;
    QJsonParseError error{};
    const QJsonDocument document =
        file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll(), &error) : QJsonDocument();
    file.close();
    // A file that fails to open or is not a JSON object is renamed aside, replacing any earlier
    // ".unreadable" file.
    if (!document.isObject()) {
        const QString aside = _filePath + u".unreadable"_s;
        QFile::remove(aside);
        QFile::rename(_filePath, aside);
        _problems << u"the file did not read and was set aside as %1"_s.arg(aside);
        qCWarning(lcCatalogue) << "user catalogue did not read; set aside as" << aside;
        return;
    }
    const QJsonArray entries = document.object().value(satellitesKey).toArray();
    // Entries are numbered from 1 in problems. One that parses but clashes with a built-in
    // satellite or an entry already loaded is kept in _unread like a broken one, so of two
    // duplicates the first wins.
    for (qsizetype i = 0; i < entries.size(); ++i) {
        QString why;
        std::optional<UserSatellite> s = fromJson(entries[i], why);
        if (s) {
            if (std::optional<QString> refused = refusal(*s, std::nullopt))
                why = *refused;
            else
                _satellites.append(*s);
        }
        if (!why.isEmpty()) {
            _problems << u"entry %1: %2"_s.arg(i + 1).arg(why);
            _unread.append(entries[i]);
        }
    }
    if (!_problems.isEmpty())
        qCWarning(lcCatalogue) << "user catalogue entries skipped:" << _problems;
}

std::optional<QString> UserCatalogue::saveOrUndo(const QList<UserSatellite>& before)
{
    // Good entries come first and unread ones after, so a save can change the file's order.
    QJsonArray entries;
    for (const UserSatellite& s : _satellites)
        entries.append(toJson(s));
    for (const QJsonValue& unread : _unread)
        entries.append(unread);
    const FileWriteError error =
        FileReplacer::replace(_filePath, QJsonDocument(QJsonObject{{satellitesKey, entries}}).toJson());
    if (!error.isError())
        return std::nullopt;
    qCWarning(lcCatalogue) << "user catalogue not saved:" << error.message();
    _satellites = before;
    return error.message();
}
