#pragma once

#include <QHashFunctions>
#include <QString>

#include <optional>

// One tile of the server's pyramid: zoom z, column x and row y, both within
// 0 ... 2^z - 1.
struct TileId {
    int z = 0;
    int x = 0;
    int y = 0;

    // The tile one level up that holds this one.
    std::optional<TileId> parent() const
    {
        if (z == 0)
            return std::nullopt;
        return TileId{z - 1, x / 2, y / 2};
    }

    QString toString() const { return QStringLiteral("%1/%2/%3").arg(z).arg(x).arg(y); }

    friend bool operator==(const TileId&, const TileId&) = default;
};

inline size_t qHash(const TileId& tile, size_t seed = 0)
{
    return qHashMulti(seed, tile.z, tile.x, tile.y);
}
