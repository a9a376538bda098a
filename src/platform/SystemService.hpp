#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// The device facilities the engine asks for.
class SystemService {
public:
    virtual ~SystemService() = default;
    // A platform code and a version: "LNX 1,0,0", "WIN ...", "MAC ...", or "AND"/"IOS" in simulation.
    virtual std::string versionString() const = 0;
    virtual std::string language() const = 0; // "en", "ko", "ja", "zh-TW", ...
    virtual void openUrl(const std::string& url) = 0;
    virtual void exit(int status) = 0;
    virtual void keepAwake(bool isAwake) = 0;
    virtual void collectGarbage() = 0;
    virtual std::uint64_t memoryUse() const = 0; // bytes
};

// Remembers what was asked of it; for tests and headless runs.
class RecordingSystemService : public SystemService {
public:
    std::string versionStringValue = "LNX 1,0,0";
    std::string languageValue = "en";
    std::vector<std::string> openedUrls;
    int exitStatus = -1; // -1 until exit is asked
    bool isAwake = false;
    int garbageCollections = 0;

    std::string versionString() const override { return versionStringValue; }
    std::string language() const override { return languageValue; }
    void openUrl(const std::string& url) override { openedUrls.push_back(url); }
    void exit(int status) override { exitStatus = status; }
    void keepAwake(bool awake) override { isAwake = awake; }
    void collectGarbage() override { ++garbageCollections; }
    std::uint64_t memoryUse() const override { return 0; }
};

// The desktop: xdg-open, process exit, the version string of this build and the
// language from the environment (LC_ALL, LC_MESSAGES, LANG: ko, ja, zh-TW for
// zh_TW and zh_HK, otherwise the two-letter code; "en" when unset or C/POSIX).
// exit() asks the running Runtime to quit (the host's loop ends), or leaves
// the process at once when there is none. keepAwake is only recorded here; the
// host applies it to the screen saver.
class DesktopSystemService : public SystemService {
public:
    // deviceCode is "LNX" on the desktop, "AND" or "IOS" under mobile simulation.
    explicit DesktopSystemService(std::string deviceCode = "LNX", std::string languageOverride = "");
    std::string versionString() const override;
    std::string language() const override;
    void openUrl(const std::string& url) override;
    void exit(int status) override;
    void keepAwake(bool isAwake) override;
    void collectGarbage() override;
    std::uint64_t memoryUse() const override;

    bool isAwakeRequested() const { return isAwake_; } // what keepAwake last asked
    // The language for a locale string such as "ko_KR.UTF-8"; "en" for empty, C and POSIX.
    static std::string languageOfLocale(const std::string& locale);

private:
    std::string deviceCode_;
    std::string languageOverride_;
    bool isAwake_ = false;
};

} // namespace platform
