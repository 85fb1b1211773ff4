#include "passes/ui/HomePage.h"

#include "core/Clock.h"
#include "core/Log.h"
#include "kit/FontConstants.h"
#include "kit/GlyphIcon.h"
#include "kit/StyleSheet.h"
#include "kit/ThemeColors.h"
#include "n2yo/ApiHitCounter.h"
#include "n2yo/N2YOError.h"
#include "n2yo/PassReader.h"
#include "notifications/NotificationService.h"
#include "passes/ui/CompassDialog.h"
#include "passes/CompassPassData.h"
#include "passes/ui/DurationInput.h"
#include "passes/PassCalendarFile.h"
#include "passes/ui/PassCardList.h"
#include "passes/ui/PassDetailsDialog.h"
#include "passes/ui/PassExportView.h"
#include "passes/PassFetchMessages.h"
#include "passes/ui/PassListExport.h"
#include "passes/PassPageSettings.h"
#include "passes/PassReminderToggle.h"
#include "passes/PassRequestWindow.h"
#include "passes/ui/SatelliteLoadingView.h"
#include "passes/ui/SatelliteSelector.h"
#include "passes/SinglePassRequest.h"
#include "passes/ui/SummaryChipButton.h"
#include "platform/ui/MessageBar.h"
#include "settings/ChangeNotifier.h"
#include "kit/RoundedPanel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int fieldHeight = 28;

enum View { LoadingView, MessageView, ResultsView, EmptyView };

QColor textColor()
{
    return ThemeColors::cardText();
}

QString styleOf(const QColor& color, int size, bool bold = false)
{
    return StyleSheet::text(size, bold ? QFont::Bold : QFont::Normal, color) +
           QStringLiteral(" background: transparent;");
}

QLineEdit* field(const QString& hint)
{
    auto* edit = new QLineEdit;
    edit->setPlaceholderText(hint);
    edit->setFixedHeight(fieldHeight);
    return edit;
}

// A field under its caption.
QWidget* captioned(QLabel* caption, QWidget* input)
{
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(caption);
    layout->addWidget(input);
    return box;
}

QString errorText(const std::exception& error)
{
    if (const auto* n2yo = dynamic_cast<const N2YOError*>(&error))
        return n2yo->message();
    return QString::fromUtf8(error.what());
}

}  // namespace

