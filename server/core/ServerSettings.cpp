/*
 * Builds the server's settings from defaults, an optional JSON file and the environment, in that
 * order, so that the later source wins, then checks the result as a whole. One table ties each
 * setting's dotted name to functions that read it from text or JSON and write it back; load,
 * describe and keys all walk that table, so a new setting needs a member and one entry there. The
 * member's type picks the parser through overloading. The first bad value or failed check ends
 * load with an error text and no settings.
 */
#include "server/core/ServerSettings.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <limits>

#include "protocol/RequestCipher.hpp"
#include "protocol/SecretTransport.hpp"
#include "server/core/Logger.hpp"
#include "server/core/RankingWeek.hpp"

namespace server {

namespace {

using nlohmann::json;

// Parsing of one value from the text of an environment variable or from JSON.
bool parseText(const std::string& text, std::string& out)
{
    out = text;
    return true;
}
bool parseText(const std::string& text, std::filesystem::path& out)
{
    out = text;
    return true;
}
bool parseText(const std::string& text, bool& out)
{
    // Only these four spellings count; "TRUE" or "yes" is a bad value, not false.
    if (text == "true" || text == "1") {
        out = true;
        return true;
    }
    if (text == "false" || text == "0") {
        out = false;
        return true;
    }
    return false;
}
bool parseText(const std::string& text, std::optional<bool>& out)
{
    // Parsed through a plain bool, so out gains a value only on success. Staying empty means that
    // nobody set it, which is different from false.
    bool value = false;
    if (!parseText(text, value)) {
        return false;
    }
    out = value;
    return true;
}
// bool is an integral type too, but the plain overload above is preferred for it, so "true" never
// reaches the number parser.
template <typename Number>
requires std::is_integral_v<Number>
bool parseText(const std::string& text, Number& out)
{
    Number value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be one number that fits the type: "80x", " 80", an empty text and an
    // overflowing value all fail, and out keeps its earlier value.
    if (ec != std::errc() || end != text.data() + text.size()) {
        return false;
    }
    out = value;
    return true;
}
bool parseText(const std::string& text, std::vector<std::string>& out)
{
    // The list replaces the default one instead of adding to it. Spaces around items and empty
    // items are dropped, so " a, b,," gives "a" and "b", and an empty text gives an empty list.
    out.clear();
    std::size_t start = 0;
    // With <=, a start equal to the size is still handled, as after a trailing comma; substr then
    // gives an empty item. The last item sets start to size + 1, which ends the loop.
    while (start <= text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        std::string item = text.substr(start, end - start);
        item.erase(0, item.find_first_not_of(' '));
        item.erase(item.find_last_not_of(' ') + 1);
        if (!item.empty()) out.push_back(item);
        start = end + 1;
    }
    return true;
}

bool parseJson(const json& value, std::string& out)
{
    if (!value.is_string()) return false;
    out = value.get<std::string>();
    return true;
}
bool parseJson(const json& value, std::filesystem::path& out)
{
    if (!value.is_string()) return false;
    out = value.get<std::string>();
    return true;
}
bool parseJson(const json& value, bool& out)
{
    if (!value.is_boolean()) return false;
    out = value.get<bool>();
    return true;
}
bool parseJson(const json& value, std::optional<bool>& out)
{
    if (!value.is_boolean()) return false;
    out = value.get<bool>();
    return true;
}
template <typename Number>
requires std::is_integral_v<Number>
bool parseJson(const json& value, Number& out)
{
    // A number written with a fraction, such as 8.0, is a float to the JSON library and is refused
    // here.
    if (!value.is_number_integer()) return false;
    // The library keeps non-negative parsed integers as unsigned, so they are compared as unsigned
    // first. The range check comes before the cast: 5,000,000,000 for a 32-bit int is refused and
    // does not wrap to another number.
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<Number>::max())) return false;
        out = static_cast<Number>(v);
        return true;
    }
    const auto v = value.get<std::int64_t>();
    // The two branches keep a signed value from being compared with an unsigned limit, where a
    // negative number would turn into a huge one.
    if constexpr (std::is_unsigned_v<Number>) {
        if (v < 0 || static_cast<std::uint64_t>(v) > std::numeric_limits<Number>::max()) return false;
    } else {
        if (v < std::numeric_limits<Number>::min() || v > std::numeric_limits<Number>::max()) return false;
    }
    out = static_cast<Number>(v);
    return true;
}
bool parseJson(const json& value, std::vector<std::string>& out)
{
    if (!value.is_array()) return false;
    // Collected aside, so that a non-string item halfway through leaves out as it was.
    std::vector<std::string> items;
    for (const auto& item : value) {
        if (!item.is_string()) return false;
        items.push_back(item.get<std::string>());
    }
    out = std::move(items);
    return true;
}

