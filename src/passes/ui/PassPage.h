#pragma once

#include "core/Timer.h"
#include "kit/Page.h"
#include "kit/ThemeColors.h"
#include "n2yo/PassRecord.h"
#include "passes/PassExportSource.h"
#include "passes/PassPageContext.h"
#include "passes/PassPageSettings.h"

#include <QCoroTask>
#include <QList>
#include <QStringList>

#include <optional>

class DurationInput;
class PassCardList;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class RoundedPanel;
class SatelliteLoadingView;
class SummaryChipButton;

// What the two pass tabs ("One Sat" and "Many Sats") have in common: the
// station, date, time and duration fields, the request button, the view
// below the form (loading, message, summary with cards, or nothing yet), the
// card actions, reminders, countdown and the two list exports. A tab adds its
// own fields, its request and the contents of its summary block.
class PassPage : public Page
{
    Q_OBJECT
public:
    ~PassPage() override;

    void rebuild() override;

    // The parts an operator works with, for tests that drive the page.
    QLineEdit* locatorField() const { return _locator; }
    QLineEdit* dateField() const { return _date; }
    QLineEdit* timeField() const { return _time; }
    // While true the start fields show the current minute; the operator's
    // first edit of either fixes them, "Now" lets them follow again.
    bool startFollowsClock() const { return _startFollowsClock; }
    QLabel* followsClockHint() const { return _followsClockHint; }
    QPushButton* startNowButton() const { return _startNow; }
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
    bool isCountdownRunning() const { return _countdown.isActive(); }

    // The text of the view below the form, whichever is shown.
    QString shownStatusText() const;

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
    // `locatorHint`: the station field's placeholder; `screenshotSwatch`: the
    // colour family of the "Screenshot" chip. The tab lays out its form in
    // formLayout(), its summary rows in summaryLayout(), starts the settings
    // load and calls rebuild() once it is built.
    PassPage(const QString& locatorHint, ThemeColors::Swatch screenshotSwatch, QWidget* parent);

    void showEvent(QShowEvent* event) override;

    // The tab's parts of the view.
    virtual QString _requestButtonText() const = 0;
    virtual QString _loadingText() const = 0;
    virtual void _buildSummaryStats() = 0;
    virtual QCoro::Task<> _submitRequest() = 0;
    // The settings were read (`loaded`) or could not be (then defaults apply).
    virtual void _settingsApplied(bool loaded) { Q_UNUSED(loaded); }

    QCoro::Task<> _loadSavedSettings();
    QCoro::Task<> _loadScheduledNotifications();
    void _startCountdownTimer();
    void _showSnackBar(const QString& text);
    // Puts the state on screen: the button, which view shows below the form,
    // the summary and (when `newList`) the cards.
    void _applyState(bool newList = false);
    // The caption of a field, styled with the others.
    QLabel* _caption(const QString& text);
    static QWidget* _captioned(QLabel* caption, QWidget* input);
    // A caption (or a row holding one) over its field.
    static QWidget* _stacked(QWidget* caption, QWidget* input);
    // The start time under its caption, with the word on following the clock.
    QWidget* _startTimeBox();
    // "(≥12.5°)" after the button's words when an elevation filter is set.
    QString _elevationSuffix() const;
    static QString _labelStyle(const QColor& color, int size, bool bold = true);

    QGridLayout* formLayout() const { return _form; }
    QVBoxLayout* summaryLayout() const { return _summaryRows; }
    QHBoxLayout* summaryHeaderRow() const { return _summaryHeaderRow; }
    QVBoxLayout* loadingLayout() const { return _loadingLayout; }

    QList<PassRecord> _passes;
    // The request whose passes are shown, as its form stood when it was made:
    // the summary, cards and exports describe it, whatever the fields hold now.
    PassExportSource _shownRequest;
    bool _loading = false;
    QString _message;
    double _minElevation = 0.0;
    QStringList _enabledSatellites;
    QList<ScheduledNotification> _reminders;  // marks the cards' bells
    Timer _countdown;

    QLineEdit* _locator;
    QLineEdit* _date;
    QLineEdit* _time;
    DurationInput* _duration;
    QPushButton* _request;
    QLabel* _summaryHeader;
    QLabel* _totalPasses;

private:
    void _tick();
    void _followClock();
    void _showStartNow();
    void _addToCalendar(const PassRecord& record);
    QCoro::Task<> _toggleNotification(PassRecord record);
    void _showCompassDialog(const PassRecord& record);
    void _showPassInfoDialog(const PassRecord& record, int index);
    QCoro::Task<> _exportPassPredictions();
    QCoro::Task<> _shareAsImage();
    void _styleForm();

    QGridLayout* _form;
    QStackedWidget* _views;
    QWidget* _loadingPane;
    QVBoxLayout* _loadingLayout;
    SatelliteLoadingView* _loadingView;
    QLabel* _loadingLabel;
    QLabel* _messageLabel;
    QWidget* _resultsPane;
    RoundedPanel* _summary;
    QHBoxLayout* _summaryHeaderRow;
    QVBoxLayout* _summaryRows;
    SummaryChipButton* _screenshot;
    SummaryChipButton* _exportCsv;
    PassCardList* _cards;
    QLabel* _emptyLabel;
    QList<QLabel*> _captions;
    bool _startFollowsClock = true;
    Timer _startClock;
    QLabel* _followsClockHint;
    QPushButton* _startNow;
};
