#pragma once

#include <QLabel>
#include <QTimer>

// A short message over the bottom of a widget, gone after a few seconds. One
// bar per widget: a newer message replaces the shown one and its time.
class MessageBar : public QLabel
{
    Q_OBJECT
public:
    // Shows `text` over the bottom of `host` for `seconds` (at least one).
    static void showMessage(QWidget* host, const QString& text, int seconds);

    // The text shown over `host` right now, empty when none is.
    static QString currentText(const QWidget* host);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit MessageBar(QWidget* host);
    static MessageBar* barOf(const QWidget* host);
    void _display(const QString& text, int seconds);
    void _place();

    QTimer _timer;
};
