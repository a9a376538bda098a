#pragma once

#include <string>
#include <string_view>

namespace server {

// Comparisons and digests of credentials that do not reveal, through their
// timing, how much of a guess was right.
class SecretCompare {
public:
    // Equal texts; the time taken depends on neither content nor length.
    static bool equal(std::string_view a, std::string_view b);
    // SHA-256 as lower-case hexadecimal; how access tokens are kept in storage.
    static std::string sha256Hex(std::string_view text);
};

} // namespace server
