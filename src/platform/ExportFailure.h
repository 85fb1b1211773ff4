#pragma once

#include <QString>

#include <exception>

// A failed step of an export. The text carries the words the pages choose
// their messages by; the cause tells the ways writing a file fails apart,
// for pages that must not read words out of a file's name.
class ExportFailure : public std::exception
{
public:
    enum class Cause { Other, NoTemporaryFolder, PermissionDenied, NoSpace, NotWritten };

    explicit ExportFailure(QString text, Cause cause = Cause::Other) : _text(std::move(text)), _cause(cause) {}

    const QString& text() const { return _text; }
    Cause cause() const { return _cause; }
    const char* what() const noexcept override { return "export failed"; }

private:
    QString _text;
    Cause _cause;
};