json toJson(const std::filesystem::path& p) { return p.string(); }
// An unset value is written as null, which keeps it apart from false.
json toJson(const std::optional<bool>& v) { return v ? json(*v) : json(); }
template <typename T>
json toJson(const T& v)
{
    return json(v);
}

// One setting: its dotted name and the type-free functions that reach its member. The two readers
// return false on a bad value and leave the wording of the error to load.
struct Key {
    std::string name;
    bool isSecret = false;
    std::function<bool(ServerSettings&, const std::string&)> fromText;
    std::function<bool(ServerSettings&, const json&)> fromJson;
    std::function<json(const ServerSettings&)> value;
};

// access returns a reference to one member of the settings, and the type of that member selects
// the parseText, parseJson and toJson overloads at compile time. A member of a type without such
// overloads does not compile.
template <typename Access>
Key makeKey(std::string name, Access access, bool isSecret = false)
{
    Key key;
    key.name = std::move(name);
    key.isSecret = isSecret;
    // access is captured by value because the function outlives this call.
    key.fromText = [access](ServerSettings& s, const std::string& text) { return parseText(text, access(s)); };
    key.fromJson = [access](ServerSettings& s, const json& value) { return parseJson(value, access(s)); };
    // access takes non-const settings, hence the cast; toJson receives the member by const
    // reference, so nothing is written through it.
    key.value = [access](const ServerSettings& s) { return toJson(access(const_cast<ServerSettings&>(s))); };
    return key;
}

// The auto& return type yields the member itself and not a copy, so the parsers can write to it.
// Secret settings call makeKey directly to pass isSecret.
#define SETTING(name, member)                                                                                          \
    makeKey(                                                                                                           \
        name, [](ServerSettings & s) -> auto& { return s.member; })

// Built on the first call and shared from then on. The order of the entries is the order of
// parsing, and so decides which of several bad values is reported.
const std::vector<Key>& allKeys()
{
    static const std::vector<Key> keys = {
        SETTING("roles", roles),
        SETTING("game.host", game.host),
        SETTING("game.port", game.port),
        SETTING("game.threads", game.threads),
        SETTING("account.host", account.host),
        SETTING("account.port", account.port),
        SETTING("account.threads", account.threads),
        SETTING("static.host", staticStorage.host),
        SETTING("static.port", staticStorage.port),
        SETTING("static.threads", staticStorage.threads),
        SETTING("storage", storage),
        SETTING("dataDir", dataDir),
        SETTING("database.path", databasePath),
        makeKey(
            "database.url", [](ServerSettings & s) -> auto& { return s.databaseUrl; }, true),
        SETTING("database.connections", databaseConnections),
        SETTING("static.dir", staticDir),
        SETTING("pages.dir", pagesDir),
        makeKey(
            "cipherKey", [](ServerSettings & s) -> auto& { return s.cipherKey; }, true),
        SETTING("http.maxBodyBytes", maxBodyBytes),
        SETTING("http.keepAliveSeconds", keepAliveSeconds),
        SETTING("http.keepAliveMaxRequests", keepAliveMaxRequests),
        SETTING("http.readTimeoutSeconds", readTimeoutSeconds),
        SETTING("http.headerTimeoutSeconds", headerTimeoutSeconds),
        SETTING("http.bodyTimeoutSeconds", bodyTimeoutSeconds),
        SETTING("game.startingGold", startingGold),
        SETTING("game.startingCrystal", startingCrystal),
        SETTING("game.nameMinLength", nameMinLength),
        SETTING("game.nameMaxLength", nameMaxLength),
        SETTING("game.refusedNames", refusedNames),
        SETTING("game.accountNetworkUrl", accountNetworkUrl),
        SETTING("game.creationsPerAddress", creationsPerAddress),
        SETTING("game.creationWindowSeconds", creationWindowSeconds),
        SETTING("game.trustForwardedFor", gameTrustForwardedFor),
        SETTING("game.macroReportsPerWindow", macroReportsPerWindow),
        SETTING("game.macroReportWindowSeconds", macroReportWindowSeconds),
        SETTING("game.eventCodeTriesPerWindow", eventCodeTriesPerWindow),
        SETTING("game.eventCodeWindowSeconds", eventCodeWindowSeconds),
        SETTING("game.simulatedPurchases", simulatedPurchases),
        makeKey(
            "game.simulatedStoreKey", [](ServerSettings & s) -> auto& { return s.simulatedStoreKey; }, true),
        SETTING("game.costumeLevelCap", costumeLevelCap),
        SETTING("game.rankingLength", rankingLength),
        SETTING("game.rankingTimeZone", rankingTimeZone),
        SETTING("game.rankingReadsPerWindow", rankingReadsPerWindow),
        SETTING("game.rankingReadWindowSeconds", rankingReadWindowSeconds),
        SETTING("account.appId", appId),
        SETTING("account.tokenLifetimeSeconds", tokenLifetimeSeconds),
        SETTING("account.passwordOpsLimit", passwordOpsLimit),
        SETTING("account.passwordMemoryKib", passwordMemoryKib),
        SETTING("account.usernameMinLength", usernameMinLength),
        SETTING("account.usernameMaxLength", usernameMaxLength),
        SETTING("account.passwordMinLength", passwordMinLength),
        SETTING("account.passwordMaxLength", passwordMaxLength),
        SETTING("account.emailMinLength", emailMinLength),
        SETTING("account.emailMaxLength", emailMaxLength),
        SETTING("account.nicknameMinLength", nicknameMinLength),
        SETTING("account.nicknameMaxLength", nicknameMaxLength),
        SETTING("account.refusedUsernames", refusedUsernames),
        SETTING("account.failuresPerAccount", failuresPerAccount),
        SETTING("account.failuresPerAddress", failuresPerAddress),
        SETTING("account.failureWindowSeconds", failureWindowSeconds),
        SETTING("account.trustForwardedFor", trustForwardedFor),
        SETTING("log.level", logLevel),
        SETTING("log.burstLines", logBurstLines),
        SETTING("log.burstWindowSeconds", logBurstWindowSeconds),
    };
    return keys;
}

