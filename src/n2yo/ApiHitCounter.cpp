/*
 * Counts N2YO requests per UTC day in the settings store and keeps the share of the daily budget
 * used. checkAndResetIfNeeded zeroes the stored count when the date changes or an unused key
 * appears, and clears the warning flags. incrementByAndCheck adds to the count, updates the share
 * and raises each warning once until such a reset.
 */
#include "n2yo/ApiHitCounter.h"

#include "kit/Shades.h"

#include "core/Clock.h"
#include "settings/Settings.h"

#include <algorithm>

const QString ApiHitCounter::warningText = QStringLiteral("⚠️ You've reached 80% of your N2YO API limit");
const QString ApiHitCounter::limitText = QStringLiteral("🚫 You've reached your daily N2YO API limit");

namespace {

// Clamped share of the budget: 500 gives 0.5, 1200 gives 1.0, a negative count 0.0.
double shareOf(qint64 count)
{
    return std::clamp(double(count) / double(ApiHitCounter::dailyLimit), 0.0, 1.0);
}

}  // namespace

ApiHitCounter& ApiHitCounter::instance()
{
    static ApiHitCounter counter;
    return counter;
}

// Zero-padded year-month-day, so it compares equal to the string stored as lastResetDate.
QString ApiHitCounter::todayUtc()
{
    const QDate today = Clock::now().toUTC().date();
    return QString::number(today.year()) + u'-' + QStringLiteral("%1").arg(today.month(), 2, 10, QChar(u'0')) + u'-' +
           QStringLiteral("%1").arg(today.day(), 2, 10, QChar(u'0'));
}

QCoro::Task<> ApiHitCounter::checkAndResetIfNeeded()
{
    namespace S = Settings;
    co_await SettingsStore::instance().waitForCredentials();
    const QString today = todayUtc();
    const std::optional<QString> lastResetDate = S::lastResetDate.stored();
    const QString currentKey = S::n2yoApiKey.value();
    const QString lastKey = S::lastApiKey.value();
    QStringList usedToday = S::usedApiKeysToday.value();

    // A missing stored date counts as a new day. A key is new only if it is non-empty, differs
    // from the last key and is not in today's list, so returning to a key already used today keeps
    // the count.
    const bool dateChanged = !lastResetDate || *lastResetDate != today;
    const bool newKey = !currentKey.isEmpty() && currentKey != lastKey && !usedToday.contains(currentKey);
    if (!dateChanged && !newKey)
        co_return;

    co_await S::apiHitCounter.write(0);
    co_await S::lastResetDate.write(today);
    co_await S::lastApiKey.write(currentKey);
    // A new day starts the list over with the current key; otherwise the new key joins today's
    // list.
    if (dateChanged) {
        usedToday = QStringList{currentKey};
    } else if (!usedToday.contains(currentKey)) {
        usedToday.append(currentKey);
    }
    co_await S::usedApiKeysToday.write(usedToday);
    instance().clearWarnings();
    instance().setPercentage(0.0);
}

QCoro::Task<> ApiHitCounter::incrementAndCheck(QObject* context)
{
    co_await incrementByAndCheck(context, 1);
}

QCoro::Task<> ApiHitCounter::incrementByAndCheck(QObject* context, qint64 n)
{
    if (n <= 0)
        co_return;
    const QPointer<QObject> screen = context;

    // Reading, adding and the in-memory write happen in one step of the event
    // loop, so overlapping increments from several callers lose no count;
    // only the persisting is awaited.
    const qint64 count = Settings::apiHitCounter.value() + n;
    QCoro::Task<bool> persisted = Settings::apiHitCounter.write(count);
    ApiHitCounter& self = instance();
    self.setPercentage(shareOf(count));

    QString warning;
    // The limit is checked first, so a jump past both thresholds in one call raises only the limit
    // text at that step.
    if (count >= dailyLimit && !self._limitShown) {
        self._limitShown = true;
        warning = limitText;
    } else if (count >= warningThreshold && !self._warningShown) {
        self._warningShown = true;
        warning = warningText;
    }
    // The warning waits for the write and is dropped if the caller's screen is gone by then.
    co_await std::move(persisted);
    if (!warning.isEmpty() && screen)
        Q_EMIT self.warningRaised(screen, warning);
}

QCoro::Task<qint64> ApiHitCounter::getCurrentCount()
{
    co_return Settings::apiHitCounter.value();
}

qint64 ApiHitCounter::remainingToday()
{
    // A missing or earlier stored date means nothing used today, so the full budget remains.
    const bool countedToday = Settings::lastResetDate.stored() == todayUtc();
    return dailyLimit - (countedToday ? Settings::apiHitCounter.value() : 0);
}

QCoro::Task<double> ApiHitCounter::getHitPercentage()
{
    co_return shareOf(co_await getCurrentCount());
}

void ApiHitCounter::setPercentage(double share)
{
    // Equal shares emit nothing, so repeated resets to 0.0 stay quiet.
    if (share == _percentage)
        return;
    _percentage = share;
    Q_EMIT percentageChanged(share);
}

quint32 ApiHitCounter::warningBackground(const QString& text)
{
    return text.contains(QStringLiteral("80%")) ? Shade::orange700 : Shade::red700;
}

void ApiHitCounter::clearWarnings()
{
    _warningShown = false;
    _limitShown = false;
}

void ApiHitCounter::resetForTesting()
{
    clearWarnings();
    setPercentage(0.0);
}
