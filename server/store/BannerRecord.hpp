#pragma once

#include <string>

namespace server {

// The banner shown for an app on a platform ("ios", "android", "steam") in a
// language; an empty language serves every language without its own.
struct BannerRecord {
    std::string appId;
    std::string platform;
    std::string language;
    std::string src;  // address of the picture
    std::string href; // address a tap opens
};

} // namespace server
