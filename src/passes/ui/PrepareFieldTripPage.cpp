/*
 * Runs the multi-satellite page. The constructor adds a progress bar, an "asking" label and a
 * cancel button to the loading area, adds two rows of counts to the summary, and wires the fetch's
 * signals. _submitRequest records the request, awaits the fetch with a copy of the enabled
 * satellites and the minimum elevation, then stores the merged passes. The fetch's loadingStarted
 * signal makes the recorded request the shown one and clears the old results before any progress
 * arrives. _cancelScan and the destructor both stop the fetch, and the timeline chip opens a chart
 * page over the passes held at that moment.
 */
#include "passes/ui/PrepareFieldTripPage.h"

#include "kit/FontConstants.h"
#include "kit/Navigator.h"
#include "kit/Shades.h"
#include "passes/ManySatsSummary.h"
#include "passes/PassFetchMessages.h"
#include "passes/PassRequestWindow.h"
#include "passes/ui/DurationInput.h"
#include "passes/ui/PassTimelinePage.h"
#include "passes/ui/SummaryChipButton.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

// Only the widgets this page adds are made here; _locator, _date, _duration, _totalPasses and the
// layouts are not declared in this class and are used as already built.
PrepareFieldTripPage::PrepareFieldTripPage(QWidget* parent)
    : PassPage(QStringLiteral("e.g. KN22ab34 or 40.7128,-74.0060"), ThemeColors::orange, parent),
      _timeline(new SummaryChipButton(QStringLiteral("timeline"), QStringLiteral("Timeline"), ThemeColors::purple)),
      _progress(new QProgressBar),
      _asking(new QLabel),
      _cancel(new QPushButton(QStringLiteral("Cancel"))),
      _uniqueSatellites(new QLabel),
      _enabledLine(new QLabel),
      _mostActive(new QLabel)
{
    QGridLayout* form = formLayout();
    // The locator spans both columns of row 0, date and start time share row 1, and the duration
    // spans row 2.
    form->addWidget(_captioned(_caption(QStringLiteral("Grid Location")), _locator), 0, 0, 1, 2);
    form->addWidget(_captioned(_caption(QStringLiteral("Start Date")), _date), 1, 0);
    form->addWidget(_startTimeBox(), 1, 1);
    form->addWidget(_captioned(_caption(QStringLiteral("Duration (hours)")), _duration), 2, 0, 1, 2);

    // A scan of fifty satellites takes minutes: under the scanning text, how
    // far it has come and who is being asked.
    _progress->setTextVisible(false);
    _progress->setFixedHeight(8);
    _asking->setAlignment(Qt::AlignCenter);
    QVBoxLayout* loading = loadingLayout();
    // Inserting at count() - 1 keeps the loading layout's last item at the end, so the bar, the
    // label and the cancel button stack in this order just above it.
    loading->insertWidget(loading->count() - 1, _progress);
    loading->insertWidget(loading->count() - 1, _asking);
    _cancel->setObjectName(QStringLiteral("cancelScan"));
    _cancel->setCursor(Qt::PointingHandCursor);
    _cancel->setMinimumHeight(28);
    loading->insertWidget(loading->count() - 1, _cancel, 0, Qt::AlignHCenter);
    connect(_cancel, &QPushButton::clicked, this, &PrepareFieldTripPage::_cancelScan);

    // Index 1 places the timeline chip right after the first item of the summary header row.
    summaryHeaderRow()->insertWidget(1, _timeline);
    auto* counts = new QHBoxLayout;
    counts->setSpacing(12);
    counts->addWidget(_totalPasses);
    counts->addWidget(_uniqueSatellites);
    counts->addStretch(1);
    auto* figures = new QHBoxLayout;
    figures->setSpacing(12);
    figures->addWidget(_enabledLine);
    figures->addWidget(_mostActive);
    figures->addStretch(1);
    summaryLayout()->addLayout(counts);
    summaryLayout()->addLayout(figures);

    // loadingStarted resets the page before the first progress report, and progressChanged then
    // drives the bar and the label.
    connect(&_fetch, &ManySatsFetch::loadingStarted, this, &PrepareFieldTripPage::_onLoadingStarted);
    connect(&_fetch, &ManySatsFetch::progressChanged, this, &PrepareFieldTripPage::_onProgress);
    connect(_timeline, &QAbstractButton::clicked, this, &PrepareFieldTripPage::_openTimeline);

    // The settings and reminders are read once the first frame is up.
    QTimer::singleShot(0, this, [this] {
        _loadSavedSettings();
        _loadScheduledNotifications();
    });
    rebuild();
}

