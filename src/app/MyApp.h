#pragma once

#include <QMainWindow>

class HomeWrapper;
class MasterPage;
class QStackedWidget;

// The application root: the one window, holding the shell and the pages
// pushed over it.
class MyApp : public QMainWindow
{
    Q_OBJECT
public:
    explicit MyApp(QWidget* parent = nullptr);

    MasterPage* masterPage() const { return _master; }
    HomeWrapper* homeWrapper() const { return _home; }

    static QString productName();

private:
    void rebuild();

    QStackedWidget* _pages;
    MasterPage* _master;
    HomeWrapper* _home;
};
