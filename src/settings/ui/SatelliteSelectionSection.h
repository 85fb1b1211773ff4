#pragma once

#include "settings/ui/SettingsSection.h"

class QGridLayout;
class QLabel;

// "Satellite Selection": which satellites (built-in and the operator's) are offered (with a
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
    void fillSatelliteBoxes();
    QWidget* buildMinPassAngleRow();
    QWidget* buildPassSource();
    void setAllSatellites(bool on);
    void showMinAngleInfo();

    QGridLayout* _boxGrid = nullptr;
    QStringList _boxNames;  // of the boxes, in order
    QList<CheckBox*> _satelliteBoxes;
    QList<QLabel*> _legendDots;
    QList<QLabel*> _legendTexts;
};
