#pragma once

#include <stdexcept>

// A page description that cannot be built: names what is wrong and where.
class EPageError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
