#pragma once

#include "catalogue/UserSatellite.h"
#include "kit/GradientDialog.h"

#include <QCoroTask>

#include <optional>

class QLabel;
class QLineEdit;

// Adds a satellite to My Satellites, or edits one: its NORAD number and name,
// and optionally its radio details. "Save" stores it and closes; a refusal
// (a bad number, a name or number already taken, a write that failed) shows
// under the fields and keeps everything typed.
class UserSatelliteDialog : public GradientDialog
{
    Q_OBJECT
public:
    // `editing`: the satellite to change; none to add one.
    explicit UserSatelliteDialog(std::optional<UserSatellite> editing, QWidget* parent = nullptr);

    // Opens the dialog; answers true when a satellite was saved.
    static QCoro::Task<bool> ask(QWidget* parent, std::optional<UserSatellite> editing);

    QLineEdit* field(const QString& objectName) const;
    QString refusal() const;

    void done(int result) override;

private:
    std::optional<QString> _store();

    std::optional<UserSatellite> _editing;
    QLabel* _refusal;
};
