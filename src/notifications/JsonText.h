#pragma once

#include <QList>
#include <QPair>
#include <QString>

// JSON written by hand where the order of keys or the form of a number is
// part of the format: QJsonDocument sorts keys and writes 45.0 as 45.
namespace JsonText {
// A quoted, escaped JSON string.
QString string(const QString& text);
// The shortest form that reads back to the same value, always with a
// fraction or exponent (45.0, 232.27). Only finite values are JSON.
QString number(double value);
// An object of already-written member values, in the given order.
QString object(const QList<QPair<QString, QString>>& members);
}  // namespace JsonText
