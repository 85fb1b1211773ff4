#pragma once

#include "kit/GradientDialog.h"

#include <QCoroTask>

class QPushButton;

// The welcome dialog of the first launch: the set-up steps and what keeps
// reminders working. Only "Got It" closes it, and only then is the first
// launch over.
class FirstTimeDialog : public GradientDialog
{
    Q_OBJECT
public:
    explicit FirstTimeDialog(QWidget* parent = nullptr);

    // first_time_launch, true when absent (or when the store cannot be read).
    static QCoro::Task<bool> isFirstTime();
    static QCoro::Task<bool> setNotFirstTime();

    // Opens the N2YO web site in the browser; nothing happens when the
    // desktop cannot open it.
    static void _launchURL();
    static QString n2yoSite();

    QPushButton* gotItButton() const { return _gotIt; }

protected:
    // Neither Escape nor a click outside dismisses it.
    void reject() override {}

private:
    QWidget* _buildStep(const QString& title, const QString& description, bool descriptionIsLink = false);
    QWidget* _buildBox(const QList<QWidget*>& rows);
    QWidget* _buildIconLine(const QString& glyph, const QColor& color, const QString& text, bool italic);
    QCoro::Task<> gotIt();

    QPushButton* _gotIt;
};
