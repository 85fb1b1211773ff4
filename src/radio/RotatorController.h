#pragma once

#include "radio/HamlibConnection.h"
#include "radio/RotatorPlanner.h"

#include <QObject>

#include <optional>

// Turns the antenna through rotctld as the planner says, and reads where it
// points about once a second for the view.
class RotatorController : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 readGapMs = 1000;

    explicit RotatorController(QObject* parent = nullptr);

    // The settings' rotator and limits.
    static RotatorLimits limitsFromSettings();

    void engage(const QString& host, quint16 port, const RotatorPlanner& planner);
    void disengage();
    bool isEngaged() const { return _planner.has_value(); }

    void tick(qint64 nowMs, const Direction& satellite);

    std::optional<Direction> reported() const { return _reported; }
    const RotatorPlanner* planner() const { return _planner ? &*_planner : nullptr; }
    HamlibConnection& rotator() { return _rotator; }

Q_SIGNALS:
    void changed();

private:
    HamlibConnection _rotator;
    std::optional<RotatorPlanner> _planner;
    std::optional<Direction> _reported;
    qint64 _lastReadMs = 0;
};