#undef SETTING

std::string environmentName(const std::string& key)
{
    // "game.nameMinLength" is MARROWICK_SERVER_GAME_NAME_MIN_LENGTH.
    std::string name = "MARROWICK_SERVER_";
    for (char c : key) {
        // A dot and a capital both bring an underscore, so names such as "a.bC" and "a.b.c" would
        // share the variable ending in A_B_C. Key names must not differ in that way alone.
        if (c == '.') {
            name.push_back('_');
        } else if (std::isupper(static_cast<unsigned char>(c))) {
            name.push_back('_');
            name.push_back(c);
        } else {
            name.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
        }
    }
    return name;
}

// A dotted key in a nested object: "game.port" is {"game": {"port": ...}}; a
// flat "game.port" member is accepted too.
const json* findInFile(const json& root, const std::string& key)
{
    // The flat member is tried first and wins when the file has both forms. The returned pointer
    // points into root and lives only as long as root does.
    if (auto it = root.find(key); it != root.end()) {
        return &*it;
    }
    const json* node = &root;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = key.find('.', start);
        // For "game.port" the first round takes "game" (dot at 4) and moves start to 5; the second
        // finds no dot, takes "port" and returns its value.
        const std::string part = key.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        // A parent that is not an object counts as a setting that is absent, not as a bad value.
        if (!node->is_object()) return nullptr;
        auto it = node->find(part);
        if (it == node->end()) return nullptr;
        node = &*it;
        if (dot == std::string::npos) return node;
        start = dot + 1;
    }
}