PrepareFieldTripPage::~PrepareFieldTripPage()
{
    // Cancels any scan still in flight before the page's members are destroyed.
    _fetch.cancel();
}

// ---- the request

QCoro::Task<> PrepareFieldTripPage::_submitRequest()
{
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
    // The QPointer becomes null if the page is deleted while the coroutine is suspended, so it is
    // checked after the awaits before members or signals are used.
    QPointer<PrepareFieldTripPage> self(this);
    ManySatsForm form{_locator->text(), _date->text(), _time->text(), _duration->duration()};
    // The locator is trimmed, while date, time and hours stay as typed. This request becomes
    // _shownRequest only in _onLoadingStarted, so a request turned away before loading leaves the
    // shown one unchanged.
    _pendingRequest = PassExportSource{PassPageContext(PassPageKind::ManySats), form.locator.trimmed(), form.date,
                                       form.time, form.durationHours, {}};
    // The fetch gets a copy, so later changes to _enabledSatellites do not reach a scan already
    // running.
    QStringList enabled = _enabledSatellites;
    const ManySatsResult result = co_await _fetch.run(std::move(form), std::move(enabled), _minElevation, this);
    // A cancelled result changes nothing here: either _cancelScan has already set the message and
    // state, or the page is gone.
    if (!self || result.cancelled)
        co_return;
    _message = result.message;
    // A request turned away before any satellite was asked only shows its message; _loading,
    // _passes and the countdown keep their values.
    if (!result.loadingStarted) {
        _applyState();
        co_return;
    }
    _passes = result.passes;
    _loading = false;
    _applyState(true);
    _startCountdownTimer();
    if (result.warning)
        _showSnackBar(*result.warning);
    // Reminders are reloaded after the new passes are stored. requestFinished is emitted only if
    // the page survived this await.
    co_await _loadScheduledNotifications();
    if (self)
        Q_EMIT requestFinished();
}

void PrepareFieldTripPage::_onLoadingStarted()
{
    _shownRequest = _pendingRequest;
    _loading = true;
    _message.clear();
    _passes.clear();
    _countdown.stop();
    // Resets the bar to 0 of the enabled count; the empty name blanks the asking label.
    _onProgress(0, int(_enabledSatellites.size()), QString());
    _applyState(true);
}

void PrepareFieldTripPage::_onProgress(int answered, int total, const QString& asking)
{
    // With a maximum of 0 a QProgressBar shows a busy animation, so a total of 0 still gives the
    // range 0–1. The label counts the satellite being asked as the next one: with 3 of 50 answered
    // it reads "(4 of 50)".
    _progress->setRange(0, std::max(total, 1));
    _progress->setValue(answered);
    _asking->setText(asking.isEmpty() ? QString()
                                      : QStringLiteral("Asking for %1 (%2 of %3)").arg(asking).arg(answered + 1).arg(total));
}

void PrepareFieldTripPage::_cancelScan()
{
    // When no scan is running, a late click does nothing.
    if (!_fetch.isRunning())
        return;
    _fetch.cancel();
    _loading = false;
    _message = PassFetchMessages::scanCancelled();
    _applyState(true);
    // Emitted here because _submitRequest returns early on a cancelled result and does not emit
    // it.
    Q_EMIT requestFinished();
}

// ---- the timeline

