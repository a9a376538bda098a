/*
 * Fills the game's static settings in three layers: built-in defaults, then a JSON settings file,
 * then environment variables, with a later layer replacing what an earlier one set. load runs them
 * in that order over a single table that ties each text setting to its field, default and form,
 * and a value is checked before it is stored. A refused value therefore leaves the setting as the
 * layers below made it. Problems do not stop the load; they are collected, logged as warnings and
 * returned.
 */
#include "Settings.hpp"

#include "corvaneengine/Log.hpp"
#include "rules/LocalDeployment.hpp"

#include <nlohmann/json.hpp>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {

using rules::LocalDeployment;

// Chooses the check in applyText for values from the file and the environment. Defaults do not
// pass through it, which is why a setting can be empty by default although an empty value is
// refused from outside.
enum class Form {
    TEXT,     // any text that is not empty
    BASE_URL, // an address; trailing slashes are dropped
    URL,      // an address
    // Nine characters in the layout that checkIsCipherKey tests.
    CIPHER_KEY,
    FILE, // a file that exists
};

// One row of the settings table. field points at the static string in Settings that the row fills;
// defaultValue is only a view, so the text behind it must last for the whole run.
struct TextSetting {
    std::string_view name;
    std::string* field;
    std::string_view defaultValue;
    Form form;
};

// The one list that the reset, the file, the environment and the lookup by name all go through, so
// a new text setting needs just a row here besides its field and default. It is built on the first
// call, which makes it usable whatever the order in which statics are initialised.
const std::vector<TextSetting>& textSettings()
{
    static const std::vector<TextSetting> settings = {
        {"VELUNE_APP_ID", &Settings::VELUNE_APP_ID, LocalDeployment::VELUNE_APP_ID, Form::TEXT},
        {"CONTACT_EMAIL", &Settings::CONTACT_EMAIL, LocalDeployment::CONTACT_EMAIL, Form::TEXT},
        {"ENCRYPTION_KEY", &Settings::ENCRYPTION_KEY, LocalDeployment::ENCRYPTION_KEY, Form::CIPHER_KEY},
        {"VERSION_URL", &Settings::VERSION_URL, LocalDeployment::VERSION_URL, Form::URL},
        {"VELUNE_NETWORK_URL", &Settings::VELUNE_NETWORK_URL, LocalDeployment::VELUNE_NETWORK_URL, Form::BASE_URL},
        {"SERVER_URL", &Settings::SERVER_URL, LocalDeployment::SERVER_URL, Form::BASE_URL},
        {"SKELETON_NAMES_URL", &Settings::SKELETON_NAMES_URL, LocalDeployment::SKELETON_NAMES_URL, Form::URL},
        {"ANDROID_URL", &Settings::ANDROID_URL, LocalDeployment::ANDROID_URL, Form::URL},
        {"IOS_URL", &Settings::IOS_URL, LocalDeployment::IOS_URL, Form::URL},
        {"CONTACT_EMAIL_ZH_TW", &Settings::CONTACT_EMAIL_ZH_TW, LocalDeployment::CONTACT_EMAIL_ZH_TW, Form::TEXT},
        {"WEB_SITE_URL", &Settings::WEB_SITE_URL, LocalDeployment::WEB_SITE_URL, Form::BASE_URL},
        {"GAME_SERVICE_LEADERBOARD_ID", &Settings::GAME_SERVICE_LEADERBOARD_ID,
         LocalDeployment::GAME_SERVICE_LEADERBOARD_ID, Form::TEXT},
        {"LOCAL_SERVER_PROGRAM", &Settings::LOCAL_SERVER_PROGRAM, "", Form::TEXT},
        {"TLS_CA_FILE", &Settings::TLS_CA_FILE, "", Form::FILE},
        {"SIMULATED_STORE_KEY", &Settings::SIMULATED_STORE_KEY, LocalDeployment::SIMULATED_STORE_KEY, Form::TEXT},
        {"SIMULATED_STORE_OUTCOME", &Settings::SIMULATED_STORE_OUTCOME, "success", Form::TEXT},
        {"SIMULATED_ANDROID_SDK_VERSION", &Settings::SIMULATED_ANDROID_SDK_VERSION, "30", Form::TEXT},
        {"SIMULATED_GAME_SERVICE_NAME", &Settings::SIMULATED_GAME_SERVICE_NAME, "Simulated Player", Form::TEXT},
    };
    return settings;
}

// Kept apart from the table because its value is a map, not a text; load handles this name
// separately in both the file and the environment.
constexpr std::string_view ACHIEVEMENT_IDS_NAME = "GAME_SERVICE_ACHIEVEMENT_IDS";

