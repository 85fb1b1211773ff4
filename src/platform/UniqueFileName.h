#pragma once

#include <QString>

// Picks a name in a folder that no file has yet, so saving next to the
// user's own files never replaces one: "pass.png", then "pass (1).png",
// "pass (2).png", …
class UniqueFileName
{
public:
    UniqueFileName() = delete;

    // The full path in `folder` for `fileName` or its first free numbered form.
    static QString in(const QString& folder, const QString& fileName);
};
