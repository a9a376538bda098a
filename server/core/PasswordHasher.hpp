#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace server {

// Argon2id password hashes in the PHC string form (salt and cost inside).
// As many run at once as there are cores, whatever the number of workers
// asking: each takes its memory cost while it runs, and more than the cores
// would only share them.
class PasswordHasher {
public:
    // opsLimit: passes over memory; memLimitKiB: memory per hash in KiB.
    // Both are raised to libsodium's minimum.
    PasswordHasher(std::uint64_t opsLimit, std::size_t memLimitKiB);

    // Null only when the system is out of memory.
    std::optional<std::string> hash(std::string_view password) const;
    bool verify(std::string_view storedHash, std::string_view password) const;
    // Spends the time of one verification, so that an unknown account answers
    // as slowly as a wrong password.
    void verifyNothing(std::string_view password) const;

private:
    std::uint64_t opsLimit_;
    std::size_t memLimitBytes_;
    std::string dummyHash_;
    std::shared_ptr<class HashTurns> turns_;
};

} // namespace server
