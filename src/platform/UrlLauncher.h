#pragma once

#include <QUrl>

#include <functional>

// Hands web pages, mail links and local files to the desktop's programs.
// Only https, mailto and file links are passed on; anything else (http,
// javascript, custom schemes) is refused, so a link from outside the
// application cannot start arbitrary handlers.
class UrlLauncher
{
public:
    UrlLauncher() = delete;

    // True for an https or mailto link, and for a file link to an existing
    // local file.
    static bool canOpen(const QUrl& url);

    // False when refused or when the desktop could not open it.
    static bool open(const QUrl& url);

    // Tests see the links that would be opened, and decide the answer,
    // without anything being launched. An empty function restores the desktop.
    using OpenHook = std::function<bool(const QUrl&)>;
    static void setOpenHookForTesting(OpenHook hook);
};
