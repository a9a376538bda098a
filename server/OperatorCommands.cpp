/*
 * Runs the operator's news, banner and event-code commands directly on the store and the account
 * core. run turns the words after the first two into an option map and picks the branch by those
 * two words. Event codes go on to addEventCode, which checks option names and number and time
 * formats before EventCodeCore judges the row. Results are written to out and complaints to err,
 * and the return value serves as the process exit status.
 */
#include "server/OperatorCommands.hpp"

#include <chrono>
#include <cstdio>
#include <map>

#include "server/core/EventCodeCore.hpp"

namespace server {

namespace {

// "--key value" pairs after the command's two words; null on a stray word.
std::optional<std::map<std::string, std::string>> options(const std::vector<std::string>& args)
{
    std::map<std::string, std::string> out;
    for (std::size_t i = 2; i < args.size(); i += 2) {
        // The word after a key is its value even when it starts with --, so only words at even
        // positions are checked.
        if (!args[i].starts_with("--") || i + 1 >= args.size()) {
            return std::nullopt;
        }
        // A repeated key keeps its last value: --gold 1 --gold 5 gives 5.
        out[args[i].substr(2)] = args[i + 1];
    }
    return out;
}

// A whole number from 0 up, or none.
std::optional<std::int64_t> count(const std::string& text)
{
    // The digit check refuses signs and blanks. Fifteen digits go up to 999999999999999, which
    // fits in 64 bits, so stoll cannot throw.
    if (text.empty() || text.size() > 15 || text.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    return std::stoll(text);
}

int addEventCode(const std::map<std::string, std::string>& opts, Store& store, const Clock& clock, std::ostream& out,
                 std::ostream& err)
{
    const auto value = [&](const std::string& key) -> std::optional<std::string> {
        const auto it = opts.find(key);
        return it != opts.end() ? std::optional(it->second) : std::nullopt;
    };
    // A misspelt name such as --crystals is refused here, as it would otherwise be dropped
    // unnoticed.
    for (const auto& [key, ignored] : opts) {
        if (key != "code" && key != "gold" && key != "crystal" && key != "from" && key != "until" && key != "uses") {
            err << "event-code add: unknown option --" << key << "\n";
            return 2;
        }
    }
    EventCodeRow row;
    row.code = value("code").value_or("");
    // Shared by the two lambdas below, which clear it and never set it again, so one check after
    // all options are read covers them.
    bool isValid = true;
    const auto amount = [&](const std::string& key) -> std::int64_t {
        const auto text = value(key);
        if (!text) {
            // An amount left out is a valid 0. A malformed one also yields 0 but clears isValid,
            // so that row is never stored.
            return 0;
        }
        const auto number = count(*text);
        isValid = isValid && number.has_value();
        return number.value_or(0);
    };
    const auto time = [&](const std::string& key) -> std::optional<std::int64_t> {
        const auto text = value(key);
        if (!text) {
            return std::nullopt;
        }
        const auto ms = OperatorCommands::parseUtcTime(*text);
        isValid = isValid && ms.has_value();
        return ms;
    };
    row.gold = amount("gold");
    row.crystal = amount("crystal");
    row.startsAtMs = time("from");
    row.endsAtMs = time("until");
    // Unlike the amounts, a missing --uses is not turned into 0: useLimit is touched only when the
    // option is given.
    if (const auto uses = value("uses")) {
        row.useLimit = count(*uses);
        isValid = isValid && row.useLimit.has_value();
    }
    if (!isValid) {
        err << "event-code add: amounts and --uses are whole numbers, times YYYY-MM-DD or YYYY-MM-DDTHH:MM:SSZ\n";
        return 2;
    }
    switch (EventCodeCore(store, clock).define(row)) {
    case EventCodeCore::Definition::ADDED:
        out << "event code \"" << EventCodeCore::trimmed(row.code) << "\" added\n";
        return 0;
    case EventCodeCore::Definition::EXISTS:
        err << "event-code add: the code exists already\n";
        // Status 1 sets a code that is already there apart from a bad command line, which gives 2.
        return 1;
    case EventCodeCore::Definition::INVALID:
        break;
    }
    err << "event-code add: the code must have 1 to " << EventCodeCore::MAX_CODE_BYTES
        << " bytes besides blanks, --until lie after --from and --uses be at least 1\n";
    return 2;
}

} // namespace

std::optional<std::int64_t> OperatorCommands::parseUtcTime(const std::string& text)
{
    int year = 0;
    unsigned month = 0;
    unsigned day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    char tail = 0;
    int used = 0;
    // The length picks the form: 10 characters for 2024-03-01, 20 for 2024-03-01T12:30:00Z.
    if (text.size() == 10) {
        // %n stores the characters read so far and does not count towards sscanf's result. It
        // catches misplaced digits: 2024-3-001 fills all three fields but stops after 9
        // characters.
        if (std::sscanf(text.c_str(), "%4d-%2u-%2u%n", &year, &month, &day, &used) != 3 || used != 10) {
            return std::nullopt;
        }
    } else if (text.size() == 20) {
        if (std::sscanf(text.c_str(), "%4d-%2u-%2uT%2d:%2d:%2d%c%n", &year, &month, &day, &hour, &minute, &second,
                        &tail, &used) != 7 ||
            used != 20 || tail != 'Z') {
            return std::nullopt;
        }
    } else {
        return std::nullopt;
    }
    const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(month), std::chrono::day(day)};
    // ok() knows the month lengths, so 2023-02-29 fails. The search for plus signs and blanks is
    // needed because sscanf accepts them in front of a number.
    if (!date.ok() || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
        text.find_first_of("+ ") != std::string::npos) {
        return std::nullopt;
    }
    // Counted in UTC with no time zone applied: 1970-01-02 gives 86400000.
    const auto at = std::chrono::sys_days(date) + std::chrono::hours(hour) + std::chrono::minutes(minute) +
                    std::chrono::seconds(second);
    return std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch()).count();
}

