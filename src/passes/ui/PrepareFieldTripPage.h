#pragma once

#include "passes/ManySatsFetch.h"
#include "passes/ui/PassPage.h"
#include "sources/DataSources.h"

#include <QStringList>

class QLabel;
class QProgressBar;
class QPushButton;

// The "Many Sats" tab: the passes of every enabled satellite over the station
// within the window, asked for one satellite after the other and merged by
// start time. While the satellites are asked a bar shows how many have
// answered and which one is being asked, and it can be cancelled. The summary opens the timeline of
// the shown passes and exports the list. Leaving the page (closing the
// window) stops the scan before the next satellite.
class PrepareFieldTripPage : public PassPage
{
    Q_OBJECT
public:
    explicit PrepareFieldTripPage(QWidget* parent = nullptr);
    ~PrepareFieldTripPage() override;

    void rebuild() override;

    SummaryChipButton* timelineButton() const { return _timeline; }
    QProgressBar* scanProgress() const { return _progress; }
    QLabel* askingLabel() const { return _asking; }
    QPushButton* cancelButton() const { return _cancel; }
    // The summary's texts as shown: header, total, unique satellites, then
    // the enabled line and "Most Active" when present.
    QStringList summaryTexts() const;

protected:
    QString _requestButtonText() const override;
    QString _loadingText() const override;
    void _buildSummaryStats() override;
    QCoro::Task<> _submitRequest() override;

private:
    void _onLoadingStarted();
    void _onProgress(int answered, int total, const QString& asking);
    void _openTimeline();
    // Stops a running scan before the next satellite; what came so far is dropped.
    void _cancelScan();

    std::shared_ptr<DataSources> _sources = DataSources::shared();
    ManySatsFetch _fetch{[sources = _sources] { return sources->passes(); }};
    // The request being made; it becomes the shown one once its checks pass.
    PassExportSource _pendingRequest;
    SummaryChipButton* _timeline;
    QProgressBar* _progress;
    QLabel* _asking;
    QPushButton* _cancel;
    QLabel* _uniqueSatellites;
    QLabel* _enabledLine;
    QLabel* _mostActive;
};
