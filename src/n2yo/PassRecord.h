#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <utility>

// One predicted pass: a string-keyed record whose keys keep the order in which
// they were inserted. Values are QString, double, QVariantMap or QVariantList,
// so that records from other sources (with other kinds of values under the
// same keys) can be read by the same readers (PassReader).
class PassRecord
{
public:
    // Alias keys, in the order the records are built with.
    static const QStringList satelliteKeys;
    static const QStringList startKeys;
    static const QStringList endKeys;
    static const QStringList durationKeys;
    static const QStringList elevationKeys;
    // The keys the compass dialog takes its pass time from.
    static const QStringList compassTimeKeys;
    static const QString passKey;
    static const QString azElTimeKey;

    // Replaces the value of an existing key in place, else appends the key.
    void insert(const QString& key, const QVariant& value);
    // A present key holds a value that is not null.
    bool contains(const QString& key) const;
    QVariant value(const QString& key) const;
    QStringList keys() const;
    int size() const { return int(_entries.size()); }

    bool operator==(const PassRecord& other) const = default;

private:
    QList<std::pair<QString, QVariant>> _entries;
};
