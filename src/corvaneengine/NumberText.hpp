#pragma once

#include <string>

namespace corvaneengine {

// A number as the player and the servers read it: the shortest text that
// reads back as the same number, in plain digits from 1e-6 up to 1e21
// (100000, 1.5, 0.1; never 1e+05), with an unpadded exponent beyond that
// (1e-7, 1e+21); "0" for -0; "NaN", "Infinity", "-Infinity".
std::string numberText(double value);

} // namespace corvaneengine
