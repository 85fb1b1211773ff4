#pragma once

#include "catalogue/SatelliteDefaults.h"
#include "core/Timer.h"
#include "kit/PushedPage.h"
#include "radio/LivePassReadout.h"
#include "radio/RadioController.h"
#include "radio/RotatorController.h"

#include <QCoroTask>
#include <QList>

#include <array>
#include <memory>
#include <optional>

class DataSources;
class EnlargedCompass;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class SectionPanel;

// One satellite followed live: the sky chart with the pass and the
// satellite's place on it, where it stands, the corrected frequencies and
// the countdown to the next AOS or LOS, twice a second from its stored
// elements; the radio and rotator engaged from here through rigctld and
// rotctld; "Log QSO" opens the New QSO form filled for a contact now.
// The page lays out what LivePassReadout computes; nothing here waits on
// the network.
class LivePassPage : public PushedPage
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds tickInterval{500};

    // The readouts, in the order they are laid out.
    enum Readout {
        Azimuth,
        Elevation,
        Range,
        RangeRate,
        Downlink,
        Uplink,
        PathLoss,
        Delay,
        Locator,
        Altitude,
        Velocity,
        ReadoutCount
    };

    explicit LivePassPage(QString satelliteName, QWidget* parent = nullptr);
    ~LivePassPage() override;

    void rebuild() override;

    // For tests that drive the page.
    const LivePassReadout* readout() const { return _readout ? &*_readout : nullptr; }
    QLabel* value(Readout which) const { return _values[which]; }
    QLabel* nextEvent() const { return _nextEvent; }
    QComboBox* transponders() const { return _transponders; }
    QComboBox* dopplerLinks() const { return _links; }
    QSpinBox* step() const { return _step; }
    QPushButton* radioButton() const { return _radioButton; }
    QPushButton* rotatorButton() const { return _rotatorButton; }
    QPushButton* logQsoButton() const { return _logQso; }
    QLabel* radioStatus() const { return _radioStatus; }
    QLabel* rotatorStatus() const { return _rotatorStatus; }
    QLabel* message() const { return _message; }
    EnlargedCompass* skyChart() const { return _chart; }
    RadioController& radio() { return _radio; }
    RotatorController& rotator() { return _rotator; }

Q_SIGNALS:
    // The elements were loaded (or could not be) and the readouts show.
    void ready();

private:
    QCoro::Task<> _loadElements();
    void _tick();
    void _showReadouts();
    void _showPass();
    void _showControls();
    void _toggleRadio();
    void _engageRadio();
    void _toggleRotator();
    void _engageRotator();
    void _openQsoForm();
    void _transponderChosen();
    std::optional<SatelliteDefaults> _chosenRadio() const;
    void _setProblem(const QString& text);
    QString _styleSheet() const;

    QString _satelliteName;
    QList<SatelliteDefaults> _choices;
    std::shared_ptr<DataSources> _sources;
    std::optional<LivePassReadout> _readout;
    std::optional<double> _shownPassRise;
    std::optional<double> _plannedPassRise;
    QString _problem;  // the page's own (no station, no elements, no plan)

    RadioController _radio;
    RotatorController _rotator;
    Timer _timer;

    QLabel* _title;
    QLabel* _nextEvent;
    EnlargedCompass* _chart;
    std::array<QLabel*, ReadoutCount> _captions{};
    std::array<QLabel*, ReadoutCount> _values{};
    QList<SectionPanel*> _panels;
    QComboBox* _transponders;
    QComboBox* _links;
    QSpinBox* _step;
    QPushButton* _radioButton;
    QPushButton* _rotatorButton;
    QLabel* _radioStatus;
    QLabel* _rotatorStatus;
    QLabel* _message;
    QPushButton* _logQso;
};
