#pragma once

#include <QLineEdit>

class QCompleter;
class QStandardItemModel;

// The window length in hours, typed or picked from "1 hour" … "72 hours".
// The text may hold anything while typed; duration() keeps the last whole
// number from 1 to 72 that it held.
class DurationInput : public QLineEdit
{
    Q_OBJECT
public:
    explicit DurationInput(QWidget* parent = nullptr);

    int duration() const { return _duration; }
    QCompleter* completer() const { return _completer; }

    static constexpr int popupWidth = 120;
    static constexpr int popupMaxHeight = 200;

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    void _onEdited(const QString& text);
    void _keepDuration(const QString& text);
    void _showSuggestions();

    int _duration;
    QStandardItemModel* _options;
    QCompleter* _completer;
};
