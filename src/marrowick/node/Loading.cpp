/*
 * Freezes the costume parts of the running figure as soon as the indicator is built; a missing
 * figure ends the work and a missing part is skipped, both with a logged error.
 */
#include "marrowick/node/Loading.hpp"

#include "corvaneengine/Log.hpp"

#include <string>

Loading::Loading()
{
    const auto figure = symbol->find(FIGURE);
    if (!figure) {
        corvaneengine::log::error("Loading",
                                  "\"" + symbol->name.value_or("null") + "\" lacks its child \"" + FIGURE + "\"");
        return;
    }
    for (const char* partName : PART_NAMES) {
        if (const auto part = figure->find(partName)) {
            part->stop(1);
        } else {
            corvaneengine::log::error("Loading", std::string("\"") + FIGURE + "\" lacks its part \"" + partName + "\"");
        }
    }
}
