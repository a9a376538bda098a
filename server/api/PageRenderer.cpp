/*
 * Renders the HTML pages once, at construction, and serves them from memory. The constructor loads
 * the layout first because page() fills it for each file it then reads into pages_. install()
 * copies the finished text into each route's handler, so a file changed on disk shows only after a
 * new renderer is built and installed.
 */
#include "server/api/PageRenderer.hpp"

#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "server/api/Answer.hpp"
#include "server/api/HttpListener.hpp"

namespace server {

namespace {

// Gives nullopt when the file cannot be opened; an empty file gives an empty string.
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
    // The search resumes behind the inserted text, so a replacement that contains the placeholder
    // is not expanded again. The placeholder must not be empty, or the loop would never end.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

} // namespace

PageRenderer::PageRenderer(const std::filesystem::path& pagesDir)
{
    layout_ = readFile(pagesDir / "layout.html")
                  .value_or("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>{{title}}</title></head>"
                            "<body>{{body}}</body></html>");
    // A fixed page's file holds its body; the title is the text of its first heading.
    std::error_code error;
    // With the error code passed, a directory that cannot be opened yields no entries instead of
    // throwing, and fixedPage() then answers its substitute page.
    for (const auto& entry : std::filesystem::directory_iterator(pagesDir, error)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".html" || name == "layout.html") {
            continue;
        }
        if (auto body = readFile(entry.path())) {
            const auto start = body->find("<h1>");
            const auto end = start == std::string::npos ? start : body->find("</h1>", start);
            // The 4 is the length of "<h1>". For "<h1>Help</h1>" start is 0 and end is 8, so four
            // characters from position 4 give "Help". Without a complete heading the file name is
            // the title.
            const std::string title = end == std::string::npos ? name : body->substr(start + 4, end - start - 4);
            pages_[name] = page(title, *body);
        }
    }
}

std::string PageRenderer::fixedPage(const std::string& fileName) const
{
    const auto it = pages_.find(fileName);
    return it != pages_.end() ? it->second : page(fileName, "<p>This page is not available.</p>");
}

void PageRenderer::install(httplib::Server& server, const std::vector<FixedPage>& pages) const
{
    for (const auto& [path, file] : pages) {
        // The text is looked up at registration and owned by the handler, so serving a request
        // does not touch this renderer.
        server.Get(path, [text = fixedPage(file)](const httplib::Request&, httplib::Response& res) {
            Answer::text(res, text, "text/html; charset=utf-8");
        });
        HttpListener::refuseOtherMethods(server, path, true, false);
    }
}

std::string PageRenderer::page(const std::string& title, const std::string& bodyHtml) const
{
    std::string out = layout_;
    replaceAll(out, "{{title}}", escape(title));
    // The body goes in last and unescaped: it is HTML already, and a "{{title}}" inside it stays
    // as written.
    replaceAll(out, "{{body}}", bodyHtml);
    return out;
}

std::string PageRenderer::escape(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    // One pass over the input keeps the ampersands of the inserted entities from being escaped
    // again: "<" ends as "&lt;", not "&amp;lt;".
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out.push_back(c);
        }
    }
    return out;
}

} // namespace server
