#pragma once

#include <QWidget>

class QLabel;

// "Load Element File…": the operator's own element sets (a bulletin's or a
// catalogue service's two- or three-line file) for computing here. Sets that
// read are kept with their age and cost no request; the outcome, with the
// lines that did not read, shows beneath the button. As "Import Element
// File…" it also adds every named satellite the catalogue does not know.
class ElementFileImport : public QWidget
{
    Q_OBJECT
public:
    enum class Adds { Elements, Satellites };

    explicit ElementFileImport(Adds adds = Adds::Elements, QWidget* parent = nullptr);

    // What choosing `path` in the file dialog does.
    void importFile(const QString& path);
    QString outcome() const;

Q_SIGNALS:
    void satellitesAdded();

private:
    Adds _adds;
    QLabel* _outcome;
};
