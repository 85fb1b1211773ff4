/*
 * Writes JSON pieces by hand: escaped strings, numbers that always keep a fraction or exponent,
 * and objects whose members keep the caller's order.
 */
#include "notifications/JsonText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QStringList>

namespace JsonText {

QString string(const QString& text)
{
    // A compact one-element array serialises as ["…"]; dropping the first and last byte leaves the
    // quoted, escaped string.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

QString number(double value)
{
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    // 45 prints as "45" and becomes "45.0"; 232.27 and 1e+20 already have a dot or exponent and
    // stay as they are.
    if (!text.contains(u'.') && !text.contains(u'e'))
        text += QStringLiteral(".0");
    return text;
}

QString object(const QList<QPair<QString, QString>>& members)
{
    QStringList parts;
    for (const auto& [key, value] : members)
        parts << string(key) + u':' + value;
    return u'{' + parts.join(u',') + u'}';
}

}  // namespace JsonText
