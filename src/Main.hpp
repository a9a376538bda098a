#pragma once

#include "MessageTable.hpp"

// The game's start, run once when the runtime is up: the engine starts and the
// first screen shows.
class Main {
public:
    Main() = delete;

    // Starts the engine with the message table read from the installation,
    // then shows the intro cartoon on the first launch and the placeholder
    // screen after it (at once on later launches).
    static void main(MessageTable::Table messages);
};
