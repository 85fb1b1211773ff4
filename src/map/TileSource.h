#pragma once

#include "map/TileId.h"

#include <QList>
#include <QString>
#include <QUrl>

// A raster tile server: its URL template and the credit its terms ask for.
//
// The template holds {z}, {x} and {y}, and may hold {s}, which becomes one of
// the subdomains a to d, picked by the tile so that a tile always has the same
// address (and so the same cache entry). Only http and https templates are
// used; anything else falls back to the public server with a warning.
class TileSource
{
public:
    struct AttributionPart {
        QString text;
        QUrl link;
    };

    // The light theme's OpenStreetMap tiles or the dark theme's CARTO tiles,
    // from the given template (the public server's when empty or unusable).
    static TileSource forTheme(bool dark, const QString& urlTemplate = {});
    // The same from the tile_url_light / tile_url_dark preference; needs the
    // settings store open.
    static TileSource fromSettings(bool dark);

    // Why a template cannot be used, or empty when it can.
    static QString templateProblem(const QString& urlTemplate);

    QString urlTemplate() const { return _template; }
    QUrl url(TileId tile) const;
    // What the server's credit says, in reading order; each part opens its
    // link when clicked.
    const QList<AttributionPart>& attribution() const { return _attribution; }
    QString attributionText() const;
    // Set when the template asked for could not be used; a text for the operator.
    QString warning() const { return _warning; }

    friend bool operator==(const TileSource& a, const TileSource& b)
    {
        return a._template == b._template && a.attributionText() == b.attributionText();
    }

private:
    QString _template;
    QList<AttributionPart> _attribution;
    QString _warning;
};