HomePage::HomePage(QWidget* parent)
    : Page(parent),
      _satellite(new SatelliteSelector),
      _locator(field(QStringLiteral("e.g. KN22ab34"))),
      _date(field(QStringLiteral("DD-MM-YYYY"))),
      _time(field(QStringLiteral("HH:MM"))),
      _duration(new DurationInput),
      _request(new QPushButton),
      _views(new QStackedWidget),
      _loadingPane(new QWidget),
      _loadingView(new SatelliteLoadingView),
      _loadingText(new QLabel),
      _messageLabel(new QLabel),
      _resultsPane(new QWidget),
      _summary(new RoundedPanel(8)),
      _summaryHeader(new QLabel),
      _totalPasses(new QLabel),
      _bestElevation(new QLabel),
      _screenshot(new SummaryChipButton(QStringLiteral("image"), QStringLiteral("Screenshot"), ThemeColors::purple)),
      _exportCsv(new SummaryChipButton(QStringLiteral("share"), QStringLiteral("Export CSV"), ThemeColors::blue)),
      _cards(new PassCardList),
      _emptyLabel(new QLabel(QStringLiteral("No pass data available...")))
{
    const QDateTime now = Clock::now();
    _date->setText(PassRequestWindow::formatDateForInput(now.date()));
    _time->setText(PassRequestWindow::formatTimeForInput(now.time()));
    _duration->setFixedHeight(fieldHeight);

    for (const char* caption : {"Satellite", "Grid Location", "Start Date", "Start Time", "Duration (hours)"})
        _captions.append(new QLabel(QString::fromLatin1(caption)));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(10);
    auto* form = new QGridLayout;
    form->setHorizontalSpacing(10);
    form->setVerticalSpacing(8);
    form->addWidget(captioned(_captions[0], _satellite), 0, 0);
    form->addWidget(captioned(_captions[1], _locator), 0, 1);
    form->addWidget(captioned(_captions[2], _date), 1, 0);
    form->addWidget(captioned(_captions[3], _time), 1, 1);
    form->addWidget(captioned(_captions[4], _duration), 2, 0, 1, 2);
    layout->addLayout(form);

    _request->setMinimumHeight(30);
    _request->setIcon(GlyphIcon::icon(QStringLiteral("search"), QColor::fromRgba(Shade::white), 18));
    _request->setIconSize(QSize(18, 18));
    _request->setCursor(Qt::PointingHandCursor);
    layout->addWidget(_request);

    // Loading: the satellite and what is being asked for.
    auto* loadingLayout = new QVBoxLayout(_loadingPane);
    loadingLayout->setContentsMargins(0, 20, 0, 0);
    loadingLayout->addWidget(_loadingView);
    _loadingText->setAlignment(Qt::AlignCenter);
    _loadingText->setWordWrap(true);
    loadingLayout->addWidget(_loadingText);
    loadingLayout->addStretch(1);

    _messageLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    _messageLabel->setWordWrap(true);
    _messageLabel->setContentsMargins(8, 20, 8, 0);
    _emptyLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    _emptyLabel->setContentsMargins(8, 20, 8, 0);

    // Results: the summary block above the cards.
    auto* summaryLayout = new QVBoxLayout(_summary);
    summaryLayout->setContentsMargins(12, 10, 12, 10);
    summaryLayout->setSpacing(6);
    auto* headerRow = new QHBoxLayout;
    headerRow->setSpacing(6);
    headerRow->addWidget(_summaryHeader, 1);
    headerRow->addWidget(_screenshot);
    headerRow->addWidget(_exportCsv);
    summaryLayout->addLayout(headerRow);
    summaryLayout->addWidget(_totalPasses);
    summaryLayout->addWidget(_bestElevation);
    auto* resultsLayout = new QVBoxLayout(_resultsPane);
    resultsLayout->setContentsMargins(0, 0, 0, 0);
    resultsLayout->setSpacing(8);
    resultsLayout->addWidget(_summary);
    resultsLayout->addWidget(_cards, 1);

    _views->insertWidget(LoadingView, _loadingPane);
    _views->insertWidget(MessageView, _messageLabel);
    _views->insertWidget(ResultsView, _resultsPane);
    _views->insertWidget(EmptyView, _emptyLabel);
    layout->addWidget(_views, 1);

    _countdown.setInterval(std::chrono::seconds(1));
    connect(&_countdown, &Timer::timeout, this, &HomePage::_tick);
    connect(_request, &QPushButton::clicked, this, [this] { _submitRequest(); });
    connect(_locator, &QLineEdit::returnPressed, _request, &QPushButton::click);
    connect(_screenshot, &QAbstractButton::clicked, this, [this] { _shareAsImage(); });
    connect(_exportCsv, &QAbstractButton::clicked, this, [this] { _exportPassPredictions(); });
    connect(_cards, &PassCardList::calendarRequested, this, &HomePage::_addToCalendar);
    connect(_cards, &PassCardList::detailsRequested, this, &HomePage::_showPassInfoDialog);
    connect(_cards, &PassCardList::compassRequested, this, &HomePage::_showCompassDialog);
    connect(_cards, &PassCardList::reminderRequested, this,
            [this](const PassRecord& record) { _toggleNotification(record); });
    connect(&SatelliteSettingsNotifier(), &ChangeNotifier::changed, this, &HomePage::_onSettingsChanged);

    _loadSavedSettings();
    _loadScheduledNotifications();
    PassListExport::cleanupOldTempFiles();
    rebuild();
}

HomePage::~HomePage()
{
    _countdown.stop();
    _client.close();
}

// ---- settings and reminder marks

QCoro::Task<> HomePage::_loadSavedSettings()
{
    QPointer<HomePage> self(this);
    const std::optional<PassPageSettings> settings = co_await PassPageSettings::load();
    if (!self)
        co_return;
    if (settings) {
        _satellite->setCurrent(QString());
        _locator->setText(settings->locator);
        _minElevation = settings->minElevation;
        _enabledSatellites = settings->enabledSatellites;
    } else {
        _minElevation = 0.0;
        _enabledSatellites.clear();
    }
    _satellite->setSatellites(_enabledSatellites);
    _applyState();
    Q_EMIT settingsLoaded();
}

void HomePage::_onSettingsChanged()
{
    _loadSavedSettings();
}

QCoro::Task<> HomePage::_loadScheduledNotifications()
{
    QPointer<HomePage> self(this);
    const QList<ScheduledNotification> reminders = co_await NotificationService::instance().getScheduledNotifications();
    if (!self)
        co_return;
    QSet<QString> keys;
    for (const ScheduledNotification& reminder : reminders)
        keys.insert(reminder.passKey());
    _reminderKeys = keys;
    _cards->setReminderKeys(_reminderKeys);
}

void HomePage::showEvent(QShowEvent* event)
{
    Page::showEvent(event);
    // Reminders may have changed on another page while this one was hidden.
    _loadScheduledNotifications();
}

// ---- the request

