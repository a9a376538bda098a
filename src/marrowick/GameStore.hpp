#pragma once

// The device's local store of the game: its name and every key the game keeps
// in it, so each is written once. Values keep their JSON types; an absent key
// reads as null. A key joins this table with the code that first uses it.
#include <string>
#include <string_view>

class GameStore {
public:
    GameStore() = delete;

    // The store's name, for corvaneengine::Store.
    static constexpr const char* NAME = "gameStore";

    // true from the first launch on; stored before the intro shows, so an app
    // closed during the intro does not show it again.
    static constexpr const char* IS_VIEWED_INTRO = "isViewedIntro";
    // Music volume, 0 to 1.
    static constexpr const char* BGM_VOLUME = "bgmVolume";
    // Sound-effect volume, 0 to 1, read at each play.
    static constexpr const char* SOUND_VOLUME = "soundVolume";
    // JSON text of the array of today's four mercenary offers (member records).
    static constexpr const char* MEMBER_ITEM_DATA_SET_JSON = "memberItemDataSetJSON";
    // The player's skeleton id and its credential, sent with every game-server request
    // (the credential itself lives in protected storage behind the same key).
    static constexpr const char* SKELETON_ID = "skeletonId";
    static constexpr const char* SECURE_KEY = "secureKey";
    // The account-network user id of the last sign-in that loaded a linked skeleton.
    static constexpr const char* VELUNE_USER_ID = "veluneUserId";
    // Starts of the app, 1 on the first; the lobby adds one more at its reminders.
    static constexpr const char* LAUNCH_COUNT = "launchCount";
    // The player's choice of lite mode (a stored false never turns off the engine's own choice).
    static constexpr const char* IS_LITE_MODE_ON = "isLiteModeOn";
    // The local date of the last daily reset: year, month 1 to 12, day of the month.
    static constexpr const char* LAST_YEAR = "lastYear";
    static constexpr const char* LAST_MONTH = "lastMonth";
    static constexpr const char* LAST_DATE = "lastDate";
    // The id of the newest news the player opened, a whole number; absent: none yet.
    static constexpr const char* LAST_NEWS_ID = "lastNewsId";
    // Today's quest slots 1 to 3: "todayQuest<slot>Type" (the quest type), "...Amount" (the
    // target) and "...DoneAmount" (the progress).
    static std::string todayQuestKey(int slot, std::string_view field)
    {
        return "todayQuest" + std::to_string(slot) + std::string(field);
    }
    // The battle's skill slots 1 to 3, written by the skill panel: "skill<slot>Type" ("Active",
    // "Buff" or "Passive") and "skill<slot>Key" (1 to 6); a slot is empty while either is absent.
    static std::string skillSlotKey(int slot, std::string_view field)
    {
        return "skill" + std::to_string(slot) + std::string(field);
    }
    // true once the skill panel's explanation has been shown on this device.
    static constexpr const char* IS_DONE_TUTORIAL_SKILL = "isDoneTutorialSkill";
    // true once the battle result's OK has been tapped: the lite-mode hint shows at most once.
    static constexpr const char* IS_VIEWED_LITE_MODE_TUTORIAL = "isViewedLiteModeTutorial";
    // true once the status panel's explanation has been shown: it shows at most once.
    static constexpr const char* IS_DONE_TUTORIAL_STATUS = "isDoneTutorialStatus";
};
