#pragma once

#include <filesystem>
#include <map>
#include <vector>
#include <string>

namespace server {

// The account network's simple web pages: fixed pages from files of the pages
// folder, and generated pages set inside its layout with every value escaped.
class PageRenderer {
public:
    // Reads layout.html and the fixed pages once; a missing file gives a plain stand-in page.
    explicit PageRenderer(const std::filesystem::path& pagesDir);

    // A fixed page by file name ("terms.html"); null when there is none.
    const std::string* fixedPage(const std::string& fileName) const;
    // The layout with title and a body that is already HTML.
    std::string page(const std::string& title, const std::string& bodyHtml) const;
    static std::string escape(const std::string& text);
    // The file names of the fixed pages.
    static const std::vector<std::string>& fixedPageNames();

private:
    std::string layout_;
    std::map<std::string, std::string> pages_;
};

} // namespace server
