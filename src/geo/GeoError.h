#pragma once

#include <stdexcept>

// A geodesy operation that cannot give a result; what() is the English text
// the caller may show.
class GeoError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
