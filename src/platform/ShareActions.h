#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>

// What the desktop share sheet can do with files and a text. Each action
// answers an empty string when it completed, else a message for the operator.
class ShareActions
{
public:
    ShareActions() = delete;

    // Copies the files into `folder`, never replacing a file already there.
    static QString saveTo(const QStringList& files, const QString& folder);

    // Opens each file in the desktop's program for its type.
    static QString open(const QStringList& files);

    // The desktop's mail helper (xdg-email), or empty when there is none.
    static QString mailProgram();

    // A new message in the operator's mail program with the files attached,
    // the text as body and the subject filled in; the operator picks the
    // recipient there.
    static QCoro::Task<QString> sendByEmail(const QStringList& files, const QString& text, const QString& subject);

    // Puts the files (as file links) and the text on the clipboard, so a file
    // manager pastes the files and a text field the text. Without a text the
    // file paths stand in for it.
    static void copy(const QStringList& files, const QString& text);
};
