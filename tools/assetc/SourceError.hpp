#pragma once

#include <stdexcept>
#include <string>

namespace assetc {

// A fault in a source file; what() is the reason alone, the location is
// added when it is reported as "file:line: reason".
class SourceError : public std::runtime_error {
public:
    SourceError(std::string file, int line, const std::string& reason)
        : std::runtime_error(reason), file(std::move(file)), line(line)
    {}

    std::string file;
    int line; // 1-based
    std::string located() const { return file + ":" + std::to_string(line) + ": " + what(); }
};

// A fault found while reading a value, before its location is known; the
// caller rethrows it as a SourceError.
class ValueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace assetc
