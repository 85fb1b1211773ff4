#pragma once

#include "settings/ui/SettingsSection.h"

class QLabel;

// "Satellite Selection": which catalogue satellites are offered (with a
// legend of their kinds), the minimum pass elevation, and whether passes are
// computed on this computer.
class SatelliteSelectionSection : public SettingsSection
{
    Q_OBJECT
public:
    explicit SatelliteSelectionSection(SettingsForm& form);

    void restyle() override;

    // The colour of a satellite's name: by the pictures it sends, if any.
    static QColor labelColor(const QString& name);

private:
    QWidget* buildLegend();
    QWidget* buildQuickActions();
    QWidget* buildSatelliteBoxes();
    QWidget* buildMinPassAngleRow();
    QWidget* buildPassSource();
    void setAllSatellites(bool on);
    void showMinAngleInfo();

    QList<CheckBox*> _satelliteBoxes;
    QList<QLabel*> _legendDots;
    QList<QLabel*> _legendTexts;
};
