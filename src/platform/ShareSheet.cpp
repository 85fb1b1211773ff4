/*
 * Chooses the process-wide share sheet: the test's sheet while one is set, otherwise one desktop
 * sheet built on first use.
 */
#include "platform/ShareSheet.h"

#include "platform/DesktopShareSheet.h"

namespace {

ShareSheet* testInstance = nullptr;

} // namespace

ShareSheet& ShareSheet::instance()
{
    if (testInstance)
        return *testInstance;
    static DesktopShareSheet desktop;
    return desktop;
}

void ShareSheet::setInstanceForTesting(ShareSheet* sheet)
{
    testInstance = sheet;
}