// Runs once all sources are applied, since several checks weigh settings against each other and an
// early check could refuse a value that a later source replaces. It stops at the first failure.
bool validate(const ServerSettings& s, std::string& error)
{
    static const std::vector<std::string> knownRoles = {"game", "account", "static"};
    if (s.roles.empty()) {
        error = "roles: at least one role is needed";
        return false;
    }
    for (const auto& role : s.roles) {
        if (std::find(knownRoles.begin(), knownRoles.end(), role) == knownRoles.end()) {
            error = "roles: unknown role '" + role + "'";
            return false;
        }
    }
    if (s.storage != "sqlite" && s.storage != "postgresql") {
        error = "storage: sqlite or postgresql";
        return false;
    }
    // The connection string is needed for this storage only; sqlite passes without one.
    if (s.storage == "postgresql" && s.databaseUrl.empty()) {
        error = "database.url: postgresql storage needs a connection string";
        return false;
    }
    if (!protocol::RequestCipher::isUsableKey(s.cipherKey)) {
        error = "cipherKey: must be printable ASCII and not empty";
        return false;
    }
    // All three listeners are checked, whichever roles are on. Port 0 is accepted; binding to it
    // asks the system for a free port.
    for (const auto* listener : {&s.game, &s.account, &s.staticStorage}) {
        if (listener->port < 0 || listener->port > 65535 || listener->threads < 1) {
            error = "a listener's port must lie in 0..65535 and its threads be at least 1";
            return false;
        }
    }
    if (s.keepAliveSeconds < 1 || s.keepAliveMaxRequests < 1 || s.readTimeoutSeconds < 1 ||
        s.headerTimeoutSeconds < 1 || s.bodyTimeoutSeconds < 1) {
        error = "http: the keep-alive time, its request count and the read, header and body timeouts must be at "
                "least 1";
        return false;
    }
    // Most limits start at 1; the exceptions are the body size, at least 1024 bytes, and the
    // costume level cap, which may be 0. The longest name may equal the shortest.
    if (s.databaseConnections < 1 || s.maxBodyBytes < 1024 || s.nameMinLength < 1 ||
        s.nameMaxLength < s.nameMinLength || s.tokenLifetimeSeconds < 1 || s.failureWindowSeconds < 1 ||
        s.failuresPerAccount < 1 || s.failuresPerAddress < 1 || s.creationsPerAddress < 1 ||
        s.creationWindowSeconds < 1 || s.macroReportsPerWindow < 1 || s.macroReportWindowSeconds < 1 ||
        s.eventCodeTriesPerWindow < 1 || s.eventCodeWindowSeconds < 1 || s.logBurstLines < 1 ||
        s.logBurstWindowSeconds < 1 || s.costumeLevelCap < 0 || s.rankingLength < 1 || s.rankingReadsPerWindow < 1 ||
        s.rankingReadWindowSeconds < 1) {
        error = "a limit is out of range (connections, body size, name lengths, token lifetime, sign-in, creation, "
                "macro report, event code, costume level, ranking or log limits)";
        return false;
    }
    // Only the form is tested and the offset is dropped. A zone name such as "Europe/Paris" fails,
    // as its offset is not fixed.
    if (!RankingWeek::parseOffsetMinutes(s.rankingTimeZone)) {
        error = "game.rankingTimeZone: UTC or a fixed offset such as UTC+09:00";
        return false;
    }
    // This may hold without the setting being given, because an unset value follows the game host;
    // the key is then needed as well.
    if (s.checkIsSimulatedPurchaseOn()) {
        if (s.simulatedStoreKey.empty()) {
            error = "game.simulatedStoreKey: simulated purchases need a key";
            return false;
        }
        // The built-in key is public: anyone could sign proofs with it.
        if (!ServerSettings::checkIsLoopbackHost(s.game.host) &&
            s.simulatedStoreKey == rules::LocalDeployment::SIMULATED_STORE_KEY) {
            error = "game.simulatedStoreKey: a game role beyond loopback that credits simulated purchases needs a "
                    "key of its own";
            return false;
        }
    }
    // The game role sends players' access tokens there.
    if (!s.accountNetworkUrl.empty() && !protocol::SecretTransport::checkIsAllowed(s.accountNetworkUrl)) {
        error = "game.accountNetworkUrl: https, or plain http to this machine only";
        return false;
    }
    if (!Logger::parseLevel(s.logLevel)) {
        error = "log.level: debug, info, warn or error";
        return false;
    }
    return true;
}

} // namespace

