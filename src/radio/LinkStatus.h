#pragma once

#include "radio/HamlibConnection.h"

#include <QString>

// The live view's line for one link to a daemon: what it is doing, in a
// few words ("Radio: connecting to 127.0.0.1:4532"). What went wrong is the
// connection's own problem() text, shown beside it.
class LinkStatus
{
public:
    LinkStatus() = delete;

    static QString of(const QString& device, const HamlibConnection& connection);
};
