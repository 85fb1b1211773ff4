/*
 * Builds the part both pass tabs share: the station, start and duration fields with the request
 * button, a stacked view below them, and the card, reminder and export actions. The constructor
 * creates and connects every widget. Afterwards `_applyState` is the one place that puts the
 * protected state (`_loading`, `_message`, `_passes`, `_shownRequest`) on screen, by choosing one
 * pane and refreshing the summary. The coroutines keep a `QPointer` to the page and test it after
 * each `co_await`, because the page can be destroyed while they wait. While the start follows the
 * clock, `_startClock` refills the start fields at each minute boundary. `rebuild` restyles
 * everything from the current theme colours and reloads the reminder marks.
 */
#include "passes/ui/PassPage.h"

#include "core/Clock.h"
#include "kit/FontConstants.h"
#include "kit/GlyphIcon.h"
#include "kit/Navigator.h"
#include "kit/RoundedPanel.h"
#include "kit/Shades.h"
#include "kit/StyleSheet.h"
#include "notifications/NotificationService.h"
#include "passes/CompassPassData.h"
#include "passes/PassCalendarFile.h"
#include "passes/PassFetchMessages.h"
#include "passes/PassReminderToggle.h"
#include "passes/PassRequestWindow.h"
#include "passes/ui/CompassDialog.h"
#include "passes/ui/DurationInput.h"
#include "passes/ui/PassCardList.h"
#include "passes/ui/PassDetailsDialog.h"
#include "passes/ui/PassExportView.h"
#include "passes/ui/PassListExport.h"
#include "passes/ui/SatelliteLoadingView.h"
#include "passes/ui/SummaryChipButton.h"
#include "platform/ui/MessageBar.h"
#include "settings/ChangeNotifier.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// One height for the line edits and the duration input, so the fields in a form row line up.
constexpr int fieldHeight = 28;

// These values are also the stacked widget's page indices. They stay equal only because the panes
// are inserted in this order, and `shownStatusText` relies on that.
enum View { LoadingView, MessageView, ResultsView, EmptyView };

// The edit has no parent until a layout places it.
QLineEdit* field(const QString& hint)
{
    auto* edit = new QLineEdit;
    edit->setPlaceholderText(hint);
    edit->setFixedHeight(fieldHeight);
    return edit;
}

}  // namespace

