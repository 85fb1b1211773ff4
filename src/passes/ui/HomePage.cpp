/*
 * Fills PassPage's form and summary for a one-satellite request. The form is checked by
 * SinglePassRequest, and a window is built from the checked start and the duration input's hours.
 * OneSatFetch then runs it inside a coroutine. While it runs the page shows its loading state;
 * afterwards the passes and message are applied. Only an answered request starts the countdown and
 * reloads scheduled notifications.
 */
#include "passes/ui/HomePage.h"

#include "core/Clock.h"
#include "core/Log.h"
#include "n2yo/PassReader.h"
#include "passes/PassFetchMessages.h"
#include "passes/PassRequestWindow.h"
#include "passes/SinglePassRequest.h"
#include "passes/ui/DurationInput.h"
#include "passes/ui/SatelliteSelector.h"
#include "settings/Settings.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

HomePage::HomePage(QWidget* parent)
    : PassPage(QStringLiteral("e.g. KN22ab34"), ThemeColors::purple, parent),
      _satellite(new SatelliteSelector),
      _bestElevation(new QLabel)
{
    QGridLayout* form = formLayout();
    form->addWidget(_captioned(_caption(QStringLiteral("Satellite")), _satellite), 0, 0);
    form->addWidget(_captioned(_caption(QStringLiteral("Grid Location")), _locator), 0, 1);
    form->addWidget(_captioned(_caption(QStringLiteral("Start Date")), _date), 1, 0);
    form->addWidget(_startTimeBox(), 1, 1);
    // The duration field spans both columns of the third row.
    form->addWidget(_captioned(_caption(QStringLiteral("Duration (hours)")), _duration), 2, 0, 1, 2);

    summaryLayout()->addWidget(_totalPasses);
    summaryLayout()->addWidget(_bestElevation);

    _loadSavedSettings();
    _loadScheduledNotifications();
    rebuild();
}

void HomePage::_settingsApplied(bool loaded)
{
    // When saved settings were loaded, the selection is cleared before the enabled list is handed
    // to the selector.
    if (loaded)
        _satellite->setCurrent(QString());
    _satellite->setSatellites(_enabledSatellites);
}

// ---- the request

QCoro::Task<> HomePage::_submitRequest()
{
    // Focus is dropped before the form is read, so no field, such as the duration input with its
    // popup, stays active during the request.
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
    const SinglePassRequest::Form form{_satellite->current(), _locator->text(), _date->text(), _time->text()};
    const auto checked = SinglePassRequest::check(form, _enabledSatellites);
    // A failed check shows its message and sends nothing.
    if (const auto* failure = std::get_if<QString>(&checked)) {
        _message = *failure;
        _applyState();
        co_return;
    }
    const SinglePassRequest request = std::get<SinglePassRequest>(checked);
    const PassRequestWindow window(request.start, _duration->duration(), Clock::now());

    // Kept before the fetch so the loading text and summary name the satellite of this request,
    // not the form's content after later edits.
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

    // The page may be gone when the fetch resumes; the guard returns before any member is touched.
    QPointer<HomePage> self(this);
    const OneSatResult result = co_await _fetch.run(request, window, _minElevation, this);
    if (!self)
        co_return;
    _passes = result.passes;
    _message = result.message;
    _loading = false;
    _applyState(result.answered);
    if (result.answered) {
        _startCountdownTimer();
        co_await _loadScheduledNotifications();
    }
    // Checked again because the notification reload is a second suspension point.
    if (self)
        Q_EMIT requestFinished();
}

// ---- the view

QString HomePage::_requestButtonText() const
{
    return QStringLiteral("Get Passes for This Satellite ") + _elevationSuffix();
}

QString HomePage::_loadingText() const
{
    return QStringLiteral("Loading passes for ") + _shownRequest.satellite() + QStringLiteral(", Please Hang On...");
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

QStringList HomePage::summaryTexts() const
{
    QStringList texts{_summaryHeader->text(), _totalPasses->text()};
    // isHidden follows the setVisible call even while the page itself is not shown, where
    // isVisible would report false.
    if (!_bestElevation->isHidden())
        texts.append(_bestElevation->text());
    return texts;
}

void HomePage::rebuild()
{
    _satellite->rebuild();
    _bestElevation->setStyleSheet(_labelStyle(ThemeColors::bestElevationColor(), 12));
    PassPage::rebuild();
}
