#pragma once

#include <cstdint>
#include <string>

namespace server {

// A news item an operator published for an app; an empty language means every language.
struct NewsItem {
    std::int64_t id = 0;
    std::string appId;
    std::string language;
    std::string title;
    std::string body;
    std::int64_t publishedAtMs = 0;
};

} // namespace server
