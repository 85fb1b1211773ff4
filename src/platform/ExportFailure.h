#pragma once

#include <QString>

#include <exception>

// A failed step of an export, by its cause and, for a file that could not be
// written, the file's name. The cause stays typed up to the page: its words
// come from text() and the operator's messages from ExportFailureMessages,
// never from reading words back out of a text (a file's name may hold any).
class ExportFailure : public std::exception
{
public:
    enum class Cause {
        NoLayout,  // the layout to draw was gone
        NoImage,   // drawing gave no picture
        NoTemporaryFolder,
        PermissionDenied,
        NoSpace,
        NotWritten,  // written short, or empty afterwards
    };

    explicit ExportFailure(Cause cause, QString fileName = {}) : _cause(cause), _fileName(std::move(fileName)) {}

    Cause cause() const { return _cause; }
    const QString& fileName() const { return _fileName; }
    // The failure in words, as shown after a page's own lead-in ("Failed to
    // share CSV: "); they carry the export markers the operator may report.
    QString text() const;
    const char* what() const noexcept override { return "export failed"; }

private:
    Cause _cause;
    QString _fileName;
};
