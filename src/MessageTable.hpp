#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

// The game's message table and the fonts that go with each language.
//
// The texts live in a data file (assets/messages.json): an object from message
// key to an object from language code to text. Values that belong to a
// deployment are written there as tokens ("{{CONTACT_EMAIL}}") and filled in
// while loading, so the file is the same for every deployment.
class MessageTable {
public:
    // Language code to text, in insertion order: the four LANGUAGES first, then
    // any further language in file order. The engine's fallback takes the first.
    using Entry = nlohmann::ordered_map<std::string, std::string>;
    // Message key to its texts; the type the engine's message lookup reads.
    using Table = std::unordered_map<std::string, Entry>;

    // The languages every key must have, in the order each entry holds them.
    static constexpr std::array<std::string_view, 4> LANGUAGES = {"en", "ko", "ja", "zh-TW"};
    // The font the artwork's text fields are made in.
    static constexpr std::string_view DEFAULT_FONT = "나눔손글씨 펜";
    static constexpr std::string_view JAPANESE_FONT = "コーポレート・ロゴＢ";
    // The trailing blank is part of the name.
    static constexpr std::string_view CHINESE_FONT = "H-儷黑 ";
    // Size factor of the Japanese and Chinese fonts against the artwork's sizes.
    static constexpr double CJK_FONT_SCALE = 0.6;

    // The deployment values texts refer to. Each fills the token named after it;
    // addresses are written without a trailing slash.
    struct Deployment {
        std::string contactEmail;     // {{CONTACT_EMAIL}}: the support address
        std::string contactEmailZhTw; // {{CONTACT_EMAIL_ZH_TW}}: support for Traditional Chinese users
        std::string veluneNetworkUrl; // {{VELUNE_NETWORK_URL}}: the account network's base address
        std::string webSiteUrl;       // {{WEB_SITE_URL}}: the makers' web site (privacy pages)
    };

    // A font with its size factor; a scale of none keeps the scale already in use.
    struct FontChoice {
        std::string font;
        std::optional<double> scale;
        bool operator==(const FontChoice&) const = default;
    };

    MessageTable() = delete;

    // Reads and checks the data file. Null when it cannot be read or is not a
    // valid table, with the reason (naming the key at fault) in error.
    static std::optional<Table> load(const std::filesystem::path& file, const Deployment& deployment,
                                     std::string& error);
    // The same for the file's text.
    static std::optional<Table> parse(std::string_view jsonText, const Deployment& deployment, std::string& error);

    // The base font the start-up picks for a language when none is stored:
    // "en" and "ko" the artwork's font with the scale kept, "ja" and "zh-TW"
    // their own font at CJK_FONT_SCALE; none for any other language.
    static std::optional<FontChoice> baseFontFor(std::string_view language);
    // The font a person's name is drawn in, by the name's own language: "ja" and
    // "zh-TW" as for the base font, any other the artwork's font at scale 1.
    static FontChoice nameFontFor(std::string_view language);
};
