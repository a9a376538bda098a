#include "SystemService.hpp"

#include "Log.hpp"
#include "Runtime.hpp"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

DesktopSystemService::DesktopSystemService(std::string deviceCode, std::string languageOverride)
    : deviceCode_(std::move(deviceCode)), languageOverride_(std::move(languageOverride))
{}

std::string DesktopSystemService::versionString() const { return deviceCode_ + " 1,0,0"; }

std::string DesktopSystemService::languageOfLocale(const std::string& locale)
{
    if (locale.empty() || locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0) {
        return "en";
    }
    // language[_territory][.codeset][@modifier]
    size_t end = locale.find_first_of(".@");
    std::string base = locale.substr(0, end);
    size_t separator = base.find_first_of("_-");
    std::string language = base.substr(0, separator);
    std::string territory = separator == std::string::npos ? "" : base.substr(separator + 1);
    for (char& ch : language) {
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    for (char& ch : territory) {
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    }
    if (language == "zh" && (territory == "TW" || territory == "HK")) {
        return "zh-TW";
    }
    if (language.size() < 2) {
        return "en";
    }
    return language.substr(0, 2);
}

std::string DesktopSystemService::language() const
{
    if (!languageOverride_.empty()) {
        return languageOverride_;
    }
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            return languageOfLocale(value);
        }
    }
    return "en";
}

void DesktopSystemService::openUrl(const std::string& url)
{
    if (url.empty() || url.front() == '-') {
        log::warn("system", "refused to open a link that looks like an option");
        return;
    }
    // Twice forked, so the opener is not left as our zombie and we do not wait for it.
    pid_t child = ::fork();
    if (child < 0) {
        log::error("system", "could not start xdg-open");
        return;
    }
    if (child == 0) {
        pid_t grandchild = ::fork();
        if (grandchild == 0) {
            ::execlp("xdg-open", "xdg-open", url.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::_exit(grandchild < 0 ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
}

void DesktopSystemService::exit(int status)
{
    if (Runtime::exists()) {
        Runtime::current().isQuitRequested = true;
        Runtime::current().quitStatus = status;
        return;
    }
    std::exit(status);
}

void DesktopSystemService::keepAwake(bool isAwake) { isAwake_ = isAwake; }

void DesktopSystemService::collectGarbage()
{
#if defined(__GLIBC__)
    ::malloc_trim(0);
#endif
}

std::uint64_t DesktopSystemService::memoryUse() const
{
    std::ifstream statm("/proc/self/statm");
    std::uint64_t size = 0;
    std::uint64_t resident = 0;
    if (!(statm >> size >> resident)) {
        return 0;
    }
    long pageSize = ::sysconf(_SC_PAGESIZE);
    return resident * static_cast<std::uint64_t>(pageSize > 0 ? pageSize : 4096);
}

} // namespace platform
