/*
 * Turns a line edit into an hours field with a completer popup of fixed options. Each option row
 * shows its label but carries its number under numberRole, which the completer matches the typed
 * prefix against and which a pick writes into the text. Edits and picks both go through
 * _keepDuration, so duration() moves only when the text turns into hours. The popup is reopened
 * only while the field has focus.
 */
#include "passes/ui/DurationInput.h"

#include "passes/DurationOptions.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QStandardItemModel>

namespace {
// The number of an option, matched against the typed text and put into the
// field when picked; the list shows the label.
constexpr int numberRole = Qt::UserRole + 1;
}  // namespace

DurationInput::DurationInput(QWidget* parent)
    : QLineEdit(parent),
      _duration(DurationOptions::initialHours),
      _options(new QStandardItemModel(this)),
      _completer(new QCompleter(this))
{
    // Starts from DurationOptions::initialHours, so duration() has a value before any edit.
    setText(QString::number(_duration));
    setPlaceholderText(QStringLiteral("1-72"));
    setInputMethodHints(Qt::ImhDigitsOnly);
    for (const QString& option : DurationOptions::all()) {
        auto* item = new QStandardItem(DurationOptions::label(option));
        item->setData(option, numberRole);
        _options->appendRow(item);
    }
    _completer->setModel(_options);
    // Matching on numberRole means a typed prefix such as 7 is compared with the option numbers
    // rather than their labels.
    _completer->setCompletionRole(numberRole);
    _completer->setCaseSensitivity(Qt::CaseSensitive);
    _completer->setFilterMode(Qt::MatchStartsWith);
    _completer->setCompletionMode(QCompleter::PopupCompletion);
    _completer->setWidget(this);
    _completer->popup()->setMaximumHeight(popupMaxHeight);
    _completer->setMaxVisibleItems(8);

    connect(this, &QLineEdit::textEdited, this, &DurationInput::_onEdited);
    connect(_completer, qOverload<const QModelIndex&>(&QCompleter::activated), this, [this](const QModelIndex& index) {
        // A pick is final: reopening the list here would make it swallow
        // the operator's next click.
        const QString option = index.data(numberRole).toString();
        setText(option);
        _keepDuration(option);
        _completer->popup()->hide();
    });
}

void DurationInput::_onEdited(const QString& text)
{
    _keepDuration(text);
    _showSuggestions();
}

void DurationInput::_keepDuration(const QString& text)
{
    // Text that hoursOf does not turn into hours leaves the last kept duration in place.
    if (const auto hours = DurationOptions::hoursOf(text))
        _duration = *hours;
}

void DurationInput::_showSuggestions()
{
    if (!hasFocus())
        return;
    _completer->setCompletionPrefix(text());
    // An empty match list hides any open popup rather than showing an empty one.
    if (_completer->completionCount() == 0) {
        _completer->popup()->hide();
        return;
    }
    _completer->complete(QRect(0, 0, popupWidth, height()));
}

void DurationInput::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    if (text().isEmpty())
        _showSuggestions();
}
