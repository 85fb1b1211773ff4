#pragma once

#include "core/Timer.h"
#include "kit/Page.h"
#include "n2yo/N2YOService.h"
#include "n2yo/PassRecord.h"
#include "passes/PassExportSource.h"
#include "passes/PassPageContext.h"

#include <QCoroTask>
#include <QList>
#include <QSet>
#include <QStringList>

class DurationInput;
class PassCardList;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class RoundedPanel;
class SatelliteLoadingView;
class SatelliteSelector;
class SummaryChipButton;

// The "One Sat" tab: the passes of one enabled satellite over the station
// within a window of 1 to 72 hours. The form is checked, the request counted
// and sent, and the passes that begin inside the window are shown as cards
// under a summary from which the list is exported. The page lives as long
// as the shell and keeps its form and results while other tabs are shown.
class HomePage : public Page
{
    Q_OBJECT
public:
    explicit HomePage(QWidget* parent = nullptr);
    ~HomePage() override;

    void rebuild() override;

    // The parts an operator works with, for tests that drive the page.
    SatelliteSelector* satelliteSelector() const { return _satellite; }
    QLineEdit* locatorField() const { return _locator; }
    QLineEdit* dateField() const { return _date; }
    QLineEdit* timeField() const { return _time; }
    DurationInput* durationInput() const { return _duration; }
    QPushButton* requestButton() const { return _request; }
    SummaryChipButton* screenshotButton() const { return _screenshot; }
    SummaryChipButton* exportCsvButton() const { return _exportCsv; }
    PassCardList* cardList() const { return _cards; }
    SatelliteLoadingView* loadingView() const { return _loadingView; }

    bool isLoading() const { return _loading; }
    const QString& message() const { return _message; }
    const QList<PassRecord>& passes() const { return _passes; }
    double minElevation() const { return _minElevation; }
    const QStringList& enabledSatellites() const { return _enabledSatellites; }
    const QSet<QString>& reminderKeys() const { return _reminderKeys; }
    bool isCountdownRunning() const { return _countdown.isActive(); }

    // The text of the view below the form, whichever is shown.
    QString shownStatusText() const;
    // Header, total and best-elevation lines of the summary block.
    QStringList summaryTexts() const;

    // The export of the shown list: its passes and the request that brought them.
    PassExportSource exportSource() const;

Q_SIGNALS:
    // The settings and reminder marks are loaded (after creation and after
    // every settings save).
    void settingsLoaded();
    // A request finished, with passes or with a message.
    void requestFinished();
    // A message-bar text was shown.
    void messageShown(const QString& text);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<> _loadSavedSettings();
    void _onSettingsChanged();
    QCoro::Task<> _loadScheduledNotifications();
    QCoro::Task<> _submitRequest();
    QCoro::Task<> _exportPassPredictions();
    QCoro::Task<> _shareAsImage();
    void _addToCalendar(const PassRecord& record);
    QCoro::Task<> _toggleNotification(PassRecord record);
    void _showCompassDialog(const PassRecord& record);
    void _showPassInfoDialog(const PassRecord& record, int index);
    void _showSnackBar(const QString& text);
    void _startCountdownTimer();
    void _tick();

    // Puts the state on screen: the button, which view shows below the form,
    // the summary and (when `newList`) the cards.
    void _applyState(bool newList = false);
    void _buildSummaryStats();
    QString _requestButtonText() const;
    PassPageContext _pageContext() const;
    void _styleForm();

    N2YOService _client;

    QList<PassRecord> _passes;
    // The request whose passes are shown, as its form stood when it was made:
    // the summary, cards and exports describe it, whatever the fields hold now.
    PassExportSource _shownRequest;
    bool _loading = false;
    QString _message;
    double _minElevation = 0.0;
    QStringList _enabledSatellites;
    QSet<QString> _reminderKeys;
    Timer _countdown;

    SatelliteSelector* _satellite;
    QLineEdit* _locator;
    QLineEdit* _date;
    QLineEdit* _time;
    DurationInput* _duration;
    QPushButton* _request;
    QStackedWidget* _views;
    QWidget* _loadingPane;
    SatelliteLoadingView* _loadingView;
    QLabel* _loadingText;
    QLabel* _messageLabel;
    QWidget* _resultsPane;
    RoundedPanel* _summary;
    QLabel* _summaryHeader;
    QLabel* _totalPasses;
    QLabel* _bestElevation;
    SummaryChipButton* _screenshot;
    SummaryChipButton* _exportCsv;
    PassCardList* _cards;
    QLabel* _emptyLabel;
    QList<QLabel*> _captions;
};
