/*
 * Builds the inputs of one settings group and ties each one to a member of the shared form through
 * a pointer-to-member. Any edit writes the form at once. Each input's way of redisplaying the form
 * is queued in _shows, and showForm() replays that queue in creation order. The section keeps
 * lists of its text fields, boxes, toggles and info buttons so that restyle() can recolour them
 * and showRefusals() can match refusals to fields. The widgets are created without a parent, and
 * nothing here places them in a layout.
 */
#include "settings/ui/SettingsSection.h"

#include "kit/CheckBox.h"
#include "kit/FontConstants.h"
#include "kit/IconButton.h"
#include "kit/ThemeColors.h"
#include "kit/ToggleSwitch.h"
#include "settings/ui/TextFormField.h"

#include <QVBoxLayout>

SettingsSection::SettingsSection(const QString& title, SettingsForm& form) : SectionPanel(title), _form(form)
{
    contentLayout()->setSpacing(8);
}

void SettingsSection::showForm()
{
    // Each closure reads the form into one input. A choice box's closure also writes its shown
    // choice back, so later closures see the corrected value.
    for (const auto& show : _shows)
        show();
}

void SettingsSection::restyle()
{
    // The panel's own rebuild runs before the per-widget colours are set.
    rebuild();
    for (CheckBox* box : _checkBoxes) {
        box->setFont(FontConstants::globalFontStyle().withSize(13).withWeight(QFont::Normal).font);
        box->setTextColor(ThemeColors::textPrimary());
        box->setSideColor(ThemeColors::checkboxSideColor());
    }
    for (ToggleSwitch* toggle : _toggles)
        toggle->setTextColor(ThemeColors::textPrimary());
    for (IconButton* button : _infoButtons)
        button->setColor(ThemeColors::infoIconColor());
}

TextFormField* SettingsSection::showRefusals(const QList<SettingsValidator::Refusal>& refusals)
{
    TextFormField* first = nullptr;
    // Every text field is visited, not only refused ones, so a field with no refusal gets an empty
    // message and its old refusal is hidden.
    for (TextFormField* field : _textFields) {
        QString message;
        for (const SettingsValidator::Refusal& refusal : refusals) {
            // Matches on the form member the field edits. If two refusals name one field, the
            // later one wins.
            if (refusal.field == field->value())
                message = refusal.message;
        }
        field->showRefusal(message);
        // The answer is the first refused field in creation order, or null when nothing was
        // refused.
        if (!message.isEmpty() && !first)
            first = field;
    }
    return first;
}

TextFormField* SettingsSection::textField(QString SettingsForm::*value, const QString& objectName,
                                          const QString& caption, const QString& hint, IconButton* info)
{
    // The field writes the form itself on every keystroke; the section only queues its redisplay.
    auto* field = new TextFormField(_form, value, objectName, caption, hint, info);
    _textFields.append(field);
    alsoShow([field] { field->showValue(); });
    return field;
}

CheckBox* SettingsSection::checkBox(const QString& text, const QString& objectName, bool SettingsForm::*value)
{
    auto* box = new CheckBox(text);
    box->setObjectName(objectName);
    bind(box, value);
    _checkBoxes.append(box);
    return box;
}

ToggleSwitch* SettingsSection::toggleSwitch(const QString& text, const QString& objectName, bool SettingsForm::*value)
{
    auto* toggle = new ToggleSwitch(text);
    toggle->setObjectName(objectName);
    bind(toggle, value);
    _toggles.append(toggle);
    return toggle;
}

IconButton* SettingsSection::infoButton(const QString& toolTip, std::function<void()> show)
{
    auto* button = new IconButton(QStringLiteral("info_outline"), toolTip);
    // The given function runs on each click, with this section as the connection's context.
    connect(button, &IconButton::clicked, this, std::move(show));
    _infoButtons.append(button);
    return button;
}

void SettingsSection::alsoShow(std::function<void()> show)
{
    _shows.append(std::move(show));
}

void SettingsSection::bind(QAbstractButton* button, bool SettingsForm::*value)
{
    // setChecked in the show closure emits toggled only when the state changes, and then writes
    // back the very value it just read.
    connect(button, &QAbstractButton::toggled, this, [this, value](bool on) { _form.*value = on; });
    alsoShow([this, button, value] { button->setChecked(_form.*value); });
}
