#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

// Counts the requests sent to N2YO during the current UTC day against a daily
// budget, in the preference store so that the count survives restarts, and
// raises the 80 % and the limit warning once each until the next reset.
//
// The operations are static; the single instance carries the observable share
// (percentage()) and the signals.
class ApiHitCounter : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 dailyLimit = 1000;
    static constexpr qint64 warningThreshold = 800;
    static const QString warningText;  // 80 %
    static const QString limitText;    // 100 %

    static ApiHitCounter& instance();

    // Starts a new count at a new UTC date or for an API key not yet used today.
    static QCoro::Task<> checkAndResetIfNeeded();
    static QCoro::Task<> incrementAndCheck(QObject* context);
    // Adds n (nothing when n <= 0). context: the caller's screen, the only
    // place a warning may appear; no warning is raised once it is gone.
    static QCoro::Task<> incrementByAndCheck(QObject* context, qint64 n);
    static QCoro::Task<qint64> getCurrentCount();
    // What is left of today's budget now, without waiting for the keyring:
    // a count from an earlier day counts as nothing used.
    static qint64 remainingToday();
    // The stored count over the budget, within 0.0 … 1.0.
    static QCoro::Task<double> getHitPercentage();

    // The observable share (percentageNotifier); starts at 0.0 in each process.
    double percentage() const { return _percentage; }
    void setPercentage(double share);

    // ARGB background of a warning bar: orange for the 80 % text, else red.
    static quint32 warningBackground(const QString& text);

    // Forgets the warning flags and the share, as at process start.
    void resetForTesting();

Q_SIGNALS:
    void percentageChanged(double share);
    // A warning to show on the context's screen, once per threshold and reset.
    void warningRaised(QObject* context, const QString& text);

private:
    ApiHitCounter() = default;
    static QString todayUtc();
    void clearWarnings();

    double _percentage = 0.0;
    bool _warningShown = false;
    bool _limitShown = false;
};
