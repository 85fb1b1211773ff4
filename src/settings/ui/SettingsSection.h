#pragma once

#include "kit/ChoiceBox.h"
#include "kit/SectionPanel.h"
#include "settings/SettingsForm.h"
#include "settings/SettingsValidator.h"

#include <QList>

#include <algorithm>
#include <functional>
#include <utility>

class CheckBox;
class IconButton;
class QAbstractButton;
class TextFormField;
class ToggleSwitch;

// One titled group of the settings page. Its inputs edit the page's form in
// place, every change at once; showForm() puts the form back into them after
// a load, a reset or a change that moves other values with it.
class SettingsSection : public SectionPanel
{
    Q_OBJECT
public:
    SettingsSection(const QString& title, SettingsForm& form);

    void showForm();
    // Re-reads the theme: the panel, and the colours style sheets cannot reach.
    virtual void restyle();
    // Shows each refusal under its input (and clears the others); answers the
    // section's highest refused field, if any.
    TextFormField* showRefusals(const QList<SettingsValidator::Refusal>& refusals);

protected:
    TextFormField* textField(QString SettingsForm::*value, const QString& objectName, const QString& caption,
                             const QString& hint, IconButton* info = nullptr);
    // A box or switch that edits one yes/no of the form.
    CheckBox* checkBox(const QString& text, const QString& objectName, bool SettingsForm::*value);
    ToggleSwitch* toggleSwitch(const QString& text, const QString& objectName, bool SettingsForm::*value);
    // A drop-down list that edits one value of the form; a stored value that
    // none of the choices names shows, and is saved, as the first choice.
    template <typename T>
    ChoiceBox* choiceBox(const QString& objectName, T SettingsForm::*value,
                         const QList<std::pair<QString, T>>& choices);
    IconButton* infoButton(const QString& toolTip, std::function<void()> show);
    // Something more that showForm() puts on screen, after what came before.
    void alsoShow(std::function<void()> show);

    SettingsForm& _form;

private:
    void bind(QAbstractButton* button, bool SettingsForm::*value);

    QList<std::function<void()>> _shows;
    QList<TextFormField*> _textFields;
    QList<CheckBox*> _checkBoxes;
    QList<ToggleSwitch*> _toggles;
    QList<IconButton*> _infoButtons;
};

template <typename T>
ChoiceBox* SettingsSection::choiceBox(const QString& objectName, T SettingsForm::*value,
                                      const QList<std::pair<QString, T>>& choices)
{
    auto* box = new ChoiceBox;
    box->setObjectName(objectName);
    for (const auto& [text, choice] : choices)
        box->addItem(text, QVariant::fromValue(choice));
    connect(box, &QComboBox::currentIndexChanged, this,
            [this, box, value] { _form.*value = box->currentData().template value<T>(); });
    alsoShow([box, value, this] {
        box->setCurrentIndex(std::max(0, box->findData(QVariant::fromValue(_form.*value))));
        _form.*value = box->currentData().template value<T>();
    });
    return box;
}
