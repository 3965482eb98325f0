#pragma once
// The one failure of the data-set builder: a source that cannot become a data file.
#include <stdexcept>
#include <string>

// Thrown with a message that says where (file and line) and what (record, field, value).
struct BuildError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
