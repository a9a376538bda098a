#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "protocol/FormFields.hpp"

namespace server {

// Typed, bounded reads of request fields. The game sends "null" for a value it
// does not have; that reads as absent here.
class FieldReader {
public:
    // Bounds of the fields the game sends.
    static constexpr std::size_t MAX_SECURE_KEY_BYTES = 128;
    static constexpr std::size_t MAX_PUSH_KEY_BYTES = 1024;
    static constexpr std::size_t MAX_SHORT_TEXT_BYTES = 32; // ids of the account network, system and language names
    static constexpr std::size_t MAX_NAME_BYTES = 512;
    static constexpr std::size_t MAX_TOKEN_BYTES = 256;

    explicit FieldReader(const protocol::FormFields& fields) : fields_(fields) {}

    // The text when present, not "null" and at most maxBytes long.
    std::optional<std::string> text(std::string_view name, std::size_t maxBytes) const;
    // Present and not "null", whatever its length.
    bool has(std::string_view name) const;
    // A decimal whole number from 1 up.
    std::optional<std::int64_t> positiveId(std::string_view name) const;
    // A decimal whole number from 0 to max.
    std::optional<std::int64_t> wholeNumber(std::string_view name, std::int64_t max) const;
    // The raw value ("" when absent), for fields whose emptiness is itself an answer.
    std::string raw(std::string_view name) const { return fields_.get(name); }

private:
    const protocol::FormFields& fields_;
};

} // namespace server
