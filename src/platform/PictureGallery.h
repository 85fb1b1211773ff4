#pragma once

#include <QByteArray>
#include <QString>

// Saves pictures where the desktop keeps them: the user's Pictures folder.
class PictureGallery
{
public:
    struct Result {
        bool isSuccess = false;
        QString filePath;      // where the picture was saved
        QString errorMessage;  // why not, when isSuccess is false
    };

    PictureGallery() = delete;

    // Saves PNG bytes as `name` (".png" added when missing). An existing
    // picture of that name is kept and the new one gets a numbered name.
    // A name with a folder part is refused, so it cannot escape the folder.
    static Result savePng(const QByteArray& png, const QString& name);
};
