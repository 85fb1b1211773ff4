#pragma once

#include <QString>

// How the desktop knows this application. The desktop id names the installed
// desktop entry, icon and AppStream file; window managers, notification
// servers and software centres match the running program to them by it.
class AppIdentity
{
public:
    AppIdentity() = delete;

    // "Orbiqa": the application name, also the class part of the window's WM_CLASS.
    static const QString name;
    // "app.orbiqa.Orbiqa": the desktop entry's file name without ".desktop".
    static const QString desktopId;
};
