#include "map/MapDetails.h"

#include "geo/MaidenheadEncoder.h"
#include "orbit/DopplerText.h"
#include "orbit/ElementAge.h"

#include <cmath>

namespace {

// Label runs are drawn heavier than the value runs beside them.
constexpr int labelWeight = 700;
constexpr int valueWeight = 600;

QString locator(GeoPoint point)
{
    return MaidenheadEncoder::_latLngToMaidenhead(point, MapDetails::locatorPrecision);
}

QString decimals(double value, int places)
{
    // NaN or infinity shows as three dashes rather than as a number.
    return std::isfinite(value) ? QString::number(value, 'f', places) : QStringLiteral("---");
}

MapDetails::Line labelled(MapDetailsColors::Line kind, const QString& label, const QString& value)
{
    return {kind, {{label, 12, labelWeight}, {value, 12, valueWeight}}, {}};
}

using Shift = QString (*)(double megahertz, double rangeRateKmPerSecond);

void appendDoppler(QList<MapDetails::Line>& lines, const QString& label, const QString& frequencyText,
                   double rangeRate, Shift shift)
{
    const std::optional<double> nominal = DopplerText::megahertz(frequencyText);
    // A frequency text that DopplerText cannot read as megahertz gives no line at all.
    if (nominal)
        lines.append(labelled(MapDetailsColors::Line::Doppler, label, shift(*nominal, rangeRate) + QStringLiteral(" MHz")));
}

// What only an orbit computed here tells: how old its elements are, and the
// frequencies to tune now.
void appendOrbitLines(QList<MapDetails::Line>& lines, const MapDetails::Satellite& satellite)
{
    using Kind = MapDetailsColors::Line;
    if (satellite.elementAgeDays) {
        const double days = *satellite.elementAgeDays;
        // A stale age changes only the line's kind, and so its colour, not its text.
        lines.append({ElementAge::isStale(days) ? Kind::StaleElements : Kind::Elements,
                      {{ElementAge::text(days), 12, labelWeight}},
                      {}});
    }
    if (satellite.rangeRateKmPerSecond) {
        const double rate = *satellite.rangeRateKmPerSecond;
        appendDoppler(lines, QStringLiteral("Downlink with Doppler: "), satellite.downlinkFrequency, rate,
                      &DopplerText::downlink);
        appendDoppler(lines, QStringLiteral("Uplink with Doppler: "), satellite.uplinkFrequency, rate,
                      &DopplerText::uplink);
    }
}

}  // namespace

QString MapDetails::Line::plainText() const
{
    QString text;
    for (const Run& run : runs)
        text += run.text;
    // The tab separates the right-aligned trailing runs, and appears only when there are some.
    if (!trailing.isEmpty())
        text += u'\t';
    for (const Run& run : trailing)
        text += run.text;
    return text;
}

QString MapDetails::gridAt(GeoPoint center, double zoom)
{
    // Finer steps at higher zoom: zoom 9 gives 6 characters, 5 gives 4, 4 gives 2, and 12 and
    // above give 8.
    const int precision = zoom >= 12 ? 8 : zoom >= 8.5 ? 6 : zoom >= 4.5 ? 4 : 2;
    return MaidenheadEncoder::_latLngToMaidenhead(center, precision);
}

QString MapDetails::title(bool english)
{
    return english ? QStringLiteral("Details Panel") : QStringLiteral("مساحة المعلومات");
}

QList<MapDetails::Line> MapDetails::lines(const State& state)
{
    using Kind = MapDetailsColors::Line;
    QList<Line> lines;
    lines.append({Kind::Position,
                  {{QStringLiteral("Current: ") + state.currentGrid, 12, labelWeight}},
                  {{QStringLiteral("Zoom: ") + QString::number(state.zoom, 'f', 1), 12, labelWeight}}});
    if (state.device) {
        lines.append(
            {Kind::Device, {{QStringLiteral("You are here: ") + locator(*state.device), 12, labelWeight}}, {}});
    } else if (state.stationStandIn) {
        lines.append(
            labelled(Kind::Device, QStringLiteral("No device location, using QTH: "), locator(*state.stationStandIn)));
    }
    if (state.station)
        lines.append(labelled(Kind::Station, QStringLiteral("Saved QTH: "), locator(*state.station)));
    if (state.workedSquares > 0)
        lines.append(
            labelled(Kind::WorkedSquares, QStringLiteral("Worked Grids: "), QString::number(state.workedSquares)));
    if (state.pin) {
        lines.append(labelled(Kind::Pin, QStringLiteral("Pinpoint clicked: "), locator(*state.pin)));
        if (state.device && state.pinDistance > 0)
            lines.append(labelled(Kind::PinDistance, QStringLiteral("Bearing distance: "),
                                  QString::number(state.pinDistance, 'f', 2) + QStringLiteral(" km")));
    }
    if (state.satellite) {
        const Satellite& satellite = *state.satellite;
        if (!state.device && !state.stationStandIn) {
            lines.append(labelled(Kind::SatelliteRealTime, satellite.name + QStringLiteral(" Tracking: "),
                                  QStringLiteral("Real-time position")));
        } else {
            lines.append({Kind::Satellite,
                          {
                              {satellite.name + QStringLiteral(", "), 12, labelWeight},
                              {QStringLiteral("Distance: "), 10, labelWeight},
                              {decimals(satellite.slantRange, 1) + QStringLiteral("km, "), 10, valueWeight},
                              {QStringLiteral("Elevation: "), 12, labelWeight, true},
                              {decimals(satellite.elevation, 1) + QStringLiteral("°"), 12, valueWeight, true},
                              {QStringLiteral(", Bearing: "), 10, labelWeight},
                              {decimals(satellite.azimuth, 0) + QStringLiteral("°"), 10, valueWeight},
                          },
                          {}});
        }
        appendOrbitLines(lines, satellite);
    }
    if (!state.withoutData.isEmpty()) {
        QString text = QStringLiteral("No data: ");
        // With six names: the first four are joined, then " +2 more".
        text += state.withoutData.mid(0, namedWithoutData).join(QStringLiteral(", "));
        if (const qsizetype more = state.withoutData.size() - namedWithoutData; more > 0) {
            text += QStringLiteral(" +");
            text += QString::number(more);
            text += QStringLiteral(" more");
        }
        lines.append({Kind::NoData, {{text, 12, labelWeight}}, {}});
    }
    return lines;
}

bool MapDetails::showsAlert(const State& state)
{
    return state.passAlertActive && (state.device || state.stationStandIn);
}

QString MapDetails::alertText(const State& state)
{
    // An empty name falls back to the word "Satellite".
    const QString name = state.alertSatelliteName.isEmpty() ? QStringLiteral("Satellite") : state.alertSatelliteName;
    return QStringLiteral("🛰️ ") + name +
           QStringLiteral(" footprint approaching / approached your location! 🛰️");
}