QCoro::Task<> HomePage::_submitRequest()
{
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
    const SinglePassRequest::Form form{_satellite->current(), _locator->text(), _date->text(), _time->text()};
    const auto checked = SinglePassRequest::check(form, _enabledSatellites);
    if (const auto* failure = std::get_if<QString>(&checked)) {
        _message = *failure;
        _applyState();
        co_return;
    }
    const SinglePassRequest request = std::get<SinglePassRequest>(checked);
    const PassRequestWindow window(request.start, _duration->duration(), Clock::now());

    _shownRequest = PassExportSource{PassPageContext(PassPageKind::OneSat, form.satellite),
                                     form.locator,
                                     form.date,
                                     form.time,
                                     _duration->duration(),
                                     {}};
    _loading = true;
    _message.clear();
    _passes.clear();
    _countdown.stop();
    _applyState(true);

    QPointer<HomePage> self(this);
    if (window.isTooFar()) {
        _message = PassFetchMessages::tooFar(window.daysFromNow());
        _loading = false;
        _applyState();
        Q_EMIT requestFinished();
        co_return;
    }
    try {
        co_await ApiHitCounter::checkAndResetIfNeeded();
        if (!self)
            co_return;
        co_await ApiHitCounter::incrementAndCheck(this);
        const QList<PassRecord> records =
            co_await _client.fetchRadioPasses(window.daysToRequest(), request.station.latitude,
                                              request.station.longitude, int(_minElevation), request.satellite);
        if (!self)
            co_return;
        _passes = window.keepInside(records);
        _loading = false;
        if (_passes.isEmpty())
            _message = PassFetchMessages::noPassesForSatellite(request.satellite, _minElevation, window.daysFromNow());
        _applyState(true);
        _startCountdownTimer();
        co_await _loadScheduledNotifications();
    } catch (const std::exception& error) {
        qCWarning(lcPasses) << "Passes of" << request.satellite << "not fetched:" << errorText(error);
        if (!self)
            co_return;
        _message = PassFetchMessages::forError(errorText(error));
        _loading = false;
        _applyState();
    }
    if (self)
        Q_EMIT requestFinished();
}

void HomePage::_startCountdownTimer()
{
    _countdown.stop();
    if (!_passes.isEmpty())
        _countdown.start();
}

void HomePage::_tick()
{
    _cards->tick(Clock::now());
}

// ---- card actions and exports

void HomePage::_addToCalendar(const PassRecord& record)
{
    _showSnackBar(PassCalendarFile::download(record, _pageContext(), _shownRequest.locator));
}

QCoro::Task<> HomePage::_toggleNotification(PassRecord record)
{
    QPointer<HomePage> self(this);
    PassPageContext page = _pageContext();
    const std::optional<QString> key = page.reminderKey(record);
    const bool active = key && _reminderKeys.contains(*key);
    const PassReminderToggle::Outcome outcome = co_await PassReminderToggle::toggle(record, page, active);
    if (!self)
        co_return;
    if (outcome.active && key) {
        if (*outcome.active)
            _reminderKeys.insert(*key);
        else
            _reminderKeys.remove(*key);
        _cards->setReminderKeys(_reminderKeys);
    }
    if (!outcome.message.isEmpty())
        _showSnackBar(outcome.message);
}

void HomePage::_showCompassDialog(const PassRecord& record)
{
    CompassDialog::present(this, CompassPassData::fromPass(record, _pageContext(), _shownRequest.locator));
}

void HomePage::_showPassInfoDialog(const PassRecord& record, int index)
{
    PassDetailsDialog::present(this, record, index, _pageContext());
}

PassExportSource HomePage::exportSource() const
{
    PassExportSource source = _shownRequest;
    source.passes = _passes;
    return source;
}

QCoro::Task<> HomePage::_exportPassPredictions()
{
    // Named first: GCC 12 destroys temporaries of a co_await expression twice.
    QPointer<HomePage> self(this);
    PassExportSource source = exportSource();
    QPointer<QWidget> anchor(this);
    const std::optional<QString> shown = co_await PassListExport::exportCsv(std::move(source), anchor);
    if (self && shown)
        _showSnackBar(*shown);
}

QCoro::Task<> HomePage::_shareAsImage()
{
    QPointer<HomePage> self(this);
    PassExportSource source = exportSource();
    std::function<QByteArray()> render = [source] { return PassExportView::renderPng(source, Clock::now()); };
    QPointer<QWidget> anchor(this);
    const std::optional<QString> shown =
        co_await PassListExport::shareImage(std::move(source), std::move(render), anchor);
    if (self && shown)
        _showSnackBar(*shown);
}

void HomePage::_showSnackBar(const QString& text)
{
    MessageBar::showMessage(window(), text, 3);
    Q_EMIT messageShown(text);
}

