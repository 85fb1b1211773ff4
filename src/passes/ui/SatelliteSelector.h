#pragma once

#include <QPushButton>
#include <QStringList>

class QMenu;

// The drop-down of the satellites the operator enabled, in catalogue order.
// It shows the chosen name, or a muted "Select Satellite" when none is.
class SatelliteSelector : public QPushButton
{
    Q_OBJECT
public:
    explicit SatelliteSelector(QWidget* parent = nullptr);

    void setSatellites(const QStringList& names);
    const QStringList& satellites() const { return _names; }

    QString current() const { return _current; }
    void setCurrent(const QString& name);

    // The menu as it opens; rebuilt from the list and choice each time.
    QMenu* menu() const { return _menu; }

    void rebuild();

Q_SIGNALS:
    void chosen(const QString& name);

private:
    void _fillMenu();

    QStringList _names;
    QString _current;
    QMenu* _menu;
};
