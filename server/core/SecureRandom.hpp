#pragma once

#include <cstddef>
#include <string>

namespace server {

// The operating system's secure random source (libsodium).
class SecureRandom {
public:
    // Prepares libsodium; safe to call from any thread, any number of times.
    // False when the library cannot start (the server must not run then).
    static bool ensureReady();
    // byteCount random bytes as lower-case hexadecimal (2 digits per byte).
    static std::string hex(std::size_t byteCount);
};

} // namespace server
