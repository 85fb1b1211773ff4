/*
 * Checks a settings form field by field and collects what the operator must correct. Each helper
 * reads one field's text and returns a message, or an empty string when it accepts the text.
 * Numeric bounds come from the setting's own lowest and highest in the Settings table. validate()
 * pairs every message with the form field it concerns and keeps only those that are not empty.
 */
#include "settings/SettingsValidator.h"

#include "settings/Settings.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

QString emailRefusal(const QString& text)
{
    const QString value = text.trimmed();
    // An empty address is accepted, so the email field may be left blank.
    if (value.isEmpty())
        return {};
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,}$"));
    if (pattern.match(value).hasMatch())
        return {};
    return QStringLiteral("Please enter a valid email address");
}

QString apiKeyRefusal(const QString& text)
{
    const QString value = text.trimmed();
    if (value.isEmpty())
        return {};
    // The checks run in order and the first failure gives the message: "abc" is too short, and
    // "abcdefghij" (ten characters, no dash) gets the dash message.
    if (value.size() < 10)
        return QStringLiteral("API key seems too short");
    if (!value.contains(QLatin1Char('-')))
        return QStringLiteral("API key format should contain dashes (-)");
    return {};
}

// Where one of hamlib's daemons listens: a name or an address as the
// operator types it (blanks around it are dropped when it is saved).
QString hostRefusal(const QString& text, const Setting<QString>& setting, const QString& daemon)
{
    const QString value = text.trimmed();
    // Unlike email and API key, an empty host is refused, and the message names the daemon that
    // would listen there.
    if (value.isEmpty())
        return QStringLiteral("Enter the host where %1 listens, such as 127.0.0.1").arg(daemon);
    if (std::any_of(value.cbegin(), value.cend(),
                    [](QChar c) { return c.isSpace() || c.category() == QChar::Other_Control; }))
        return QStringLiteral("A host name cannot contain spaces or control characters");
    // The length is counted after trimming, in QString units, against the setting's maxLength().
    if (value.size() > setting.maxLength())
        return QStringLiteral("A host name has at most %1 characters").arg(setting.maxLength());
    return {};
}

QString wholeRefusal(const QString& text, const Setting<int>& setting, const QString& what, const QString& unit = {})
{
    const std::optional<int> value = SettingsForm::wholeNumber(text);
    // Text that wholeNumber() cannot read gives no value and is refused like an out-of-range
    // number. With bounds 10 and 500 and unit " Hz", the message reads "Enter a step from 10 to
    // 500 Hz".
    if (value && *value >= *setting.lowest() && *value <= *setting.highest())
        return {};
    return QStringLiteral("Enter %1 from %2 to %3%4")
        .arg(what)
        .arg(*setting.lowest())
        .arg(*setting.highest())
        .arg(unit);
}

QString degreesRefusal(const QString& text, double lowest, double highest, const QString& what)
{
    const std::optional<double> value = SettingsForm::decimalNumber(text);
    if (value && *value >= lowest && *value <= highest)
        return {};
    // QString::number prints the shortest form, so a bound of 360.0 shows as 360°.
    return QStringLiteral("Enter %1 from %2° to %3°").arg(what, QString::number(lowest), QString::number(highest));
}

}  // namespace

QList<SettingsValidator::Refusal> SettingsValidator::validate(const SettingsForm& form)
{
    namespace S = Settings;
    const QString port = QStringLiteral("a port");
    const QString step = QStringLiteral("a step");
    const QString hz = QStringLiteral(" Hz");
    // A park position is one the rotator can turn to, so it lies within the
    // ranges chosen above it, not only within what any rotator could reach.
    const double azimuthMax =
        std::clamp(form.rotatorAzimuthMax, *S::rotatorAzimuthMax.lowest(), *S::rotatorAzimuthMax.highest());
    const double elevationMax =
        std::clamp(form.rotatorElevationMax, *S::rotatorElevationMax.lowest(), *S::rotatorElevationMax.highest());
    // Every check runs, whether or not an earlier field fails, so the operator sees all problems
    // at once.
    const QList<Refusal> checks{
        {&SettingsForm::email, emailRefusal(form.email)},
        {&SettingsForm::apiKey, apiKeyRefusal(form.apiKey)},
        {&SettingsForm::rigHost, hostRefusal(form.rigHost, S::rigHost, QStringLiteral("rigctld"))},
        {&SettingsForm::rigPort, wholeRefusal(form.rigPort, S::rigPort, port)},
        {&SettingsForm::uplinkRigHost,
         hostRefusal(form.uplinkRigHost, S::uplinkRigHost, QStringLiteral("the uplink radio's rigctld"))},
        {&SettingsForm::uplinkRigPort, wholeRefusal(form.uplinkRigPort, S::uplinkRigPort, port)},
        {&SettingsForm::dopplerStepLinearHz, wholeRefusal(form.dopplerStepLinearHz, S::dopplerStepLinearHz, step, hz)},
        {&SettingsForm::dopplerStepFmHz, wholeRefusal(form.dopplerStepFmHz, S::dopplerStepFmHz, step, hz)},
        {&SettingsForm::rotatorHost, hostRefusal(form.rotatorHost, S::rotatorHost, QStringLiteral("rotctld"))},
        {&SettingsForm::rotatorPort, wholeRefusal(form.rotatorPort, S::rotatorPort, port)},
        {&SettingsForm::rotatorTolerance,
         degreesRefusal(form.rotatorTolerance, *S::rotatorTolerance.lowest(), *S::rotatorTolerance.highest(),
                        QStringLiteral("a tolerance"))},
        {&SettingsForm::rotatorParkAzimuth,
         degreesRefusal(form.rotatorParkAzimuth, *S::rotatorParkAzimuth.lowest(),
                        std::min(azimuthMax, *S::rotatorParkAzimuth.highest()), QStringLiteral("a park azimuth"))},
        {&SettingsForm::rotatorParkElevation,
         degreesRefusal(form.rotatorParkElevation, *S::rotatorParkElevation.lowest(),
                        std::min(elevationMax, *S::rotatorParkElevation.highest()),
                        QStringLiteral("a park elevation"))},
    };
    QList<Refusal> refusals;
    for (const Refusal& check : checks) {
        // Only non-empty messages are kept, in the order of the list, so an empty result means the
        // whole form is acceptable.
        if (!check.message.isEmpty())
            refusals.append(check);
    }
    return refusals;
}