// "scheme://rest" with a scheme of letters, digits, '+', '-' or '.'.
bool checkIsAddress(const std::string& value)
{
    const std::size_t colon = value.find("://");
    if (colon == std::string::npos || colon == 0 || colon + 3 >= value.size()) {
        return false;
    }
    for (std::size_t i = 0; i < colon; ++i) {
        // std::isalnum is undefined for negative values, which a plain char can hold for bytes
        // above 127.
        const unsigned char c = static_cast<unsigned char>(value[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') {
            return false;
        }
    }
    return true;
}

bool checkIsCipherKey(const std::string& value)
{
    if (value.size() != 9) {
        return false;
    }
    for (std::size_t i = 0; i < value.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(value[i]);
        // Positions 3 and 6 must be dashes, the others below 6 capital letters, and 7 and 8
        // digits, so "ABC-DE-12" passes. The dash test has to come first, since position 3 is also
        // below 6.
        const bool isOk = (i == 3 || i == 6) ? c == '-' : i < 6 ? (c >= 'A' && c <= 'Z') : (c >= '0' && c <= '9');
        if (!isOk) {
            return false;
        }
    }
    return true;
}

// Checks a text against its form; the problem (never naming the value) or empty.
std::optional<std::string> applyText(const TextSetting& setting, std::string value, const std::string& source)
{
    const std::string where = std::string(setting.name) + " (" + source + ")";
    // Applies to every form. An environment variable that is set but empty is thus reported as a
    // problem, not treated as unset.
    if (value.empty()) {
        return where + ": must not be empty";
    }
    switch (setting.form) {
    case Form::TEXT:
        break;
    case Form::BASE_URL:
        while (value.size() > 1 && value.back() == '/') {
            value.pop_back();
        }
        [[fallthrough]];
    case Form::URL:
        if (!checkIsAddress(value)) {
            return where + ": must be an address such as https://host/path";
        }
        break;
    case Form::CIPHER_KEY:
        if (!checkIsCipherKey(value)) {
            return where + ": must have the form AAA-AA-00 (capital letters and digits)";
        }
        break;
    case Form::FILE: {
        // With an error_code the test gives false on a failure instead of throwing. A relative
        // path is looked up from the process's working directory.
        std::error_code error;
        if (!std::filesystem::is_regular_file(value, error)) {
            return where + ": must name a readable file";
        }
        break;
    }
    }
    *setting.field = std::move(value);
    return std::nullopt;
}

std::optional<std::string> applyAchievementIds(const nlohmann::json& value, const std::string& source)
{
    const std::string where = std::string(ACHIEVEMENT_IDS_NAME) + " (" + source + ")";
    if (!value.is_object()) {
        return where + ": must be an object of texts keyed by achievement id";
    }
    // Collected in a local map first, so a single bad identifier leaves the setting untouched. A
    // good object replaces the whole map and is not merged: identifiers from the environment drop
    // all those from the file.
    std::map<std::string, std::string> ids;
    for (const auto& [key, id] : value.items()) {
        if (!id.is_string() || id.get<std::string>().empty()) {
            return where + ": the identifier of \"" + key + "\" must be a text that is not empty";
        }
        ids[key] = id.get<std::string>();
    }
    Settings::GAME_SERVICE_ACHIEVEMENT_IDS = std::move(ids);
    return std::nullopt;
}

// The pointer leads into the static table and stays valid for the whole run; null means that no
// text setting has this name.
const TextSetting* findText(std::string_view name)
{
    for (const TextSetting& setting : textSettings()) {
        if (setting.name == name) {
            return &setting;
        }
    }
    return nullptr;
}

// The file's JSON object, or empty with the problem added.
std::optional<nlohmann::json> readFile(const std::filesystem::path& path, bool isMissingFileAllowed,
                                       std::vector<std::string>& problems)
{
    const std::string where = "settings file " + path.string();
    std::error_code error;
    // A path whose state cannot be determined also counts as missing here, because the error_code
    // overload gives false instead of throwing.
    if (!std::filesystem::exists(path, error)) {
        if (!isMissingFileAllowed) {
            problems.push_back(where + ": does not exist");
        }
        return std::nullopt;
    }
    // Tested on its own because on some platforms a folder can be opened as a stream and fails
    // only when it is read.
    if (std::filesystem::is_directory(path, error)) {
        problems.push_back(where + ": is a folder");
        return std::nullopt;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        problems.push_back(where + ": cannot be read (" + std::strerror(errno) + ")");
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad()) {
        problems.push_back(where + ": cannot be read");
        return std::nullopt;
    }
    // parse_error derives from json::exception, so its handler has to stay ahead of the general
    // one, or the byte position would be lost.
    try {
        nlohmann::json json = nlohmann::json::parse(text.str());
        if (!json.is_object()) {
            problems.push_back(where + ": must hold a JSON object");
            return std::nullopt;
        }
        return json;
    } catch (const nlohmann::json::parse_error& e) {
        // The library's message quotes the text it read, which may be a secret.
        problems.push_back(where + ": is not JSON (at byte " + std::to_string(e.byte) + ")");
        return std::nullopt;
    } catch (const nlohmann::json::exception&) {
        // A number too large for any type ("1e999") is refused as out of range, not as a parse error.
        problems.push_back(where + ": is not JSON (a number out of range)");
        return std::nullopt;
    }
}

} // namespace

