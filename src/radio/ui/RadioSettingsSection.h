#pragma once

#include "kit/SectionPanel.h"
#include "settings/Setting.h"

#include <QCoroTask>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QSpinBox;

// The settings page's panel for operating a pass: where rigctld and rotctld
// listen, how the links sit on the radio's VFOs, the Doppler links and
// steps, and the rotator's ranges, tolerance and park position. It reads
// its settings itself and stores each as the operator changes it (the live
// view takes them when it engages), so the page only adds it; a reset of
// the page shows here through the theme notifier it fires last.
class RadioSettingsSection : public SectionPanel
{
    Q_OBJECT
public:
    explicit RadioSettingsSection(QWidget* parent = nullptr);

    // For tests that drive the section.
    QLineEdit* rigHost() const { return _rigHost; }
    QSpinBox* rigPort() const { return _rigPort; }
    QComboBox* arrangement() const { return _arrangement; }
    QLineEdit* uplinkRigHost() const { return _uplinkHost; }
    QSpinBox* uplinkRigPort() const { return _uplinkPort; }
    QComboBox* dopplerLinks() const { return _links; }
    QSpinBox* stepLinear() const { return _stepLinear; }
    QSpinBox* stepFm() const { return _stepFm; }
    QLineEdit* rotatorHost() const { return _rotatorHost; }
    QSpinBox* rotatorPort() const { return _rotatorPort; }
    QComboBox* azimuthRange() const { return _azimuthRange; }
    QComboBox* elevationRange() const { return _elevationRange; }
    QDoubleSpinBox* tolerance() const { return _tolerance; }
    QDoubleSpinBox* parkAzimuth() const { return _parkAzimuth; }
    QDoubleSpinBox* parkElevation() const { return _parkElevation; }
    QLabel* message() const { return _message; }

Q_SIGNALS:
    // A change was stored (or refused, with the message shown).
    void stored();

private:
    void _load();
    void _restyle();
    void _storeHost(QLineEdit* field, const Setting<QString>& setting, const QString& daemon);
    template <typename T>
    QCoro::Task<> _store(const Setting<T>& setting, T value);

    QLineEdit* _rigHost;
    QSpinBox* _rigPort;
    QComboBox* _arrangement;
    QLineEdit* _uplinkHost;
    QSpinBox* _uplinkPort;
    QComboBox* _links;
    QSpinBox* _stepLinear;
    QSpinBox* _stepFm;
    QLineEdit* _rotatorHost;
    QSpinBox* _rotatorPort;
    QComboBox* _azimuthRange;
    QComboBox* _elevationRange;
    QDoubleSpinBox* _tolerance;
    QDoubleSpinBox* _parkAzimuth;
    QDoubleSpinBox* _parkElevation;
    QLabel* _note;
    QLabel* _message;
    bool _loading = false;
};
