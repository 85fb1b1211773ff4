/*
 * A single navigator shows pages on the attached stacked widget, whose index 0 is the shell. Push
 * adds a page on top, pop removes the top page but never the shell, and open builds a page with
 * the registered builder before pushing it. Each change emits pushed or popped.
 */
#include "kit/Navigator.h"

#include "kit/Page.h"

#include <QStackedWidget>

Navigator& Navigator::instance()
{
    static Navigator navigator;
    return navigator;
}

void Navigator::attach(QStackedWidget* stack)
{
    _stack = stack;
}

void Navigator::push(Page* page)
{
    if (!_stack)
        return;
    _stack->addWidget(page);
    _stack->setCurrentWidget(page);
    Q_EMIT pushed(page);
}

void Navigator::pop()
{
    if (!_stack || _stack->count() <= 1)
        return;
    QWidget* top = _stack->widget(_stack->count() - 1);
    _stack->removeWidget(top);
    _stack->setCurrentIndex(_stack->count() - 1);
    // Deleted later because pop can be called from a slot of the very page being removed; the page
    // is already off the stack.
    top->deleteLater();
    Q_EMIT popped();
}

int Navigator::depth() const
{
    return _stack ? _stack->count() - 1 : 0;
}

Page* Navigator::top() const
{
    if (!_stack || _stack->count() <= 1)
        return nullptr;
    return qobject_cast<Page*>(_stack->widget(_stack->count() - 1));
}

void Navigator::setBuilder(Destination destination, std::function<Page*(const QString& subject)> build)
{
    _builders[destination] = std::move(build);
}

void Navigator::open(Destination destination, const QString& subject)
{
    const auto builder = _builders.find(destination);
    if (builder != _builders.end())
        push(builder->second(subject));
}
