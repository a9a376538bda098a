#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <httplib.h>

namespace server {

// Simple web pages: fixed pages from files of the pages folder, and
// generated pages set inside its layout with every value escaped.
class PageRenderer {
public:
    // A page served at a fixed path from the file that holds its body.
    struct FixedPage {
        std::string path;
        std::string file;
    };

    // Reads layout.html and every page of the folder once.
    explicit PageRenderer(const std::filesystem::path& pagesDir);

    // A fixed page by file name ("terms.html"), in the layout; a plain stand-in when the file is missing.
    std::string fixedPage(const std::string& fileName) const;
    // The layout with title and a body that is already HTML.
    std::string page(const std::string& title, const std::string& bodyHtml) const;
    // Serves each page at its path with GET.
    void install(httplib::Server& server, const std::vector<FixedPage>& pages) const;
    static std::string escape(const std::string& text);

private:
    std::string layout_;
    std::map<std::string, std::string> pages_;
};

} // namespace server