PassPage::PassPage(const QString& locatorHint, ThemeColors::Swatch screenshotSwatch, QWidget* parent)
    : Page(parent),
      _locator(field(locatorHint)),
      _date(field(QStringLiteral("DD-MM-YYYY"))),
      _time(field(QStringLiteral("HH:MM"))),
      _duration(new DurationInput),
      _request(new QPushButton),
      _summaryHeader(new QLabel),
      _totalPasses(new QLabel),
      _form(new QGridLayout),
      _views(new QStackedWidget),
      _loadingPane(new QWidget),
      _loadingLayout(new QVBoxLayout(_loadingPane)),
      _loadingView(new SatelliteLoadingView),
      _loadingLabel(new QLabel),
      _messageLabel(new QLabel),
      _resultsPane(new QWidget),
      _summary(new RoundedPanel(8)),
      _summaryHeaderRow(new QHBoxLayout),
      _summaryRows(new QVBoxLayout),
      _screenshot(new SummaryChipButton(QStringLiteral("image"), QStringLiteral("Screenshot"), screenshotSwatch)),
      _exportCsv(new SummaryChipButton(QStringLiteral("share"), QStringLiteral("Export CSV"), ThemeColors::blue)),
      _cards(new PassCardList),
      _emptyLabel(new QLabel(QStringLiteral("No pass data available..."))),
      _followsClockHint(new QLabel(QStringLiteral("follows the clock"))),
      _startNow(new QPushButton(QStringLiteral("Now")))
{
    // The duration input is not built by `field()`, so it gets the shared height here.
    _duration->setFixedHeight(fieldHeight);
    _followsClockHint->setToolTip(QStringLiteral("The start moves on with the clock until you change it"));
    _startNow->setToolTip(QStringLiteral("Start now and follow the clock again"));
    _startNow->setCursor(Qt::PointingHandCursor);
    // Single-shot, because `_followClock` re-arms the timer for the next minute boundary each time
    // it runs.
    _startClock.setSingleShot(true);
    connect(&_startClock, &Timer::timeout, this, &PassPage::_followClock);
    // `textEdited` fires only on the operator's typing, not on `setText`, so `_followClock`
    // refilling these fields does not stop the following.
    for (QLineEdit* edit : {_date, _time}) {
        connect(edit, &QLineEdit::textEdited, this, [this] {
            _startFollowsClock = false;
            _startClock.stop();
            _showStartNow();
        });
    }
    // "Now" fills the fields at once and re-arms the minute timer before swapping the button back
    // for the hint.
    connect(_startNow, &QPushButton::clicked, this, [this] {
        _startFollowsClock = true;
        _followClock();
        _showStartNow();
    });
    // The page opens following the clock, so only the hint is visible and the "Now" button starts
    // hidden.
    _followClock();
    _startNow->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(10);
    _form->setHorizontalSpacing(10);
    _form->setVerticalSpacing(8);
    layout->addLayout(_form);

    _locator->setObjectName(QStringLiteral("locator"));
    _date->setObjectName(QStringLiteral("startDate"));
    _time->setObjectName(QStringLiteral("startTime"));
    _duration->setObjectName(QStringLiteral("duration"));
    _request->setObjectName(QStringLiteral("request"));
    _request->setMinimumHeight(30);
    // The search glyph is drawn white to sit on the filled request button.
    _request->setIcon(GlyphIcon::icon(QStringLiteral("search"), QColor::fromRgba(Shade::white), 18));
    _request->setIconSize(QSize(18, 18));
    _request->setCursor(Qt::PointingHandCursor);
    layout->addWidget(_request);

    // Loading: the animation and what is being asked for.
    _loadingLayout->setContentsMargins(0, 20, 0, 0);
    _loadingLayout->addWidget(_loadingView);
    _loadingLabel->setAlignment(Qt::AlignCenter);
    _loadingLabel->setWordWrap(true);
    _loadingLayout->addWidget(_loadingLabel);
    _loadingLayout->addStretch(1);

    _messageLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    _messageLabel->setWordWrap(true);
    _messageLabel->setContentsMargins(8, 20, 8, 0);
    _emptyLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    _emptyLabel->setContentsMargins(8, 20, 8, 0);

    // Results: the summary block above the cards.
    auto* summaryLayout = new QVBoxLayout(_summary);
    summaryLayout->setContentsMargins(12, 10, 12, 10);
    summaryLayout->setSpacing(6);
    _summaryHeaderRow->setSpacing(6);
    _summaryHeaderRow->addWidget(_summaryHeader, 1);
    _summaryHeaderRow->addWidget(_screenshot);
    _summaryHeaderRow->addWidget(_exportCsv);
    summaryLayout->addLayout(_summaryHeaderRow);
    _summaryRows->setContentsMargins(0, 0, 0, 0);
    _summaryRows->setSpacing(6);
    summaryLayout->addLayout(_summaryRows);
    auto* resultsLayout = new QVBoxLayout(_resultsPane);
    resultsLayout->setContentsMargins(0, 0, 0, 0);
    resultsLayout->setSpacing(8);
    resultsLayout->addWidget(_summary);
    resultsLayout->addWidget(_cards, 1);

    // The panes are inserted at indices 0 to 3 in `View` order.
    _views->insertWidget(LoadingView, _loadingPane);
    _views->insertWidget(MessageView, _messageLabel);
    _views->insertWidget(ResultsView, _resultsPane);
    _views->insertWidget(EmptyView, _emptyLabel);
    layout->addWidget(_views, 1);

    // Once a second the cards' countdowns are refreshed. The timer runs only while passes are
    // shown (see `_startCountdownTimer`).
    _countdown.setInterval(std::chrono::seconds(1));
    connect(&_countdown, &Timer::timeout, this, &PassPage::_tick);
    connect(_request, &QPushButton::clicked, this, [this] { _submitRequest(); });
    // Enter in any field asks, as the button would (nothing while it waits).
    for (QLineEdit* edit : {_locator, _date, _time, static_cast<QLineEdit*>(_duration)})
        connect(edit, &QLineEdit::returnPressed, _request, &QPushButton::click);
    connect(_screenshot, &QAbstractButton::clicked, this, [this] { _shareAsImage(); });
    connect(_exportCsv, &QAbstractButton::clicked, this, [this] { _exportPassPredictions(); });
    connect(_cards, &PassCardList::calendarRequested, this, &PassPage::_addToCalendar);
    connect(_cards, &PassCardList::detailsRequested, this, &PassPage::_showPassInfoDialog);
    // The live view is named from the request that produced the cards, not from what the fields
    // hold now.
    connect(_cards, &PassCardList::liveRequested, this, [this](const PassRecord& record) {
        Navigator::instance().open(Navigator::Destination::LivePass, _shownRequest.page.displayName(record));
    });
    connect(_cards, &PassCardList::compassRequested, this, &PassPage::_showCompassDialog);
    connect(_cards, &PassCardList::reminderRequested, this,
            [this](const PassRecord& record) { _toggleNotification(record); });
    // Each settings save reloads them, and that reload also emits `settingsLoaded` again.
    connect(&SatelliteSettingsNotifier(), &ChangeNotifier::changed, this, [this] { _loadSavedSettings(); });

    // Each page that is built clears stale list exports out of the temporary folder.
    PassListExport::cleanupOldTempFiles();
}

