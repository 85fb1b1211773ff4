#pragma once

#include "kit/PushedPage.h"
#include "passes/PassTimeline.h"
#include "passes/ui/TimelinePainter.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>

class BusyIndicator;
class IconButton;
class QLabel;
class TimelineView;

// The passes of "Many Sats" as a chart pushed over the shell: one row per
// satellite, time running right, each pass a bar coloured by its maximum
// elevation. Above the chart, the location, the counts and the legend; in
// the title bar, the share button that exports the whole chart as a PNG
// picture. Old exports are removed when the page opens.
class PassTimelinePage : public PushedPage
{
    Q_OBJECT
public:
    // `passes` in the page's order; `location` trimmed; the window from
    // `startTime` to `endTime`.
    PassTimelinePage(const QList<PassRecord>& passes, const QString& location, const QDateTime& startTime,
                     const QDateTime& endTime, QWidget* parent = nullptr);

    void rebuild() override;

    const PassTimeline& timeline() const { return _timeline; }
    // The chart's view; none when there is no row to show.
    TimelineView* chartView() const { return _view; }
    IconButton* shareButton() const { return _share; }
    bool isExporting() const { return _isExporting; }
    // "Location", "Passes" and "Satellites" with their values, as shown.
    QStringList informationTexts() const;

Q_SIGNALS:
    // A message-bar text was shown.
    void messageShown(const QString& text);
    // An export ended, whatever its outcome.
    void exportFinished();

private:
    QCoro::Task<> _exportTimeline();
    void _showMessage(const QString& text);
    void _setExporting(bool exporting);

    QString _location;
    PassTimeline _timeline;
    TimelinePainter _painter;
    bool _isExporting = false;
    IconButton* _share;
    BusyIndicator* _busy;
    TimelineView* _view = nullptr;
    QLabel* _empty = nullptr;
    QList<QLabel*> _captions;
    QList<QLabel*> _values;
    QList<QLabel*> _legendTexts;
    QList<QLabel*> _legendSquares;
};
