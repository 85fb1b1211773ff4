#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <map>

class Page;
class QStackedWidget;

// Pages pushed over the shell, one above the other; the window shows the top
// one. The map listens to learn when it is covered or uncovered.
class Navigator : public QObject
{
    Q_OBJECT
public:
    static Navigator& instance();

    // The stack the root shows; index 0 holds the shell.
    void attach(QStackedWidget* stack);
    // Takes ownership of the page and shows it above the current one.
    void push(Page* page);
    // Removes the top page (not the shell) and deletes it later.
    void pop();
    int depth() const;
    Page* top() const;

    // Pages one area opens and another builds. The shell says how each is
    // built, so the area that opens one need not link the area that builds it.
    // The subject names what the page is about (the satellite of the live
    // pass view); pages about nothing in particular ignore it.
    enum class Destination { ScheduledNotifications, QsoList, LivePass };
    void setBuilder(Destination destination, std::function<Page*(const QString& subject)> build);
    // Pushes a new page of `destination`; nothing when the shell gave no builder.
    void open(Destination destination, const QString& subject = {});

Q_SIGNALS:
    void pushed(Page* page);
    void popped();

private:
    QPointer<QStackedWidget> _stack;
    std::map<Destination, std::function<Page*(const QString&)>> _builders;
};
