#pragma once

#include <stdexcept>
#include <string>

namespace server {

// A failure of the database itself (not an expected miss); the operation is
// rolled back and the request answered as an internal error.
class StoreError : public std::runtime_error {
public:
    explicit StoreError(const std::string& what) : std::runtime_error(what) {}
};

} // namespace server
