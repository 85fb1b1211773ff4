#pragma once

#include "core/Timer.h"
#include "geo/GeoPoint.h"
#include "passes/PassSource.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <optional>

// The line "Next: AO-91 in 46:12" over the tracking map: the next pass of the
// enabled satellites over the station, from the pass source in use. The
// passes of the next day are asked once per satellite and kept; as each pass
// starts the line moves on to the next kept one, and only when none is left
// (or the station or the satellites change) are they asked again, so N2YO is
// never asked at a tick.
class NextPassWatch : public QObject
{
    Q_OBJECT
public:
    // context: the screen on which request-counter warnings may appear.
    NextPassWatch(PassSourceInUse source, QObject* context, QObject* parent = nullptr);

    void start(std::optional<GeoPoint> station, const QStringList& satellites);
    void stop();

    // Empty while nothing is known (stopped, still asking, no pass in a day).
    const QString& text() const { return _text; }
    // The passes asked so far, for the request economy.
    int searches() const { return _searches; }

    // "46:12", or "2:05:10" from an hour on.
    static QString countdown(qint64 seconds);

Q_SIGNALS:
    void textChanged(const QString& text);

private:
    struct Rise {
        QString satellite;
        QDateTime start;
    };

    QCoro::Task<> _refresh();
    void _onTick();
    void _setText(const QString& text);

    PassSourceInUse _source;
    QPointer<QObject> _context;
    Timer _tick;
    std::optional<GeoPoint> _station;
    QStringList _satellites;
    // Earliest first; those that have started are dropped at the tick.
    QList<Rise> _rises;
    // A day without a pass (or every request failing) is asked again after
    // an hour, not at the next tick.
    QDateTime _askAgainAt;
    bool _asking = false;
    quint64 _generation = 0;
    int _searches = 0;
    QString _text;
};