PassPageContext HomePage::_pageContext() const
{
    return _shownRequest.page;
}

// ---- the view

QString HomePage::_requestButtonText() const
{
    QString text = QStringLiteral("Get Passes for This Satellite ");
    if (_minElevation > 0)
        text += QStringLiteral("(≥") + PassFetchMessages::oneDecimal(_minElevation) + QStringLiteral("°)");
    return text;
}

void HomePage::_applyState(bool newList)
{
    _request->setText(_requestButtonText());
    _request->setEnabled(!_loading);
    _loadingText->setText(QStringLiteral("Loading passes for ") + _shownRequest.satellite() +
                          QStringLiteral(", Please Hang On..."));
    _messageLabel->setText(_message);
    if (newList)
        _cards->setPasses(_passes, _pageContext(), Clock::now(), _reminderKeys);
    _buildSummaryStats();
    if (_loading)
        _views->setCurrentIndex(LoadingView);
    else if (!_message.isEmpty())
        _views->setCurrentIndex(MessageView);
    else if (!_passes.isEmpty())
        _views->setCurrentIndex(ResultsView);
    else
        _views->setCurrentIndex(EmptyView);
}

void HomePage::_buildSummaryStats()
{
    _summaryHeader->setText(QStringLiteral("<<<  ") + _shownRequest.satellite() + QStringLiteral(" Pass Summary  >>>"));
    _totalPasses->setText(QStringLiteral("Total Passes: ") + QString::number(_passes.size()));
    std::optional<double> best;
    for (const PassRecord& record : std::as_const(_passes)) {
        if (const auto elevation = PassReader::getMaxElevation(record))
            best = std::max(best.value_or(*elevation), *elevation);
    }
    _bestElevation->setVisible(best.has_value());
    if (best)
        _bestElevation->setText(QStringLiteral("Best Elevation: ") + PassFetchMessages::oneDecimal(*best) +
                                QStringLiteral("°"));
}

QString HomePage::shownStatusText() const
{
    switch (_views->currentIndex()) {
    case LoadingView: return _loadingText->text();
    case MessageView: return _messageLabel->text();
    case ResultsView: return _totalPasses->text();
    default: return _emptyLabel->text();
    }
}

QStringList HomePage::summaryTexts() const
{
    QStringList texts{_summaryHeader->text(), _totalPasses->text()};
    if (!_bestElevation->isHidden())
        texts.append(_bestElevation->text());
    return texts;
}

void HomePage::_styleForm()
{
    const QColor text = textColor();
    for (QLabel* caption : std::as_const(_captions))
        caption->setStyleSheet(styleOf(text, 11, true));
    const QString fieldStyle =
        QStringLiteral("QLineEdit { background: %1; color: %2; border: 1px solid %3; border-radius: 6px;"
                       " padding: 0 8px; font: 12px '%4'; }")
            .arg(ThemeColors::inputBackgroundColor().name(QColor::HexArgb), text.name(QColor::HexArgb),
                 ThemeColors::dialogBorderColor().name(QColor::HexArgb), FontConstants::fontFamily());
    for (QLineEdit* edit : {_locator, _date, _time, static_cast<QLineEdit*>(_duration)})
        edit->setStyleSheet(fieldStyle);
    _satellite->rebuild();

    const QColor buttonFill = ThemeColors::requestButtonColor();
    _request->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 8px;"
                       " padding: 4px 12px; font: bold 13px '%2'; }"
                       "QPushButton:disabled { background: %3; color: %4; }")
            .arg(buttonFill.name(QColor::HexArgb), FontConstants::fontFamily(),
                 ThemeColors::withOpacity(buttonFill.rgba(), 0.45).name(QColor::HexArgb),
                 ThemeColors::disabledButtonText().name(QColor::HexArgb)));

    _loadingText->setStyleSheet(styleOf(text, 13, true));
    _messageLabel->setStyleSheet(styleOf(ThemeColors::messageColor(), 11, true));
    _emptyLabel->setStyleSheet(styleOf(text, 13));
    const auto [summaryFrom, summaryTo] = ThemeColors::summaryGradient();
    _summary->setGradient(summaryFrom, summaryTo);
    _summaryHeader->setStyleSheet(styleOf(text, 13, true));
    _totalPasses->setStyleSheet(styleOf(text, 12, true));
    _bestElevation->setStyleSheet(styleOf(ThemeColors::bestElevationColor(), 12, true));
}

void HomePage::rebuild()
{
    _styleForm();
    _cards->rebuild();
    _screenshot->update();
    _exportCsv->update();
    _applyState();
    _loadScheduledNotifications();
}
