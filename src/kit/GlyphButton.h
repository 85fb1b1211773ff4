#pragma once

#include <QAbstractButton>

// The base of every button that shows a picture and no text. Such a button
// must be named: the name is what a screen reader says for it and the
// tooltip a pointer finds on it, so one cannot be made without the other.
class GlyphButton : public QAbstractButton
{
    Q_OBJECT
public:
    QString name() const { return accessibleName(); }
    // For a button whose action changes with the state it shows.
    void setName(const QString& name);
    // The key that does the same, shown after the name in the tooltip (a
    // screen reader learns it from the shortcut itself).
    void setKeyHint(const QString& key);

protected:
    GlyphButton(const QString& name, QWidget* parent);

private:
    void _showTip();

    QString _keyHint;
};