PassPage::~PassPage()
{
    // The countdown is stopped before the members go away, so no tick reaches a half-destroyed
    // card list.
    _countdown.stop();
}

// ---- settings and reminder marks

QCoro::Task<> PassPage::_loadSavedSettings()
{
    // The page may be destroyed while the load is awaited; `self` turns null if so.
    QPointer<PassPage> self(this);
    const std::optional<PassPageSettings> settings = co_await PassPageSettings::load();
    if (!self)
        co_return;
    // When nothing could be read, the elevation filter and satellite list return to their
    // defaults, but the station field keeps whatever it holds.
    if (settings) {
        _locator->setText(settings->locator);
        _minElevation = settings->minElevation;
        _enabledSatellites = settings->enabledSatellites;
    } else {
        _minElevation = 0.0;
        _enabledSatellites.clear();
    }
    // The tab's hook runs first so `_applyState` already sees the tab's own settings. Only then
    // are listeners told.
    _settingsApplied(settings.has_value());
    _applyState();
    Q_EMIT settingsLoaded();
}

QCoro::Task<> PassPage::_loadScheduledNotifications()
{
    QPointer<PassPage> self(this);
    const QList<ScheduledNotification> reminders = co_await NotificationService::instance().getScheduledNotifications();
    if (!self)
        co_return;
    // The cards get the same list that `hasReminder` later checks against.
    _reminders = reminders;
    _cards->setReminders(_reminders);
}

void PassPage::showEvent(QShowEvent* event)
{
    Page::showEvent(event);
    // Reminders may have changed on another page while this one was hidden.
    _loadScheduledNotifications();
}

void PassPage::_startCountdownTimer()
{
    // Stopping first means a repeated call restarts the timer instead of stacking starts. An empty
    // list leaves it stopped, and `isCountdownRunning` then reports false.
    _countdown.stop();
    if (!_passes.isEmpty())
        _countdown.start();
}

void PassPage::_tick()
{
    // Each card measures its countdown against this one instant.
    _cards->tick(Clock::now());
}

