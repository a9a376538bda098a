#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace fuzz {

// Readers that take a path get the input through a file of this process's
// own, rewritten for each input.
std::filesystem::path writeInput(const std::uint8_t* data, std::size_t size);

} // namespace fuzz
