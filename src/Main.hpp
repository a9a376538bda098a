#pragma once

#include "MessageTable.hpp"

#include <memory>
#include <string>
#include <string_view>

class Loading;

// The game's start, run once when the runtime is up: the engine state the game
// needs, the version check, the name list, the bitmap-cache warm-up, the daily
// renewal of quests and offers, the intro on the first launch, and then the
// saved skeleton's lobby or the title scene. Beside the chain, the phones
// register for push notifications, and Android signs in to the game service
// and welcomes the player in a banner.
// A failure to reach the static files or the saved skeleton ends the app after
// a CONNECTION_ERROR alert.
class Main {
public:
    Main() = delete;

    // Quick-reject distance of the collision test in x.
    static constexpr double MAX_COLLISION_WIDTH = 300;
    // Where the two backgrounds stand; the inner one under everything, the light above the
    // characters and below the buttons.
    static constexpr double BACKGROUND_X = 574.15;
    static constexpr double BACKGROUND_Y = 452.05;
    static constexpr double BACKGROUND_INNER_Z_INDEX = -999999;
    static constexpr double BACKGROUND_LIGHT_Z_INDEX = 999;
    // The game-service welcome banner and how long it stays, in seconds.
    static constexpr double GAME_SERVICE_BANNER_X = 620;
    static constexpr double GAME_SERVICE_BANNER_Y = 95;
    static constexpr double GAME_SERVICE_BANNER_SECONDS = 3;

    // The start-up; messages become the engine's message table.
    static void main(MessageTable::Table messages);
    // The resume step: the stored skeleton is loaded from the game server and the lobby
    // opens; without stored credentials, or when the server knows no such skeleton, the
    // title scene opens. A failed load (no answer, an error status, text that is not a whole
    // load bundle) shows CONNECTION_ERROR and ends the app, keeping the stored credentials.
    static void startGame();
    // Whether the version file's text names a lowest allowed version above this client's:
    // its leading whole number (blanks skipped) against Settings::VERSION. A text that begins
    // with no number does not; a number too large for any integer does.
    static bool checkIsOutdated(std::string_view versionFileText);

private:
    static void countLaunch_();
    static void chooseFonts_();
    static void makeBackgrounds_();
    static void registerPush_();
    static void signInGameService_();
    static void showGameServiceBanner_(const std::string& answerText);
    static void onVersion_(const std::shared_ptr<Loading>& loading, const std::string& text);
    static void onNameList_(const std::shared_ptr<Loading>& loading, const std::string& text);
    static void warmUpBitmapCache_();
    static void storeDefaultVolumes_();
    static void renewOrRestoreDailyData_();
    static void showIntroOrStart_();
    static void onSkeletonData_(const std::shared_ptr<Loading>& loading, const std::string& text);
    // Removes the figure and shows CONNECTION_ERROR, whose OK ends the app.
    static void endWithConnectionError_(const std::shared_ptr<Loading>& loading);
};
