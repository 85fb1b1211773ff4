#include "settings/SettingsValidator.h"

#include <QRegularExpression>

namespace {

QString emailRefusal(const QString& text)
{
    const QString value = text.trimmed();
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
    if (value.size() < 10)
        return QStringLiteral("API key seems too short");
    if (!value.contains(QLatin1Char('-')))
        return QStringLiteral("API key format should contain dashes (-)");
    return {};
}

}  // namespace

QList<SettingsValidator::Refusal> SettingsValidator::validate(const SettingsForm& form)
{
    const QList<Refusal> checks{{&SettingsForm::email, emailRefusal(form.email)},
                                {&SettingsForm::apiKey, apiKeyRefusal(form.apiKey)}};
    QList<Refusal> refusals;
    for (const Refusal& check : checks) {
        if (!check.message.isEmpty())
            refusals.append(check);
    }
    return refusals;
}
