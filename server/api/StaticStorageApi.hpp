#pragma once

#include <filesystem>
#include <map>
#include <string>

#include <httplib.h>

#include "server/api/PageRenderer.hpp"
#include "server/core/Logger.hpp"

namespace server {

// Static storage: the version file and the name list, read once from the
// static folder and served with GET; in the local deployment also the makers'
// web site (the privacy pages) and the store pages.
class StaticStorageApi {
public:
    // Files that are missing are logged and answer 404.
    StaticStorageApi(const std::filesystem::path& staticDir, const std::filesystem::path& pagesDir, Logger& logger);
    void install(httplib::Server& server);

    static constexpr const char* VERSION_FILE = "version";
    static constexpr const char* NAMES_FILE = "skeleton-names.json";

private:
    struct File {
        std::string body;
        std::string contentType;
    };
    std::map<std::string, File> files_;
    PageRenderer pages_;
};

} // namespace server
