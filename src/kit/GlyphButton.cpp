/*
 * Keeps the accessible name and the tooltip in step: every change of name or key hint rebuilds the
 * tooltip, as "Save (Ctrl+S)", or just "Save" with no hint.
 */
#include "kit/GlyphButton.h"

GlyphButton::GlyphButton(const QString& name, QWidget* parent) : QAbstractButton(parent)
{
    setName(name);
    setCursor(Qt::PointingHandCursor);
}

void GlyphButton::setName(const QString& name)
{
    Q_ASSERT_X(!name.isEmpty(), "GlyphButton", "a button without text needs a name");
    setAccessibleName(name);
    _showTip();
}

void GlyphButton::setKeyHint(const QString& key)
{
    _keyHint = key;
    _showTip();
}

void GlyphButton::_showTip()
{
    setToolTip(_keyHint.isEmpty() ? accessibleName() : accessibleName() + QStringLiteral(" (") + _keyHint + u')');
}
