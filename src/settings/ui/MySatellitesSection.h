#pragma once

#include "settings/ui/SettingsSection.h"

#include <QCoroTask>

class QLabel;
class QVBoxLayout;

// "My Satellites": satellites the operator added beside the built-in ones,
// by NORAD number or from an element file. Changes are stored at once (not
// by "Save Settings"), and every page that lists satellites follows them.
class MySatellitesSection : public SettingsSection
{
    Q_OBJECT
public:
    explicit MySatellitesSection(SettingsForm& form);

    void restyle() override;

    QCoro::Task<> addSatellite();
    QCoro::Task<> editSatellite(qint64 noradId);
    QCoro::Task<> removeSatellite(qint64 noradId);

private:
    void showList();
    // The list changed: every page that offers satellites takes it up.
    void changed();

    QVBoxLayout* _rows;
    QLabel* _empty;
    QLabel* _problems;
};