void PrepareFieldTripPage::_openTimeline()
{
    if (_passes.isEmpty()) {
        _showSnackBar(QStringLiteral("No pass predictions to visualize"));
        return;
    }
    // The window as the fields stand now, over the passes shown.
    const std::optional<QDateTime> start = PassRequestWindow::parseDateTime(_date->text(), _time->text());
    // A date or time that no longer parses stops the chart instead of opening a window with no
    // start.
    if (!start) {
        _showSnackBar(QStringLiteral("Invalid date/time format"));
        return;
    }
    // Hours become seconds; 6 hours ends 21 600 s after the start. The 3600LL keeps the product in
    // 64 bits.
    const QDateTime end = start->addSecs(3600LL * _duration->duration());
    // The window and location come from the fields as they stand now, which may differ from the
    // request that produced _passes.
    Navigator::instance().push(new PassTimelinePage(_passes, _locator->text().trimmed(), *start, end));
}

// ---- the view

QString PrepareFieldTripPage::_requestButtonText() const
{
    return QStringLiteral("Get Bundle Passes for enabled Satellites ") + _elevationSuffix();
}

QString PrepareFieldTripPage::_loadingText() const
{
    return PassFetchMessages::scanning(int(_enabledSatellites.size()));
}

void PrepareFieldTripPage::_buildSummaryStats()
{
    const ManySatsSummary summary = ManySatsSummary::of(_passes, int(_enabledSatellites.size()));
    _summaryHeader->setText(ManySatsSummary::header());
    _totalPasses->setText(summary.totalPassesText());
    _uniqueSatellites->setText(summary.uniqueSatellitesText());
    // An optional line with no text is hidden and emptied, and summaryTexts skips it through that
    // hidden flag.
    _enabledLine->setVisible(summary.enabledLine.has_value());
    _enabledLine->setText(summary.enabledLine.value_or(QString()));
    const std::optional<QString> mostActive = summary.mostActiveText();
    _mostActive->setVisible(mostActive.has_value());
    _mostActive->setText(mostActive.value_or(QString()));
}

QStringList PrepareFieldTripPage::summaryTexts() const
{
    QStringList texts{_summaryHeader->text(), _totalPasses->text(), _uniqueSatellites->text()};
    // isHidden reflects the explicit hide from _buildSummaryStats, even while the page itself is
    // off screen, where isVisible would be false for every label.
    for (const QLabel* optional : {_enabledLine, _mostActive}) {
        if (!optional->isHidden())
            texts.append(optional->text());
    }
    return texts;
}

void PrepareFieldTripPage::rebuild()
{
    // Colours are read from the theme on every call, so a theme switch restyles these widgets.
    // Writing them as #AARRGGBB keeps the alpha of translucent theme colours.
    const QColor text = ThemeColors::cardText();
    _uniqueSatellites->setStyleSheet(_labelStyle(text, 12));
    _enabledLine->setStyleSheet(_labelStyle(ThemeColors::enabledSatellitesColor(), 12));
    _mostActive->setStyleSheet(_labelStyle(ThemeColors::bestElevationColor(), 12));
    _asking->setStyleSheet(_labelStyle(ThemeColors::cardMutedText(), 11, false));
    const QColor cancel = ThemeColors::secondaryButtonColor();
    _cancel->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 8px;"
                                          " padding: 4px 18px; font: bold 12px '%3'; }"
                                          "QPushButton:hover { background: %4; }")
                               .arg(cancel.name(QColor::HexArgb), QColor::fromRgb(Shade::white).name(),
                                    FontConstants::fontFamily(), cancel.lighter(115).name(QColor::HexArgb)));
    const QColor fill = ThemeColors::requestButtonColor();
    _progress->setStyleSheet(QStringLiteral("QProgressBar { background: %1; border: none; border-radius: 4px; }"
                                            "QProgressBar::chunk { background: %2; border-radius: 4px; }")
                                 .arg(ThemeColors::inputBackgroundColor().name(QColor::HexArgb),
                                      fill.name(QColor::HexArgb)));
    // The chip reads its colours from the theme while painting, so a repaint is all it needs.
    _timeline->update();
    PassPage::rebuild();
}
