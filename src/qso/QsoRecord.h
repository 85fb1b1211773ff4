#pragma once

#include "qso/QsoDateTime.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <array>
#include <optional>

// One logged contact through a satellite. The twelve texts are never absent
// (an absent value is empty) and nothing checks their form when read back:
// every reader copes with free text.
struct QsoRecord {
    QString callsign;
    QString satellite;
    QString qsoDate;  // UTC, yyyyMMdd as the New QSO page writes it
    QString timeOn;   // UTC, HH:mm:ss, or HH:mm from imports
    QString mode;
    QString grid;
    QString txBand;
    QString txFreq;
    QString rxBand;
    QString rxFreq;
    QString myCallsign;
    QString myGrid;
    QsoDateTime timestamp;  // when the record was made; an edit keeps it

    // The JSON keys in the order the log writes them.
    static constexpr int keyCount = 13;
    static const std::array<QString, keyCount>& keys();
    // The text field under keys()[index], for index < 12.
    QString& text(int index);
    const QString& text(int index) const;

    // A missing key or null gives an empty text; any other value that is not
    // a string makes the whole record unusable, and its key is reported in
    // `unusableKey`. A timestamp that is missing, empty or unreadable is the
    // clock's current local time. Unknown keys are ignored.
    static std::optional<QsoRecord> fromJson(const QJsonObject& json, QString* unusableKey = nullptr);
    // The timestamp a stored text stands for (see fromJson).
    static QsoDateTime timestampFromText(QStringView text);

    // One compact JSON object, keys in table order, UTF-8 without escapes
    // beyond those JSON requires.
    QByteArray toJson() const;
    void appendJson(QByteArray& out) const;

    // The twelve texts replaced, the timestamp kept: an edit is the same
    // contact, made when it was first made.
    QsoRecord copyWith(const QString& callsign, const QString& satellite, const QString& qsoDate, const QString& timeOn,
                       const QString& mode, const QString& grid, const QString& txBand, const QString& txFreq,
                       const QString& rxBand, const QString& rxFreq, const QString& myCallsign,
                       const QString& myGrid) const;

    // When the contact was made, from qsoDate and timeOn read as local
    // wall-clock time without zone conversion (they are UTC by convention);
    // components out of range roll over. The timestamp when they cannot be
    // read: a date shorter than eight characters, fewer than two time
    // pieces, a piece that is not an integer.
    QsoDateTime getQsoDateTime() const;

    // DD/MM/YYYY from an eight-character date, else the date as stored.
    QString getFormattedDate() const;
    // HH:MM:SS from six characters without a colon, else the time as stored.
    QString getFormattedTime() const;

    // Same twelve texts: what an operator sees of a contact. The timestamp is
    // left out because a record stored without one gets a new one on every
    // read.
    bool sameContact(const QsoRecord& other) const;

    friend bool operator==(const QsoRecord&, const QsoRecord&) = default;
};
