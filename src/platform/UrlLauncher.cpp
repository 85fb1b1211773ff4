/*
 * Checks a link's scheme before handing it to QDesktopServices, or to the test hook when one is
 * set, so the hook only sees links that passed the same check.
 */
#include "platform/UrlLauncher.h"

#include <QDesktopServices>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace {

// Empty by default; an empty std::function tests false, so open() falls through to the desktop.
UrlLauncher::OpenHook openHook;

}  // namespace

bool UrlLauncher::canOpen(const QUrl& url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme();
    if (scheme == u"https"_s)
        return !url.host().isEmpty();
    if (scheme == u"mailto"_s)
        return true;
    // A file link is refused unless it is local and the file exists when asked.
    if (scheme == u"file"_s)
        return url.isLocalFile() && QFileInfo::exists(url.toLocalFile());
    return false;
}

bool UrlLauncher::open(const QUrl& url)
{
    if (!canOpen(url))
        return false;
    if (openHook)
        return openHook(url);
    return QDesktopServices::openUrl(url);
}

void UrlLauncher::setOpenHookForTesting(OpenHook hook)
{
    openHook = std::move(hook);
}