std::span<const rules::SkinInfo> Settings::getSkinInfos(std::string_view slot)
{
    return rules::SkinTables::getSkinInfos(slot);
}

std::string Settings::gameServiceAchievementId(const std::string& achievementId)
{
    // Uses find because operator[] would add an empty identifier for an unknown id. An id without
    // an entry, say "level_10", gives "local_level_10".
    const auto it = GAME_SERVICE_ACHIEVEMENT_IDS.find(achievementId);
    return it != GAME_SERVICE_ACHIEVEMENT_IDS.end() ? it->second : "local_" + achievementId;
}

// Gives a copy of the current value. A known setting that is empty gives an empty text, not none;
// the achievement identifiers are not in the table and give none.
std::optional<std::string> Settings::getTextSetting(std::string_view name)
{
    const TextSetting* setting = findText(name);
    return setting ? std::optional<std::string>(*setting->field) : std::nullopt;
}

// The lookup copies the text, since the memory getenv points to may change when the environment is
// modified later. A variable set to nothing gives an empty text, an unset one none.
Settings::Environment Settings::processEnvironment()
{
    return [](const std::string& name) -> std::optional<std::string> {
        const char* value = std::getenv(name.c_str());
        if (value == nullptr) {
            return std::nullopt;
        }
        return std::string(value);
    };
}

std::filesystem::path Settings::defaultFile(const std::filesystem::path& configDir)
{
    return configDir / "settings.json";
}

// Writes the defaults unchecked, empty ones included. With the map cleared, every achievement gets
// its "local_" identifier until a layer supplies others.
void Settings::resetToDefaults()
{
    for (const TextSetting& setting : textSettings()) {
        *setting.field = std::string(setting.defaultValue);
    }
    GAME_SERVICE_ACHIEVEMENT_IDS.clear();
}

std::vector<std::string> Settings::load(const std::filesystem::path& path, bool isMissingFileAllowed,
                                        const Environment& environment)
{
    // Must come first: a second load would otherwise keep values whose source has since been
    // removed.
    resetToDefaults();
    std::vector<std::string> problems;
    const auto note = [&problems](std::optional<std::string> problem) {
        if (problem) {
            problems.push_back(std::move(*problem));
        }
    };

    // When the file is absent or refused, the defaults stand and the environment is still applied
    // below.
    if (const std::optional<nlohmann::json> file = readFile(path, isMissingFileAllowed, problems)) {
        const std::string source = "settings file";
        for (const auto& [key, value] : file->items()) {
            if (const TextSetting* setting = findText(key)) {
                if (value.is_string()) {
                    note(applyText(*setting, value.get<std::string>(), source));
                } else {
                    problems.push_back(key + " (" + source + "): must be a text");
                }
            } else if (key == ACHIEVEMENT_IDS_NAME) {
                note(applyAchievementIds(value, source));
            } else if (key == "VERSION") {
                problems.push_back("VERSION (" + source + "): is the program's own and cannot be set; ignored");
            } else {
                problems.push_back(key + " (" + source + "): is not a setting; ignored");
            }
        }
    }

    // An empty function skips this layer. It runs after the file so that a variable wins over the
    // file's value. The loop goes through the known settings and asks for each one, so a misspelt
    // variable goes unnoticed, unlike an unknown key in the file.
    if (environment) {
        const std::string prefix(ENVIRONMENT_PREFIX);
        for (const TextSetting& setting : textSettings()) {
            const std::string variable = prefix + std::string(setting.name);
            if (const std::optional<std::string> value = environment(variable)) {
                note(applyText(setting, *value, variable));
            }
        }
        const std::string variable = prefix + std::string(ACHIEVEMENT_IDS_NAME);
        if (const std::optional<std::string> value = environment(variable)) {
            // Parsing with exceptions off turns bad JSON into a discarded value. That is not an
            // object, so applyAchievementIds reports it like any other wrong type and the earlier
            // map stays.
            const nlohmann::json ids = nlohmann::json::parse(*value, nullptr, false);
            note(applyAchievementIds(ids, variable));
        }
    }

    for (const std::string& problem : problems) {
        corvaneengine::log::warn("Settings", problem);
    }
    return problems;
}
