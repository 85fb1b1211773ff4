#include "kit/ChoiceBox.h"

#include <QWheelEvent>

ChoiceBox::ChoiceBox(QWidget* parent) : QComboBox(parent)
{
    // Never from the wheel: that would take the focus on the way past.
    setFocusPolicy(Qt::StrongFocus);
}

void ChoiceBox::wheelEvent(QWheelEvent* event)
{
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}
