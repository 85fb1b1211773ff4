#pragma once

#include <QString>

// Why the latest operation on the QSO log did not do its work. The storage
// operations answer only false or 0, as their callers expect; a page that
// wants to tell the operator more asks for this.
struct QsoLogError {
    enum class Kind {
        None,
        NoFolder,        // no documents folder to hold the log
        Unreadable,      // the file exists but could not be opened or read
        NotJson,         // not valid JSON (or not UTF-8)
        NotArray,        // valid JSON, but not a list
        NotObject,       // an element of the list is not an object
        NotText,         // an element holds a number, boolean, list or object under a text key
        WriteFailed,     // the new file could not be written; the old one stays
        RecordNotFound,  // no such position, or another record stands there now
    };

    Kind kind = Kind::None;
    QString path{};
    qsizetype element = -1;  // position of the unusable element in the file's list, from 0
    QString key{};           // the key of that element holding a value of the wrong type
    QString detail{};        // the system's or the parser's reason, in English

    bool isError() const { return kind != Kind::None; }
    // A log that exists but could not be read: no write replaces it.
    bool isUnreadableLog() const;

    // One sentence for the operator, naming the file and, for an unusable
    // element, its position counted from 1 and its key.
    QString message() const;
};
