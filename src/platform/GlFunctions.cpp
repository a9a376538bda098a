/*
 * Looks up every entry of the function list by its full GL name and stores the address in the
 * member of the same name.
 */
#include "GlFunctions.hpp"

#include "Log.hpp"

namespace platform {

bool GlFunctions::load(void* (*getProcAddress)(const char* name))
{
    // A missing entry does not end the loop of lookups, so one run logs all the absent names;
    // those members stay null.
    bool isComplete = true;
#define MARROWICK_GL_LOAD(type, name)                                                                                  \
    name = reinterpret_cast<type>(getProcAddress("gl" #name));                                                         \
    if (!name) {                                                                                                       \
        log::error("gl", "missing entry point gl" #name);                                                              \
        isComplete = false;                                                                                            \
    }
    MARROWICK_GL_FUNCTIONS(MARROWICK_GL_LOAD)
#undef MARROWICK_GL_LOAD
    return isComplete;
}

} // namespace platform
