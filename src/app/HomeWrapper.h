#pragma once

#include <QCoroTask>
#include <QWidget>

// Shows its child unchanged; once the window has been drawn for the first
// time it says once if the settings file could not be read, asks whether this
// is the first launch and, half a second later, shows the welcome dialog.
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
    // Long enough to read a file path.
    static constexpr int kUnreadableSettingsSeconds = 10;

    void reportUnreadableSettings();
    QCoro::Task<> firstRunCheck();
    bool _checkScheduled = false;
};
