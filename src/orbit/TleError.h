#pragma once

#include <stdexcept>

// An element set that cannot be read; what() is the English text the caller
// may show, naming the line and the field at fault.
class TleError : public std::runtime_error
{
public:
    enum class Kind {
        LineLength,
        LineNumber,
        Checksum,
        CatalogueMismatch,
        NotNumeric,
        OutOfRange,
    };

    TleError(Kind kind, const std::string& message) : std::runtime_error(message), _kind(kind) {}

    Kind kind() const { return _kind; }

private:
    Kind _kind;
};
