#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// The small modal dialog that asks for a locator or "latitude,longitude" to
// pin on the map. Enter in the field or "Go" hands the text on and closes;
// "Cancel" only closes.
class GridInputDialog : public QDialog
{
    Q_OBJECT
public:
    explicit GridInputDialog(QWidget* parent = nullptr);

    QLineEdit* field() const { return _field; }
    QPushButton* goButton() const { return _go; }
    QPushButton* cancelButton() const { return _cancel; }

    // Opens a fresh dialog over parent that deletes itself when closed.
    static GridInputDialog* present(QWidget* parent);

Q_SIGNALS:
    void submitted(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void _submit();

    QLineEdit* _field;
    QPushButton* _cancel;
    QPushButton* _go;
};
