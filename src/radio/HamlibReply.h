#pragma once

#include <QList>
#include <QString>

#include <utility>

// One answer of rigctld or rotctld in the extended form: the "Key: value"
// lines and the closing return code (0: done; negative: hamlib's error).
struct HamlibReply {
    int code = 0;
    QList<std::pair<QString, QString>> values;

    bool ok() const { return code == 0; }
    // The value under `key`, empty when the answer has none.
    QString value(const QString& key) const
    {
        for (const auto& [k, v] : values) {
            if (k == key)
                return v;
        }
        return {};
    }
};
