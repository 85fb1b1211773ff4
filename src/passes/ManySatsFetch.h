#pragma once

#include "n2yo/PassRecord.h"
#include "passes/PassRequestWindow.h"
#include "passes/PassSource.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

// What the "Many Sats" form holds when the button is pressed.
struct ManySatsForm {
    QString locator;
    QString date;  // "DD-MM-YYYY"
    QString time;  // "HH:MM"
    int durationHours = 6;
};

// How a "Many Sats" request ended.
struct ManySatsResult {
    // The page was left (cancel() or a new run): show nothing, touch nothing.
    bool cancelled = false;
    // The form passed its checks and the page emptied its list (loadingStarted
    // was emitted). When false, `message` is the failed check's text and the
    // previous passes stay in the page's state.
    bool loadingStarted = false;
    // Shown instead of the list: a failed check, a window too far ahead, no
    // pass at all, or every satellite failing. Empty when passes were found.
    QString message;
    // Earliest start first, each named after the satellite asked for.
    QList<PassRecord> passes;
    // Names of the satellites whose request failed, in the order asked.
    QStringList failedSatellites;
    // The message-bar text when some satellites failed but others gave passes.
    std::optional<QString> warning;
    // The request as it was made, for the summary and exports (the fields may
    // be edited afterwards): locator trimmed and the window.
    QString locator;
    std::optional<PassRequestWindow> window;
};

// The "Many Sats" request: the form's checks in their order, the station
// written to `grid_location`, then every enabled satellite asked in turn —
// never two at once, each request counted before it is sent — and the passes
// inside the window that meet the elevation filter merged by start time. A
// satellite whose request fails is reported, the others go on. The passes
// come from the pass source the settings name when the run starts.
class ManySatsFetch : public QObject
{
    Q_OBJECT
public:
    explicit ManySatsFetch(PassSourceInUse source, QObject* parent = nullptr);
    ~ManySatsFetch() override;

    // `minElevation`: the `min_pass_angle` setting; `enabledSatellites` in
    // catalogue order; `warningContext`: the page, where the request counter
    // may show its warning. A new run supersedes one still running.
    QCoro::Task<ManySatsResult> run(ManySatsForm form, QStringList enabledSatellites, double minElevation,
                                    QObject* warningContext);

    // The page was left or the operator cancelled: no further satellite is asked; the answer to the
    // request in flight (or the passes being computed) is dropped and the run
    // ends as cancelled. Destroying the fetch stops it too: a run whose
    // request was out then never ends, one whose passes were being computed
    // ends as cancelled once the worker is done; either way nothing resumes
    // inside a page that is being destroyed.
    void cancel();

    bool isRunning() const { return _running; }
    // Satellites answered (or failed) so far, out of `total`; `asking` is the
    // satellite whose request is out, empty when none is.
    int answered() const { return _answered; }
    int total() const { return _total; }
    const QString& asking() const { return _asking; }

Q_SIGNALS:
    // The checks passed: the page shows its loading view and empties its list.
    void loadingStarted();
    void progressChanged(int answered, int total, const QString& asking);

private:
    bool _isCurrent(quint64 generation) const { return generation == _generation; }
    void _setProgress(int answered, int total, const QString& asking);

    // Should a step end while the fetch is being destroyed, the run sees a
    // stale generation and touches nothing else.
    quint64 _generation = 0;
    bool _running = false;
    int _answered = 0;
    int _total = 0;
    QString _asking;
    PassSourceInUse _source;
};
