#pragma once

// The process's own memory figures as Linux reports them, for the benchmarks
// that follow memory over a run.

#include <cctype>
#include <fstream>
#include <string>

namespace benchmemory {

// Kilobytes of a field of /proc/self/status ("VmRSS", "VmHWM"); -1 when it cannot be read.
inline long statusKib(const std::string& field)
{
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(field + ":", 0) == 0) {
            return std::stol(line.substr(field.size() + 1));
        }
    }
    return -1;
}

// Resident kilobytes of the mappings of the software renderer's own libraries (Mesa's drivers and
// LLVM); what they allocate on the heap cannot be told apart and counts as the program's.
inline long rendererMappedKib()
{
    std::ifstream in("/proc/self/smaps");
    long total = 0;
    bool isRenderer = false;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) && line.find('-') < 16) {
            isRenderer = line.find("LLVM") != std::string::npos || line.find("dri") != std::string::npos ||
                         line.find("gallium") != std::string::npos || line.find("libGLX_mesa") != std::string::npos ||
                         line.find("libglapi") != std::string::npos;
        } else if (isRenderer && line.rfind("Rss:", 0) == 0) {
            total += std::stol(line.substr(4));
        }
    }
    return total;
}

// Starts a new peak: VmHWM falls back to the present resident size. False where the kernel
// does not allow it (the peak then counts from the start of the process).
inline bool resetPeak()
{
    std::ofstream out("/proc/self/clear_refs");
    out << "5";
    out.flush();
    return static_cast<bool>(out);
}

inline double mib(long kib) { return kib / 1024.0; }

} // namespace benchmemory
