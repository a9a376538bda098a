/*
 * Turns the JSON text of a message file into a lookup table and picks fonts by language. load
 * reads the whole file and hands its text to parse, which checks the JSON and its keys and builds
 * one entry per key through readEntry; there fillTokens puts the deployment's values in place of
 * the tokens. A refused table comes back as none with the reason in error, not as a partial table.
 * No state is kept between calls.
 */
#include "MessageTable.hpp"

#include <fstream>
#include <sstream>
#include <unordered_set>

namespace {

using OrderedJson = nlohmann::ordered_json;

constexpr std::string_view TOKEN_OPEN = "{{";
constexpr std::string_view TOKEN_CLOSE = "}}";

// Compares bytes with ASCII ranges, so the result does not depend on the locale: "SHOP_2" passes,
// while "Shop" and a key with a blank or an accented letter do not.
bool isValidKey(const std::string& key)
{
    if (key.empty()) {
        return false;
    }
    for (const char c : key) {
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) {
            return false;
        }
    }
    return true;
}

// The name must match exactly: "{{ WEB_SITE_URL }}" with blanks inside the braces is an unknown
// setting. A value that is empty in the deployment still counts as known and fills the token with
// nothing; only an unknown name gives none.
std::optional<std::string> settingValue(std::string_view name, const MessageTable::Deployment& deployment)
{
    if (name == "CONTACT_EMAIL") {
        return deployment.contactEmail;
    }
    if (name == "CONTACT_EMAIL_ZH_TW") {
        return deployment.contactEmailZhTw;
    }
    if (name == "VELUNE_NETWORK_URL") {
        return deployment.veluneNetworkUrl;
    }
    if (name == "WEB_SITE_URL") {
        return deployment.webSiteUrl;
    }
    return std::nullopt;
}

// Replaces every "{{NAME}}" by its deployment value. A name the deployment does
// not know is refused rather than shown, so a misspelt token cannot ship.
std::optional<std::string> fillTokens(const std::string& text, const MessageTable::Deployment& deployment,
                                      std::string& error)
{
    // Copies the text piece by piece, with from at the first character not yet handled. For "Mail
    // {{CONTACT_EMAIL}}!" open is 5 and close is 20, so the name is the 13 characters from 7;
    // "Mail " and the value are appended, from becomes 22, and the next round finds no token and
    // appends "!".
    std::string result;
    std::size_t from = 0;
    while (true) {
        const std::size_t open = text.find(TOKEN_OPEN, from);
        if (open == std::string::npos) {
            result.append(text, from);
            return result;
        }
        // The search starts behind the opening braces. A "}}" with no "{{" before it is never
        // looked for and stays in the text as it is.
        const std::size_t close = text.find(TOKEN_CLOSE, open + TOKEN_OPEN.size());
        if (close == std::string::npos) {
            error = "unterminated \"{{\"";
            return std::nullopt;
        }
        const std::string_view name =
            std::string_view(text).substr(open + TOKEN_OPEN.size(), close - open - TOKEN_OPEN.size());
        const auto value = settingValue(name, deployment);
        if (!value) {
            error = "unknown setting {{" + std::string(name) + "}}";
            return std::nullopt;
        }
        // The value goes straight into result and is not scanned again, so braces inside a
        // deployment value are kept as plain text.
        result.append(text, from, open - from);
        result += *value;
        from = close + TOKEN_CLOSE.size();
    }
}

std::optional<MessageTable::Entry> readEntry(const std::string& key, const OrderedJson& texts,
                                             const MessageTable::Deployment& deployment, std::string& error)
{
    if (!texts.is_object()) {
        error = key + ": expected an object of texts by language";
        return std::nullopt;
    }
    // Checks every text before any is used, because get<std::string>() in add below throws on a
    // value that is not a string.
    for (const auto& [language, text] : texts.items()) {
        if (!text.is_string()) {
            error = key + " (" + language + "): the text is not a string";
            return std::nullopt;
        }
    }
    MessageTable::Entry entry;
    // Fills one text and adds it to the entry. fillTokens knows neither key nor language, so its
    // reason is collected in tokenError and put behind both here.
    auto add = [&](const std::string& language, const OrderedJson& text) {
        std::string tokenError;
        auto filled = fillTokens(text.get<std::string>(), deployment, tokenError);
        if (!filled) {
            error = key + " (" + language + "): " + tokenError;
            return false;
        }
        entry.emplace(language, std::move(*filled));
        return true;
    };
    // The fixed languages go first whatever order the file has, since the
    // engine falls back to an entry's first text.
    for (const std::string_view language : MessageTable::LANGUAGES) {
        const auto text = texts.find(std::string(language));
        if (text == texts.end()) {
            error = key + ": no \"" + std::string(language) + "\" text";
            return std::nullopt;
        }
        if (!add(std::string(language), *text)) {
            return std::nullopt;
        }
    }
    // Adds the further languages in file order, which ordered_json keeps. The four fixed ones are
    // already in the entry and are skipped by the find.
    for (const auto& [language, text] : texts.items()) {
        if (entry.find(language) == entry.end() && !add(language, text)) {
            return std::nullopt;
        }
    }
    return entry;
}

} // namespace

