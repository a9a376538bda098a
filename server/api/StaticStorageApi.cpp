/*
 * Loads a few small files into memory at construction and serves them, together with a set of
 * fixed pages, once install has registered the routes. Requests are answered from the loaded
 * bytes, so a file changed on disk shows only after a new object is built.
 */
#include "server/api/StaticStorageApi.hpp"

#include <fstream>
#include <sstream>

#include "server/api/Answer.hpp"
#include "server/api/HttpListener.hpp"

namespace server {

StaticStorageApi::StaticStorageApi(const std::filesystem::path& staticDir, const std::filesystem::path& pagesDir,
                                   Logger& logger)
    : pages_(pagesDir)
{
    const std::pair<const char*, const char*> served[] = {{VERSION_FILE, "text/plain; charset=utf-8"},
                                                          {NAMES_FILE, "application/json; charset=utf-8"}};
    for (const auto& [name, type] : served) {
        std::ifstream in(staticDir / name, std::ios::binary);
        // A missing file does not stop the start: it gets no entry in the map, and install then
        // registers no route for it.
        if (!in) {
            logger.error("static.missingFile", {{"file", (staticDir / name).string()}});
            continue;
        }
        std::ostringstream body;
        body << in.rdbuf();
        // The key is already the request path, so "version" is served at "/version".
        files_[std::string("/") + name] = {body.str(), type};
    }
}

void StaticStorageApi::install(httplib::Server& server)
{
    for (const auto& [path, file] : files_) {
        // The handler keeps a reference into files_ and not a copy. This object must outlive the
        // server's handling of requests, and the entries must stay in place after install.
        server.Get(path, [&file](const httplib::Request&, httplib::Response& res) {
            res.set_header("Cache-Control", "no-cache");
            Answer::text(res, file.body, file.contentType.c_str());
        });
        HttpListener::refuseOtherMethods(server, path, true, false);
    }
    pages_.install(server, {
                               {"/R/privacy.html", "privacy.html"},
                               {"/R/privacy-kr.html", "privacy-kr.html"},
                               {"/R/privacy-zh.html", "privacy-zh.html"},
                               {"/store/android", "store-android.html"},
                               {"/store/ios", "store-ios.html"},
                           });
}

} // namespace server