// Gives complete, validated settings, or none with error filled in. The environment comes in as a
// function, so a caller can supply values other than the process's own.
std::optional<ServerSettings> ServerSettings::load(const std::optional<std::filesystem::path>& file,
                                                   const Environment& environment, std::string& error)
{
    ServerSettings settings;
    // Depends on the environment, so it is worked out here; a dataDir from the file or the
    // environment still replaces it below.
    settings.dataDir = defaultDataDir(environment);
#ifdef MARROWICK_SERVER_DATA_DIR
    // Set at build time, and only a default: static.dir and pages.dir override it.
    settings.staticDir = std::filesystem::path(MARROWICK_SERVER_DATA_DIR) / "static";
    settings.pagesDir = std::filesystem::path(MARROWICK_SERVER_DATA_DIR) / "pages";
#endif
    if (file) {
        // Giving no file is fine, but a file that was named and cannot be opened is an error, so a
        // mistyped path does not quietly start the server on defaults.
        std::ifstream in(*file);
        if (!in) {
            error = "cannot read the settings file " + file->string();
            return std::nullopt;
        }
        // With exceptions off, broken JSON gives a discarded value. That is not an object, so the
        // next test catches both broken text and a wrong top level.
        const json root = json::parse(in, nullptr, false);
        if (!root.is_object()) {
            error = "the settings file " + file->string() + " is not a JSON object";
            return std::nullopt;
        }
        // The table drives the lookup, so members of the file that match no key are passed over.
        for (const auto& key : allKeys()) {
            if (const json* value = findInFile(root, key.name)) {
                if (!key.fromJson(settings, *value)) {
                    error = "settings file: bad value for " + key.name;
                    return std::nullopt;
                }
            }
        }
    }
    // Coming after the file, the environment wins: with game.port 8080 in the file and
    // MARROWICK_SERVER_GAME_PORT=9090, the port is 9090.
    for (const auto& key : allKeys()) {
        const std::string name = environmentName(key.name);
        // A variable that is set but empty still counts as given: a number refuses it, while a
        // text or list setting becomes empty.
        if (auto text = environment(name)) {
            if (!key.fromText(settings, *text)) {
                error = "environment: bad value for " + name;
                return std::nullopt;
            }
        }
    }
    if (!validate(settings, error)) {
        return std::nullopt;
    }
    return settings;
}

ServerSettings::Environment ServerSettings::processEnvironment()
{
    return [](const std::string& name) -> std::optional<std::string> {
        // getenv gives null for an unset variable and an empty text for an empty one, and the
        // difference is kept. The text is copied at once, since a later change of the environment
        // may invalidate the pointer.
        const char* value = std::getenv(name.c_str());
        return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    };
}

std::filesystem::path ServerSettings::defaultDataDir(const Environment& environment)
{
    // An empty variable is treated like an unset one here, so the path never starts from an empty
    // base. The last resort is relative to the working directory.
    if (auto xdg = environment("XDG_DATA_HOME"); xdg && !xdg->empty()) {
        return std::filesystem::path(*xdg) / "marrowick" / "server";
    }
    if (auto home = environment("HOME"); home && !home->empty()) {
        return std::filesystem::path(*home) / ".local" / "share" / "marrowick" / "server";
    }
    return std::filesystem::path("marrowick-data");
}

bool ServerSettings::checkIsRole(const std::string& role) const
{
    return std::find(roles.begin(), roles.end(), role) != roles.end();
}

bool ServerSettings::checkIsSimulatedPurchaseOn() const
{
    // An explicit true or false decides. Left unset, simulated purchases are on only while the
    // game role listens on loopback.
    return simulatedPurchases.value_or(checkIsLoopbackHost(game.host));
}

bool ServerSettings::checkIsLoopbackHost(const std::string& host)
{
    if (host == "localhost" || host == "::1" || host == "[::1]") {
        return true;
    }
    // Starting with "127." is not enough, since "127.example.com" is a host name; the rest must be
    // digits and dots. No name is resolved, so other names for this machine count as not loopback.
    return host.rfind("127.", 0) == 0 &&
           std::all_of(host.begin(), host.end(), [](char c) { return c == '.' || (c >= '0' && c <= '9'); });
}

std::filesystem::path ServerSettings::resolvedDatabasePath() const
{
    // Resolved on each call and not stored, so it follows the final dataDir whichever source set
    // it.
    return databasePath.empty() ? dataDir / "marrowick.sqlite3" : databasePath;
}

nlohmann::json ServerSettings::describe() const
{
    json out = json::object();
    for (const auto& key : allKeys()) {
        // A secret's value is never read here; a fixed text takes its place, so the description
        // can be shown without it. A new setting that holds a credential must be marked isSecret
        // to be covered.
        out[key.name] = key.isSecret ? json("(set)") : key.value(*this);
    }
    return out;
}

std::vector<std::string> ServerSettings::keys()
{
    std::vector<std::string> names;
    // Names come in table order, in the dotted form that the settings file uses.
    for (const auto& key : allKeys()) {
        names.push_back(key.name);
    }
    return names;
}

} // namespace server
