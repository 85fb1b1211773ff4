/*
 * Checks tile URL templates, builds a source for the light or dark theme with its credits, and
 * turns a tile into a concrete address by text substitution. forTheme relies on templateProblem to
 * decide whether to fall back to the preference's default template. url and attributionText read
 * the template and credits it sets, and attributionText also feeds TileSource equality.
 */
#include "map/TileSource.h"

#include "core/Log.h"
#include "settings/Settings.h"

namespace {
const QUrl osmCopyright(QStringLiteral("https://www.openstreetmap.org/copyright"));
const QUrl cartoAttributions(QStringLiteral("https://carto.com/attributions"));
}  // namespace

QString TileSource::templateProblem(const QString& urlTemplate)
{
    if (urlTemplate.trimmed().isEmpty())
        return QStringLiteral("The tile address is empty.");
    for (const QLatin1StringView part :
         {QLatin1StringView("{z}"), QLatin1StringView("{x}"), QLatin1StringView("{y}")}) {
        if (!urlTemplate.contains(part))
            return QStringLiteral("The tile address must contain {z}, {x} and {y}.");
    }
    // The placeholders are filled with sample values first, so the checks see an address shaped
    // like the ones the server will actually get.
    QString probe = urlTemplate;
    probe.replace(QLatin1StringView("{s}"), QLatin1StringView("a"))
        .replace(QLatin1StringView("{z}"), QLatin1StringView("0"))
        .replace(QLatin1StringView("{x}"), QLatin1StringView("0"))
        .replace(QLatin1StringView("{y}"), QLatin1StringView("0"));
    const QUrl url(probe, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return QStringLiteral("The tile address is not a valid web address.");
    if (url.scheme() != QLatin1StringView("https") && url.scheme() != QLatin1StringView("http"))
        return QStringLiteral("The tile address must start with https:// or http://.");
    return {};
}

TileSource TileSource::forTheme(bool dark, const QString& urlTemplate)
{
    TileSource source;
    // The fallback is the preference's default value, not whatever the operator stored.
    const Setting<QString>& setting = dark ? Settings::tileUrlDark : Settings::tileUrlLight;
    const QString fallback = setting.absent();
    // An empty template goes straight to the fallback without a warning; a non-empty one is
    // trimmed and then checked.
    source._template = urlTemplate.isEmpty() ? fallback : urlTemplate.trimmed();
    const QString problem = templateProblem(source._template);
    if (!problem.isEmpty()) {
        source._warning = problem + QStringLiteral(" Using the public map tiles instead.");
        qCWarning(lcMap) << "tile address refused:" << problem;
        source._template = fallback;
    }
    // The first credit is always present, and the dark theme appends a second after it, which
    // fixes their reading order.
    source._attribution = {{QStringLiteral("© OpenStreetMap contributors"), osmCopyright}};
    if (dark)
        source._attribution.append({QStringLiteral("© CARTO"), cartoAttributions});
    return source;
}

TileSource TileSource::fromSettings(bool dark)
{
    return forTheme(dark, (dark ? Settings::tileUrlDark : Settings::tileUrlLight).value());
}

QUrl TileSource::url(TileId tile) const
{
    // The letter comes from (x + y) % 4, so a tile always gets the same subdomain; tile 3/5/2
    // gives 7 % 4 = 3, the fourth letter.
    static constexpr char subdomains[] = "abcd";
    QString text = _template;
    text.replace(QLatin1StringView("{s}"), QString(QLatin1Char(subdomains[(tile.x + tile.y) % 4])))
        .replace(QLatin1StringView("{z}"), QString::number(tile.z))
        .replace(QLatin1StringView("{x}"), QString::number(tile.x))
        .replace(QLatin1StringView("{y}"), QString::number(tile.y));
    return QUrl(text);
}

QString TileSource::attributionText() const
{
    // The parts are joined by single spaces, without their links.
    QStringList parts;
    for (const AttributionPart& part : _attribution)
        parts.append(part.text);
    return parts.join(QLatin1Char(' '));
}
