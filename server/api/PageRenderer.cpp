#include "server/api/PageRenderer.hpp"

#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

namespace server {

namespace {

std::optional<std::string> readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void replaceAll(std::string& text, const std::string& from, const std::string& to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

} // namespace

const std::vector<std::string>& PageRenderer::fixedPageNames()
{
    static const std::vector<std::string> names = {"findpassword.html", "terms.html", "terms-kr.html",
                                                   "privacy.html", "privacy-kr.html", "privacy-zh.html",
                                                   "community.html"};
    return names;
}

PageRenderer::PageRenderer(const std::filesystem::path& pagesDir)
{
    layout_ = readFile(pagesDir / "layout.html")
                  .value_or("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>{{title}}</title></head>"
                            "<body>{{body}}</body></html>");
    // A fixed page's file holds its body; the title is the text of its first heading.
    for (const auto& name : fixedPageNames()) {
        if (auto body = readFile(pagesDir / name)) {
            const auto start = body->find("<h1>");
            const auto end = start == std::string::npos ? start : body->find("</h1>", start);
            const std::string title = end == std::string::npos ? name : body->substr(start + 4, end - start - 4);
            pages_[name] = page(title, *body);
        } else {
            pages_[name] = page(name, "<p>This page is not available.</p>");
        }
    }
}

const std::string* PageRenderer::fixedPage(const std::string& fileName) const
{
    const auto it = pages_.find(fileName);
    return it != pages_.end() ? &it->second : nullptr;
}

std::string PageRenderer::page(const std::string& title, const std::string& bodyHtml) const
{
    std::string out = layout_;
    replaceAll(out, "{{title}}", escape(title));
    replaceAll(out, "{{body}}", bodyHtml);
    return out;
}

std::string PageRenderer::escape(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out.push_back(c);
        }
    }
    return out;
}

} // namespace server