bool OperatorCommands::checkIsCommand(const std::vector<std::string>& args)
{
    return !args.empty() && (args[0] == "news" || args[0] == "banner" || args[0] == "event-code");
}

std::string OperatorCommands::usage()
{
    return "  news add --title T --body B [--language L] [--app ID]\n"
           "  banner put --platform ios|android|steam --src URL --href URL [--language L] [--app ID]\n"
           "  event-code add --code C [--gold N] [--crystal N] [--from TIME] [--until TIME] [--uses N]\n"
           "    (TIME: YYYY-MM-DD or YYYY-MM-DDTHH:MM:SSZ, UTC; --until exclusive)\n";
}

int OperatorCommands::run(const std::vector<std::string>& args, AccountCore& account, Store& store, const Clock& clock,
                          const std::string& appId, std::ostream& out, std::ostream& err)
{
    // With fewer than two words there are no options and the usage is printed, so args[0] and
    // args[1] exist below.
    const auto opts = args.size() >= 2 ? options(args) : std::nullopt;
    if (!opts) {
        err << "usage:\n" << usage();
        return 2;
    }
    const auto value = [&](const std::string& key, const std::string& fallback = {}) {
        const auto it = opts->find(key);
        return it != opts->end() ? it->second : fallback;
    };
    if (args[0] == "event-code" && args[1] == "add") {
        return addEventCode(*opts, store, clock, out, err);
    }
    // A missing or empty title fails this test and ends at the usage text with status 2.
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
        // A missing --app means the configured app id, while a missing --language or --href is
        // passed on as an empty string.
        account.putBanner({value("app", appId), value("platform"), value("language"), value("src"), value("href")});
        out << "banner set\n";
        return 0;
    }
    err << "usage:\n" << usage();
    return 2;
}

} // namespace server