std::optional<MessageTable::Table> MessageTable::load(const std::filesystem::path& file, const Deployment& deployment,
                                                      std::string& error)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open " + file.string();
        return std::nullopt;
    }
    std::ostringstream content;
    // An empty file is not a read error here: it leaves content empty, and parse then refuses the
    // empty text as invalid JSON.
    content << in.rdbuf();
    if (in.bad()) {
        error = "cannot read " + file.string();
        return std::nullopt;
    }
    auto table = parse(content.str(), deployment, error);
    if (!table) {
        error = file.string() + ": " + error;
    }
    return table;
}

std::optional<MessageTable::Table> MessageTable::parse(std::string_view jsonText, const Deployment& deployment,
                                                       std::string& error)
{
    // JSON lets a key repeat and keeps only one of them; in a hand-edited table
    // that silently drops a text, so repeats are refused.
    std::unordered_set<std::string> seenKeys;
    std::string repeatedKey;
    // Runs during parsing, the only time a repeated key can still be seen. Depth 1 holds the root
    // object's own keys, the message keys; language codes lie deeper and are not noted. It returns
    // true throughout because false would make the parser drop the value, so the first repeat is
    // remembered and reported after parsing.
    const OrderedJson::parser_callback_t noteKeys = [&](int depth, OrderedJson::parse_event_t event,
                                                        OrderedJson& parsed) {
        if (depth == 1 && event == OrderedJson::parse_event_t::key && repeatedKey.empty()) {
            const auto& key = parsed.get_ref<const std::string&>();
            if (!seenKeys.insert(key).second) {
                repeatedKey = key;
            }
        }
        return true;
    };
    OrderedJson root;
    try {
        root = OrderedJson::parse(jsonText.begin(), jsonText.end(), noteKeys);
    } catch (const OrderedJson::parse_error& e) {
        error = std::string("not valid JSON: ") + e.what();
        return std::nullopt;
    }
    if (!root.is_object()) {
        error = "expected an object of message keys";
        return std::nullopt;
    }
    if (!repeatedKey.empty()) {
        error = repeatedKey + ": the key appears more than once";
        return std::nullopt;
    }
    Table table;
    table.reserve(root.size());
    for (const auto& [key, texts] : root.items()) {
        if (!isValidKey(key)) {
            error = "\"" + key + "\": a key is upper-case words joined by underscores";
            return std::nullopt;
        }
        auto entry = readEntry(key, texts, deployment, error);
        if (!entry) {
            return std::nullopt;
        }
        table.emplace(key, std::move(*entry));
    }
    return table;
}

// Codes are compared whole, so "zh" or "EN" gives none.
std::optional<MessageTable::FontChoice> MessageTable::baseFontFor(std::string_view language)
{
    if (language == "en" || language == "ko") {
        return FontChoice{std::string(DEFAULT_FONT), std::nullopt};
    }
    if (language == "ja") {
        return FontChoice{std::string(JAPANESE_FONT), CJK_FONT_SCALE};
    }
    if (language == "zh-TW") {
        return FontChoice{std::string(CHINESE_FONT), CJK_FONT_SCALE};
    }
    return std::nullopt;
}

// The dereference relies on baseFontFor having a font for both of these languages; keep the two
// functions in step. Other names get an explicit scale of 1.0, since a scale of none would keep
// the one in use, perhaps the 0.6 of a Japanese base font.
MessageTable::FontChoice MessageTable::nameFontFor(std::string_view language)
{
    if (language == "ja" || language == "zh-TW") {
        return *baseFontFor(language);
    }
    return FontChoice{std::string(DEFAULT_FONT), 1.0};
}
