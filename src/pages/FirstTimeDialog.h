#pragma once

#include <QCoroTask>
#include <QDialog>

// The welcome dialog of the first launch.
class FirstTimeDialog : public QDialog
{
    Q_OBJECT
public:
    explicit FirstTimeDialog(QWidget* parent = nullptr);

    // first_time_launch, true when absent (or when the store cannot be read).
    static QCoro::Task<bool> isFirstTime();
    static QCoro::Task<bool> setNotFirstTime();

private:
    QCoro::Task<> gotIt();
};
