#pragma once

#include <QString>

// The two embedded editions of the user manual and the copies made of them:
// one in the application's temporary folder for the system viewer, one in
// Downloads for the operator to keep.
class UserManualFiles
{
public:
    UserManualFiles() = delete;

    static QString assetPath(bool dark);  // ":/manual/user_manual.pdf" or "..._dark.pdf"
    static QString fileName(bool dark);   // "user_manual.pdf" or "user_manual_dark.pdf"

    // Writes the edition into the temporary folder; answers its path, or an
    // empty text when it could not be written.
    static QString copyToTemporary(bool dark);

    struct Download {
        enum Outcome { Saved, NoDownloadsFolder, Failed };
        Outcome outcome;
        QString path;   // when saved
        QString error;  // when failed
    };
    // Writes the edition into Downloads, replacing a file of the same name.
    static Download saveToDownloads(bool dark);
};