// Hours after the page was opened a search still starts now, not in the past.
void PassPage::_followClock()
{
    // For example, at 10:17:42.300 `intoMinute` is 42300, so the timer waits 17700 ms and fires at
    // 10:18:00. Because `second()` is 0 to 59, the wait is always 1 to 60000 ms and never zero.
    const QDateTime now = Clock::now();
    _date->setText(PassRequestWindow::formatDateForInput(now.date()));
    _time->setText(PassRequestWindow::formatTimeForInput(now.time()));
    const qint64 intoMinute = now.time().second() * 1000LL + now.time().msec();
    _startClock.start(std::chrono::milliseconds(60'000 - intoMinute));
}

void PassPage::_showStartNow()
{
    // Exactly one of the hint and the "Now" button is visible at a time.
    _followsClockHint->setVisible(_startFollowsClock);
    _startNow->setVisible(!_startFollowsClock);
}

// ---- card actions and exports

void PassPage::_addToCalendar(const PassRecord& record)
{
    // `download` returns the text to show, whether it succeeded or failed.
    _showSnackBar(PassCalendarFile::download(record, _shownRequest.page, _shownRequest.locator));
}

// `record` is taken by value because the coroutine outlives the caller's argument across
// `co_await`.
QCoro::Task<> PassPage::_toggleNotification(PassRecord record)
{
    QPointer<PassPage> self(this);
    // `page` is a copy, so a new request that lands during the await does not change which context
    // the toggle uses.
    PassPageContext page = _shownRequest.page;
    // An existing reminder means the toggle removes it; otherwise it adds one.
    const bool active = page.hasReminder(record, _reminders);
    const PassReminderToggle::Outcome outcome = co_await PassReminderToggle::toggle(record, page, active);
    if (!self)
        co_return;
    // Read back rather than marked here: the store knows which reminder a
    // pass found by the other source a second apart now has.
    if (outcome.active) {
        co_await _loadScheduledNotifications();
        if (!self)
            co_return;
    }
    // An outcome with an empty message stays silent.
    if (!outcome.message.isEmpty())
        _showSnackBar(outcome.message);
}

void PassPage::_showCompassDialog(const PassRecord& record)
{
    CompassDialog::present(this, CompassPassData::fromPass(record, _shownRequest.page, _shownRequest.locator));
}

void PassPage::_showPassInfoDialog(const PassRecord& record, int index)
{
    PassDetailsDialog::present(this, record, index, _shownRequest.page);
}

PassExportSource PassPage::exportSource() const
{
    // The request's description as shown, together with the pass list currently on screen.
    PassExportSource source = _shownRequest;
    source.passes = _passes;
    return source;
}

QCoro::Task<> PassPage::_exportPassPredictions()
{
    // Named first: GCC 12 destroys temporaries of a co_await expression twice.
    QPointer<PassPage> self(this);
    // `source` is a value here, taken before the await, so the export describes the list shown
    // when the chip was clicked.
    PassExportSource source = exportSource();
    QPointer<QWidget> anchor(this);
    const std::optional<QString> shown = co_await PassListExport::exportCsv(std::move(source), anchor);
    // `shown` is empty when the export ended with the page gone.
    if (self && shown)
        _showSnackBar(*shown);
}

QCoro::Task<> PassPage::_shareAsImage()
{
    QPointer<PassPage> self(this);
    PassExportSource source = exportSource();
    // The lambda copies `source` when it is created, before `source` is moved below.
    // `Clock::now()` is read when the picture is drawn, not here.
    std::function<QByteArray()> render = [source] { return PassExportView::renderPng(source, Clock::now()); };
    QPointer<QWidget> anchor(this);
    const std::optional<QString> shown =
        co_await PassListExport::shareImage(std::move(source), std::move(render), anchor);
    if (self && shown)
        _showSnackBar(*shown);
}

void PassPage::_showSnackBar(const QString& text)
{
    // The bar is shown on the top-level window rather than the page. Tests observe the text
    // through `messageShown`.
    MessageBar::showMessage(window(), text, 3);
    Q_EMIT messageShown(text);
}

// ---- the view

QString PassPage::_elevationSuffix() const
{
    // A filter of zero or below means no filter, so no suffix is added.
    if (_minElevation <= 0)
        return {};
    return QStringLiteral("(≥") + PassFetchMessages::oneDecimal(_minElevation) + QStringLiteral("°)");
}

void PassPage::_applyState(bool newList)
{
    // The button text is refreshed on every call because the tab's wording may depend on state,
    // such as while loading.
    _request->setText(_requestButtonText());
    _request->setEnabled(!_loading);
    _loadingLabel->setText(_loadingText());
    _messageLabel->setText(_message);
    // Cards are rebuilt only for a new list. Restyling and reminder changes leave them in place.
    if (newList)
        _cards->setPasses(_passes, _shownRequest.page, Clock::now(), _reminders);
    _buildSummaryStats();
    // The pane is chosen by priority: loading, then a message, then results, then empty. So a
    // message hides any passes still held.
    if (_loading)
        _views->setCurrentIndex(LoadingView);
    else if (!_message.isEmpty())
        _views->setCurrentIndex(MessageView);
    else if (!_passes.isEmpty())
        _views->setCurrentIndex(ResultsView);
    else
        _views->setCurrentIndex(EmptyView);
}

QString PassPage::shownStatusText() const
{
    // The results pane is represented by the total-passes label, which the tab's summary fills.
    switch (_views->currentIndex()) {
    case LoadingView: return _loadingLabel->text();
    case MessageView: return _messageLabel->text();
    case ResultsView: return _totalPasses->text();
    default: return _emptyLabel->text();
    }
}

QLabel* PassPage::_caption(const QString& text)
{
    auto* caption = new QLabel(text);
    // Captions are collected so that `_styleForm` can restyle every one after a theme change.
    _captions.append(caption);
    return caption;
}

QWidget* PassPage::_startTimeBox()
{
    auto* caption = new QWidget;
    auto* row = new QHBoxLayout(caption);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    QLabel* label = _caption(QStringLiteral("Start Time"));
    // A buddy set here lets focus reach the time field through this caption.
    label->setBuddy(_time);
    // A screen reader finds a caption only beside its field, and this one
    // sits in a row with the clock's hint.
    _time->setAccessibleName(label->text());
    // The row reads: caption, stretch, then the clock hint or the "Now" button, whichever
    // `_showStartNow` leaves visible.
    row->addWidget(label);
    row->addStretch(1);
    row->addWidget(_followsClockHint);
    row->addWidget(_startNow);
    return _stacked(caption, _time);
}

// A field under its caption, which names it for a screen reader.
QWidget* PassPage::_captioned(QLabel* caption, QWidget* input)
{
    // The buddy links the caption to its field, for focus and for a screen reader.
    caption->setBuddy(input);
    return _stacked(caption, input);
}

QWidget* PassPage::_stacked(QWidget* caption, QWidget* input)
{
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    // A gap of 2 keeps each caption visually attached to its field rather than to the row above.
    layout->setSpacing(2);
    layout->addWidget(caption);
    layout->addWidget(input);
    return box;
}

QString PassPage::_labelStyle(const QColor& color, int size, bool bold)
{
    // A transparent background is added so labels placed on the gradient summary panel don't paint
    // a flat box.
    return StyleSheet::text(size, bold ? QFont::Bold : QFont::Normal, color) +
           QStringLiteral(" background: transparent;");
}

void PassPage::_styleForm()
{
    // Colours are read from `ThemeColors` at call time, which is why `rebuild` calls this after a
    // theme change.
    const QColor text = ThemeColors::cardText();
    for (QLabel* caption : std::as_const(_captions))
        caption->setStyleSheet(_labelStyle(text, 11));
    // One style string is built and applied to all four edits. Colours are given as ARGB hex so
    // that their alpha is kept.
    const QString fieldStyle =
        QStringLiteral("QLineEdit { background: %1; color: %2; border: 1px solid %3; border-radius: 6px;"
                       " padding: 0 8px; font: 12px '%4'; }")
            .arg(ThemeColors::inputBackgroundColor().name(QColor::HexArgb), text.name(QColor::HexArgb),
                 ThemeColors::dialogBorderColor().name(QColor::HexArgb), FontConstants::fontFamily());
    for (QLineEdit* edit : {_locator, _date, _time, static_cast<QLineEdit*>(_duration)})
        edit->setStyleSheet(fieldStyle);
    _followsClockHint->setStyleSheet(_labelStyle(ThemeColors::cardMutedText(), 10, false) +
                                     QStringLiteral(" font-style: italic;"));
    const QColor accent = ThemeColors::accentColor();
    _startNow->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: %1; border: 1px solid %1;"
                                            " border-radius: 8px; padding: 0 8px; font: bold 10px '%2'; }")
                                 .arg(accent.name(QColor::HexArgb), FontConstants::fontFamily()));

    const QColor buttonFill = ThemeColors::requestButtonColor();
    // The five `arg` values fill %1 to %5 in order, so %5 is white text. The disabled background
    // is the same fill at 45% opacity.
    _request->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %5; border: none; border-radius: 8px;"
                                           " padding: 4px 12px; font: bold 13px '%2'; }"
                                           "QPushButton:disabled { background: %3; color: %4; }")
                                .arg(buttonFill.name(QColor::HexArgb), FontConstants::fontFamily(),
                                     ThemeColors::withOpacity(buttonFill.rgba(), 0.45).name(QColor::HexArgb),
                                     ThemeColors::disabledButtonText().name(QColor::HexArgb),
                                     QColor::fromRgb(Shade::white).name()));

    _loadingLabel->setStyleSheet(_labelStyle(text, 13));
    _messageLabel->setStyleSheet(_labelStyle(ThemeColors::messageColor(), 11));
    _emptyLabel->setStyleSheet(_labelStyle(text, 13, false));
    // The theme supplies the summary panel's gradient as a pair of end colours.
    const auto [summaryFrom, summaryTo] = ThemeColors::summaryGradient();
    _summary->setGradient(summaryFrom, summaryTo);
    _summaryHeader->setStyleSheet(_labelStyle(text, 13));
    _totalPasses->setStyleSheet(_labelStyle(text, 12));
}

void PassPage::rebuild()
{
    // The steps run in order: restyle the form, rebuild the cards, repaint the chips, then re-show
    // the state without a new card list. Finally the reminder marks are reloaded without being
    // awaited.
    _styleForm();
    _cards->rebuild();
    _screenshot->update();
    _exportCsv->update();
    _applyState();
    _loadScheduledNotifications();
}
