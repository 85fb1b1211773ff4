/*
 * Chooses the process-wide file picker: the test's picker while one is set, otherwise one desktop
 * picker built on first use.
 */
#include "platform/ui/FilePicker.h"

#include "platform/ui/DesktopFilePicker.h"

namespace {

FilePicker* testInstance = nullptr;

}  // namespace

FilePicker& FilePicker::instance()
{
    if (testInstance)
        return *testInstance;
    static DesktopFilePicker desktop;
    return desktop;
}

void FilePicker::setInstanceForTesting(FilePicker* picker)
{
    testInstance = picker;
}
