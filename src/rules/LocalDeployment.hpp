#pragma once

#include <string_view>

namespace rules {

// The local deployment: the one-machine setup that the game uses when no
// other deployment is configured, with all three server roles on loopback.
// The game's defaults and the local server's listeners both come from here.
struct LocalDeployment {
    static constexpr std::string_view HOST = "127.0.0.1";
    static constexpr int GAME_SERVER_PORT = 47801;
    static constexpr int ACCOUNT_NETWORK_PORT = 47802;
    static constexpr int STATIC_STORAGE_PORT = 47803;

    static constexpr std::string_view SERVER_URL = "http://127.0.0.1:47801";
    static constexpr std::string_view VELUNE_NETWORK_URL = "http://127.0.0.1:47802";
    static constexpr std::string_view VERSION_URL = "http://127.0.0.1:47803/version";
    static constexpr std::string_view SKELETON_NAMES_URL = "http://127.0.0.1:47803/skeleton-names.json";
    // The makers' web site (privacy pages), served by static storage here.
    static constexpr std::string_view WEB_SITE_URL = "http://127.0.0.1:47803";
    static constexpr std::string_view VELUNE_APP_ID = "marrowick-local";
    // Store pages, served as plain pages by static storage here.
    static constexpr std::string_view ANDROID_URL = "http://127.0.0.1:47803/store/android";
    static constexpr std::string_view IOS_URL = "http://127.0.0.1:47803/store/ios";
    static constexpr std::string_view CONTACT_EMAIL = "support@localhost";
    static constexpr std::string_view CONTACT_EMAIL_ZH_TW = "support-zh@localhost";
    static constexpr std::string_view GAME_SERVICE_LEADERBOARD_ID = "local_level";
    // The request-cipher key both sides use unless a deployment sets its own.
    // Not a secret worth keeping: anything beyond loopback must replace it.
    static constexpr std::string_view ENCRYPTION_KEY = "MRW-LP-01";
    // Signs the simulated store's purchase proofs; the game server verifies
    // them with the same key. Local play only.
    static constexpr std::string_view SIMULATED_STORE_KEY = "marrowick-local-simulated-store";
};

} // namespace rules
