#pragma once

#include <stdexcept>

// The preference store could not be opened or written.
class SettingsError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
