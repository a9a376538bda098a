#include "server/OperatorCommands.hpp"

#include <map>

namespace server {

namespace {

// "--key value" pairs after the command's two words; null on a stray word.
std::optional<std::map<std::string, std::string>> options(const std::vector<std::string>& args)
{
    std::map<std::string, std::string> out;
    for (std::size_t i = 2; i < args.size(); i += 2) {
        if (!args[i].starts_with("--") || i + 1 >= args.size()) {
            return std::nullopt;
        }
        out[args[i].substr(2)] = args[i + 1];
    }
    return out;
}

} // namespace

bool OperatorCommands::checkIsCommand(const std::vector<std::string>& args)
{
    return !args.empty() && (args[0] == "news" || args[0] == "banner");
}

std::string OperatorCommands::usage()
{
    return "  news add --title T --body B [--language L] [--app ID]\n"
           "  banner put --platform ios|android|steam --src URL --href URL [--language L] [--app ID]\n";
}

int OperatorCommands::run(const std::vector<std::string>& args, AccountCore& account, const std::string& appId,
                          std::ostream& out, std::ostream& err)
{
    const auto opts = args.size() >= 2 ? options(args) : std::nullopt;
    if (!opts) {
        err << "usage:\n" << usage();
        return 2;
    }
    const auto value = [&](const std::string& key, const std::string& fallback = {}) {
        const auto it = opts->find(key);
        return it != opts->end() ? it->second : fallback;
    };
    if (args[0] == "news" && args[1] == "add" && !value("title").empty()) {
        NewsItem item;
        item.appId = value("app", appId);
        item.language = value("language");
        item.title = value("title");
        item.body = value("body");
        out << "news " << account.addNews(item) << " added\n";
        return 0;
    }
    if (args[0] == "banner" && args[1] == "put" && !value("platform").empty() && !value("src").empty()) {
        account.putBanner({value("app", appId), value("platform"), value("language"), value("src"), value("href")});
        out << "banner set\n";
        return 0;
    }
    err << "usage:\n" << usage();
    return 2;
}

} // namespace server
