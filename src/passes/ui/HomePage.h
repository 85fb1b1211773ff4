#pragma once

#include "passes/OneSatFetch.h"
#include "passes/ui/PassPage.h"
#include "sources/DataSources.h"

#include <QStringList>

class QLabel;
class SatelliteSelector;

// The "One Sat" tab: the passes of one enabled satellite over the station
// within a window of 1 to 72 hours. The form is checked, the request counted
// and sent, and the passes that begin inside the window are shown as cards
// under a summary from which the list is exported. The page lives as long
// as the shell and keeps its form and results while other tabs are shown.
class HomePage : public PassPage
{
    Q_OBJECT
public:
    explicit HomePage(QWidget* parent = nullptr);

    void rebuild() override;

    SatelliteSelector* satelliteSelector() const { return _satellite; }
    // Header, total and best-elevation lines of the summary block.
    QStringList summaryTexts() const;

protected:
    QString _requestButtonText() const override;
    QString _loadingText() const override;
    void _buildSummaryStats() override;
    QCoro::Task<> _submitRequest() override;
    void _settingsApplied(bool loaded) override;

private:
    std::shared_ptr<DataSources> _sources = DataSources::shared();
    OneSatFetch _fetch{[sources = _sources] { return sources->passes(); }};
    SatelliteSelector* _satellite;
    QLabel* _bestElevation;
};
