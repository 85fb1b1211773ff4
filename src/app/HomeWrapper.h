#pragma once

#include <QCoroTask>
#include <QWidget>

// Shows its child unchanged; once the window has been drawn for the first
// time it asks whether this is the first launch and, half a second later,
// shows the welcome dialog.
class HomeWrapper : public QWidget
{
    Q_OBJECT
public:
    explicit HomeWrapper(QWidget* child, QWidget* parent = nullptr);

Q_SIGNALS:
    // The first-run check finished (whether or not it showed the dialog).
    void firstRunCheckDone(bool dialogShown);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QCoro::Task<> firstRunCheck();
    bool _checkScheduled = false;
};
