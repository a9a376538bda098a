/*
 * Checks the real message file against what the code and the other tables ask of it. The expected
 * keys come from two sources: a list of keys named literally, and builtKeys(), which composes the
 * rest from types, slots and numbers as their names are formed at run time. Helpers then take
 * texts apart into code points, placeholders and line breaks, and the tests compare the four
 * languages with those results. The table is loaded once, with made-up deployment settings, and
 * shared read-only by the tests. A new message therefore needs an entry in the file and a place in
 * one of the two key sources, and the fixed totals change with it.
 */
#include "MessageTable.hpp"

#include "protocol/Utf8.hpp"
#include "rules/SkinTables.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// Checks of the shipped message table: which keys it holds, that every key has
// its four texts, and that the translations keep what the code and the layout
// rely on (placeholders, line breaks, names, the right script).

namespace {

// Adjacent string literals are joined at compile time, so MARROWICK_SOURCE_DIR must be defined by
// the build as a quoted string.
const std::string MESSAGES_FILE = MARROWICK_SOURCE_DIR "/assets/messages.json";

// The expected addresses in LiteralKeysHaveTheirEnglishTexts are written out from these values;
// change both together.
const MessageTable::Deployment DEPLOYMENT{
    .contactEmail = "help@example.test",
    .contactEmailZhTw = "tw-help@example.test",
    .veluneNetworkUrl = "https://velune.example.test",
    .webSiteUrl = "https://makers.example.test",
};

const MessageTable::Table& table()
{
    // Loaded on the first call and kept for the whole run. If loading fails, the error is reported
    // in the test that asked first, and later tests work with an empty table.
    static const MessageTable::Table loaded = [] {
        std::string error;
        auto table = MessageTable::load(MESSAGES_FILE, DEPLOYMENT, error);
        EXPECT_TRUE(table) << error;
        return table.value_or(MessageTable::Table{});
    }();
    return loaded;
}

// The keys that screens name literally, with their English texts; none where
// the text is composed from settings or is not fixed in advance.
const std::vector<std::pair<std::string, std::optional<std::string>>> LITERAL_KEYS = {
    {"WRONG_VERSION", "There is a new version of Marrowick. Please update."},
    {"GOOGLE_WELCOME", "Welcome!"},
    {"CONNECTION_ERROR", "Unable to connect to server. Please check your internet connection."},
    {"UNKNOWN_ERROR", std::nullopt},
    {"NOT_EXISTS_SKELETON", "The skeleton doesn't exist. Please create a skeleton first and link it from the options"},
    {"OAUTH_ERROR", "Authentication failed. Please check your ID and password."},
    {"CONNECTED_TO_VELUNE_NETWORK_ACCOUNT", "Your account has been connected to the Velune Network account."},
    {"ALEADY_SKELETON_EXISTED", "There is already an account linked with the Velune Network account."},
    {"ACHIEVEMENT_REWARD_DESCRIPTION", "::arg1:: crystals for reward"},
    {"PLEASE_CHANGE_TO_ENGLISH_KEYBOARD", "Please set your keyboard to type alphabet letters."},
    {"OPTION_GIVE_UP_BUTTON", "Give up the battle"},
    {"REALLY_GIVE_UP_BATTLE",
     "Would you give up the battle? If you give up the battle, you lose the experience gained from this battle."},
    {"PLEASE_TURN_ON_LITE_MODE", "If there is a performance problem, please set \"Lite Mode\" on."},
    {"REVIVAL", "Revive"},
    {"ENTER_SKELETON_NAME", "Please name your skeleton."},
    {"DO_YOU_HAVE_SKELETON_ALEADY", "Do you have a skeleton already?"},
    {"NOT_VALID_NAME_NOT_EMPTY", "Please enter the name of the skeleton."},
    {"NOT_VALID_NAME_SIZE",
     "The name of the skeleton should be at least ::arg1:: characters and no more than ::arg2:: characters."},
    {"NOT_VALID_NAME_NOT_USING", "This is an unavailable name."},
    {"PVP_COMING_SOON", "PvP function will be released soon!"},
    {"REALLY_EXIT", "Do you want to quit?"},
    {"NOT_CONSUMED_PURCHASE_EXISTS", "Your unprocessed payment has been processed."},
    {"PLEASE_WRITE_REVIEW", "If you like this game, please rate it :)"},
    {"PLEASE_CONNECT_VELUNE_NETWORK", "Link your skeleton with Velune Network to preserve its information."},
    {"NOT_ENOUGH_GOLD", "Not enough golds"},
    {"NOT_ENOUGH_CRYSTAL", "Not enough crystals. Do you want to buy more crystals?"},
    {"REALLY_CHANGE_NAME", "Do you want to change the name with 10 crystals?"},
    {"TUTORIAL_STATUS", "Strengthen the skeleton by clicking ATT, DEF and HP buttons!"},
    {"DO_YOU_WANT_TO_BUY_ITEM", "Do you want to buy ::arg1::?"},
    {"TUTORIAL_COSTUME", "Buy costumes and raise their levels to equip them."},
    {"SKILL_INFO_DESCRIPTION", "Tap a skill icon\nto see its information."},
    {"CANNOT_EQUIP_LEVEL_0_SKILL", "0 level skills cannot be equipped."},
    {"TUTORIAL_SKILL", "Raise the skill levels, then drag them to the equip slots to use them!"},
    {"DO_YOU_WANT_TO_BUY_MEMBER_SLOT", "Do you want to buy the mercenary slot?"},
    {"DO_YOU_WANT_TO_BUY_MEMBER", "Do you want to recruit the mercenary?"},
    {"NOT_ENOUGH_SLOT", "There is no slot to recruit the mercenary."},
    {"BUY_MEMBER_DONE", "The mercenary was recruited."},
    {"DO_YOU_WANT_TO_REFRESH_MEMBER_LIST",
     "Do you want to refresh the list of available mercenaries with 10 crystals?"},
    {"DO_YOU_WANT_TO_REALLY_REMOVE_MEMBER", "Do you really want to fire the mercenary? This action cannot be undone."},
    {"TUTORIAL_MEMBER", "Recruit mercenaries!\nThey receive 30% of the Skeleton's EXPs."},
    {"TUTORIAL_MEMBER_2", "Mercenaries' skill level increase as their level increase."},
    {"NO_SKELETON_TITLE", "No Title"},
    {"SHOW_GOOGLE_LEADERBOARD_ERROR", "Unable to open Google Play leaderboards. Please try again."},
    {"SHOW_GOOGLE_ACHIEVEMENTS_ERROR", "Unable to open Google achievements list. Please try again."},
    {"QUEST_STATUS_NAME", "Efforts to be Strong"},
    {"QUEST_DONE_BUTTON", "Get"},
    {"QUEST_REWARD_DESCRIPTION", "::arg1:: golds for reward"},
    {"OPTION_SUB_ACCOUNT_BUTTON", "Manage subaccount"},
    {"OPTION_LANGUAGE_BUTTON", "English"},
    {"OPTION_CONNECT_TO_VELUNE_BUTTON", "Link"},
    {"OPTION_VIEW_VELUNE_ACCOUNT_BUTTON", "View information"},
    {"OPTION_EVENT_CODE_BUTTON", "enter code"},
    {"OPTION_INTRO_BUTTON", "Play Intro"},
    {"PLEASE_ENTER_EVENT_CODE", "Please enter a valid event code."},
    {"NOT_EXISTS_EVENT_CODE", "The event code does not exist."},
    {"SUCCESS_USING_EVENT_CODE", "The event code was used."},
    {"OPTION_LITE_MODE_ON_BUTTON", "Turn on Lite Mode"},
    {"OPTION_LITE_MODE_ON_DONE", "Lite Mode has been turned on. Please restart the game."},
    {"OPTION_LITE_MODE_OFF_BUTTON", "Turn off Lite Mode"},
    {"OPTION_LITE_MODE_OFF_DONE", "Lite Mode has been turned off. Please restart the game."},
    {"OPTION_CONTACT_BUTTON", "Inquire"},
    {"PURCHASE_ERROR", "Purchase failed. Please try again."},
    {"PURCHASE_SUCCESS", "Purchase succeeded. Thank you very much!"},
    {"PURCHASE_CANCEL", std::nullopt},
    {"VIEW_TERMS_BUTTON", "Terms of Use"},
    {"VIEW_PRIVACY_BUTTON", "Privacy Policy"},
    {"TERMS_URL", std::nullopt},
    {"PRIVACY_URL", std::nullopt},
    {"NOT_VALID_USERNAME_NOT_EMPTY", "Please enter the ID."},
    {"NOT_VALID_USERNAME_SIZE", "An ID should be at least ::arg1:: characters and no more than ::arg2:: characters."},
    {"NOT_VALID_USERNAME_FORMAT",
     "An ID can only contain alphabetic characters, digits, hyphen(-), and underscore(_)."},
    {"NOT_VALID_USERNAME_EXISTED", "The ID already exists."},
    {"NOT_VALID_USERNAME_NOT_ALLOWED", "The ID is impossible to use."},
    {"NOT_VALID_PASSWORD_NOT_EMPTY", "Please enter your password."},
    {"NOT_VALID_PASSWORD_SIZE",
     "A password should be at least ::arg1:: characters and no more than ::arg2:: characters."},
    {"NOT_VALID_EMAIL_NOT_EMPTY", "Please enter your email address."},
    {"NOT_VALID_EMAIL_SIZE",
     "An email address should be at least ::arg1:: characters and no more than ::arg2:: characters."},
    {"NOT_VALID_EMAIL_FORMAT", "The format of the email address is invalid."},
    {"NOT_VALID_NICKNAME_NOT_EMPTY", "Please enter your nickname."},
    {"NOT_VALID_NICKNAME_SIZE",
     "A nickname should be at least ::arg1:: characters and no more than ::arg2:: characters."},
    {"NOT_VALID_AGREED_TERMS", "Please agree to the terms."},
    {"NOT_VALID_AGREED_PRIVACY", "Please agree to the privacy policy."},
    {"ADD_ACCOUNT_NEED_VELUNE_CONNECTED",
     "Your current account must be linked to the Velune network to link a new account to the current account."},
    {"THAT_IS_SAME_ACCOUNT", "The account has been already connected to the server."},
};

// Achievement types with their number of titles.
const std::vector<std::pair<std::string, int>> ACHIEVEMENT_TYPES = {
    {"GOLD", 9}, {"KILL", 6},       {"DEATH", 7},      {"LEVEL", 4},        {"ATT", 4},           {"DEF", 4},
    {"HP", 4},   {"ITEM_COUNT", 5}, {"BUY_MEMBER", 5}, {"MEMBER_COUNT", 4}, {"REMOVE_MEMBER", 5}, {"BUY_CRYSTAL", 6},
};
// Eight types. Each has a description, but only the five outside STATUS_QUEST_TYPES also have a
// name of their own.
const std::vector<std::string> QUEST_TYPES = {"ONE_GAME_GOLD", "GOLD", "DEATH", "LEVEL", "ATT", "DEF", "HP", "KILL"};
// The status quests share the literal QUEST_STATUS_NAME instead of a name of their own.
const std::set<std::string> STATUS_QUEST_TYPES = {"ATT", "DEF", "HP"};
const std::vector<std::string> SKILL_TYPES = {"ACTIVE", "BUFF", "PASSIVE"};
// These strings do double duty: getSkinInfos() takes them to find a costume table and nameKey() to
// form a message key.
const std::vector<std::string> SKIN_SLOTS = {"head", "body", "weapon", "shield"};
// Their texts are addresses, the same Latin letters in any language, so the checks of script and
// of terms skip them.
const std::set<std::string> URL_KEYS = {"TERMS_URL", "PRIVACY_URL"};

// A key built at run time, with the placeholders each of its texts must hold.
struct BuiltKey {
    std::string key;
    // An exact set, except for the single mark "?", which means one placeholder of either kind. It
    // is a sign for BuiltKeysHoldTheirPlaceholders and never occurs in a text.
    std::set<std::string> placeholders;
};

// Without the costumes this makes 153 keys: 18 skills with 3 texts each are 54, 12 achievement
// names and 63 titles are 75, the quests add 13 and the intro 11. The remaining 89 of the expected
// 242 are costume names, so a costume added to the rules changes the total.
std::vector<BuiltKey> builtKeys()
{
    const std::set<std::string> none;
    const std::set<std::string> arg1 = {"::arg1::"};
    std::vector<BuiltKey> keys;
    for (const auto& slot : SKIN_SLOTS) {
        // The number of costumes comes from the rules tables, so a costume added there asks for
        // its name here without a change to this loop.
        for (int i = 0; i < static_cast<int>(rules::SkinTables::getSkinInfos(slot).size()); ++i) {
            keys.push_back({rules::SkinTables::nameKey(slot, i), none});
        }
    }
    for (const auto& type : SKILL_TYPES) {
        for (int key = 1; key <= 6; ++key) {
            // For example "SKILL_BUFF_3", from which "SKILL_BUFF_3_NAME" and the two description
            // keys are made.
            const std::string stem = "SKILL_" + type + "_" + std::to_string(key);
            keys.push_back({stem + "_NAME", none});
            // Only buffs have a duration to show in their first line.
            keys.push_back({stem + "_DESCRIPTION_1", type == "BUFF" ? arg1 : none});
            // The second line shows the skill's number or its cool-down; which one is the key's own
            // (checked against the English text), so it is left open here.
            keys.push_back({stem + "_DESCRIPTION_2", {"?"}});
        }
    }
    for (const auto& [type, titles] : ACHIEVEMENT_TYPES) {
        keys.push_back({"ACHIEVEMENT_" + type + "_NAME", arg1});
        // Titles count from 1 and include the last number: GOLD with 9 asks for _TITLE_1_NAME to
        // _TITLE_9_NAME.
        for (int n = 1; n <= titles; ++n) {
            keys.push_back({"ACHIEVEMENT_" + type + "_TITLE_" + std::to_string(n) + "_NAME", none});
        }
    }
    for (const auto& type : QUEST_TYPES) {
        if (!STATUS_QUEST_TYPES.contains(type)) {
            keys.push_back({"QUEST_" + type + "_NAME", none});
        }
        // Outside the condition on purpose: ATT, DEF and HP share a name but still describe their
        // own goal.
        keys.push_back({"QUEST_" + type + "_DESCRIPTION", arg1});
    }
    for (int scene = 1; scene <= 11; ++scene) {
        keys.push_back({"INTRO_TEXT_" + std::to_string(scene), none});
    }
    return keys;
}

// Characters have to be compared as code points, since one Korean or Chinese character takes
// several bytes in UTF-8. A text that does not decode is reported and then treated as empty, so
// the caller can go on.
std::vector<char32_t> codePoints(const std::string& text)
{
    auto decoded = protocol::Utf8::decode(text);
    EXPECT_TRUE(decoded) << "not UTF-8: " << text;
    return decoded.value_or(std::vector<char32_t>{});
}

// Every "::" sequence of a text, each as the placeholder it opens ("::arg1::")
// or, when it opens none, as itself.
std::multiset<std::string> placeholdersOf(const std::string& text)
{
    std::multiset<std::string> found;
    std::size_t at = 0;
    while ((at = text.find("::", at)) != std::string::npos) {
        // Near the end of the text substr() returns fewer than 8 characters, which match neither
        // placeholder, so a cut-off "::arg1" counts as a bare "::".
        const std::string candidate = text.substr(at, 8);
        if (candidate == "::arg1::" || candidate == "::arg2::") {
            found.insert(candidate);
            // Steps over the whole placeholder, closing colons included; otherwise these would be
            // found next and counted as a bare "::". In "::arg1:: :: x" the first find takes 8
            // characters, the second records "::" and moves on by 2.
            at += 8;
        } else {
            found.insert("::");
            at += 2;
        }
    }
    return found;
}

// Drops the counts, because a translation may need to repeat a placeholder that the English text
// uses once.
std::set<std::string> distinct(const std::multiset<std::string>& values) { return {values.begin(), values.end()}; }

// Counts real newline characters: the \n escape of the JSON file has already been turned into one
// by the parser.
long lineBreaks(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

// Syllables, jamo and compatibility jamo.
bool isHangul(char32_t c)
{
    return (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F);
}
// Hiragana, katakana (with its prolonged-sound mark and middle dot) and half-width katakana.
bool isKana(char32_t c)
{
    // The middle dot lies inside the first range, so a Chinese or Korean text that uses the
    // katakana dot between words is taken for kana and fails the script test.
    return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0xFF66 && c <= 0xFF9F);
}
// The main block of ideographs and its first extension. Simplified characters and Japanese forms
// lie in the same ranges, so this test cannot tell them from Traditional ones; notTraditional() is
// there for that. Chinese punctuation is not counted as Han.
bool isHan(char32_t c) { return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF); }

// The predicate gets one code point at a time. An empty text contains nothing, so a required
// script fails on it and a forbidden one passes.
template <typename Predicate>
bool containsAny(const std::string& text, Predicate predicate)
{
    const auto points = codePoints(text);
    return std::any_of(points.begin(), points.end(), predicate);
}

// Simplified characters that Taiwan's character set (Big5) lacks or holds only
// as rare characters of another meaning, and Japanese-only forms (shinjitai)
// that Traditional Chinese writes otherwise. 后 is left out: it is also the
// Traditional "queen".
constexpr std::string_view SIMPLIFIED_ONLY =
    "们这个为说时会对发没关开设连错请选击战胜级经验装备钱宝买卖币务签录码账户门网络线动伤敌髅龙剑复获点图"
    "详细讯启闭轻试败谢条隐权输号长须间数现栏华鹰头铁钢恶帮团猎专独别员汤满莹万贯财强压无坚躯壮贪变类亿闪"
    "还坏残懒瘾护场鸡鱼马鸟书车东乐兰尔双让从众传优伞体儿兴养内册军农冲决况净减凤刚则创删劳势区协单卢卫厅"
    "历厉厌县乡乱亏亚产亲仅价侦侧俩债倾储兑党写冻凉剧劝办励劲勋医却厕厢参叙叠叶叹吓吗听吴呜响哑唤啸喷园围"
    "国圆圣块坛坝坟坠垒垦垫处够夹夺奋奖妆妇妈娱婴孙学宁审宪宫宽宾寝寻导寿将层屉届属岁岂岗岛峡帅师帐带广庆"
    "库应庙庞废张弥弯弹归当彻径忆忧态总恋恳恼悦悬惊惧惨惩惯愤戏执扩扫扬抚抛抢报担拟拢拣拥拦拨择挚挡挣挤挥"
    "捞损捡换掷摄摆摇摊撑斋断旧显晓晕暂术机杀杂来杨枪标栈栋树样桥档梦检楼横樱欢欧歼毁毕气汇汉沟沥沦泪泼泽"
    "浅浆浇浊测济浏浑浓涛涨渐渔温湾湿溃滚滤滥灭灯灵灾灿炉炼烂烟烦烧热爱爷牵犹狭狮猪献环玛画畅疗疯盏盐监盖"
    "盗盘矿砖础确礼祸禅离积称稳穷窃窝竖竞笔笼筛简粮紧纠红约纪纯纱纲纳纵纷纸纹练组织终绑结绕绘给绝统继绩绪"
    "续维绵综绿缓编缘缩罗罚职联肃肠肤肿胀胁胆脉脏脑脚脱脸舰艰艺节苏荣药营萧蓝虑虚虽蚁蛮补见观规视览觉誉计"
    "订认讨训议记讲许论访证评识诉词译诗诚话该语误诸读课谁调谈谋谓谱负贡责贤货质贩贫购贵贷贸费贺贼资赏赔赖"
    "赚赛赞赠赢赵跃践踪轨转轮软载较辅辆辈辉辞边达迁过迈运进远违迟递遗邮邻郑释钉针钟钥铃铜银铺链销锁锅锋锦"
    "键镇镜问闯闲闷闹阅阔队阳阴阵阶际陆陈险随难雾静韩页顶项顺顾顿预领频题颜额风飞饭饮饰饱饿馆驱驶驾骑骗鲁"
    "鲜鸣鸭鸿鹅麦黄齐齿龄龟";
// Holds forms that the list above does not need to repeat. A form that Simplified Chinese and
// Japanese share, such as 国, is already covered there.
constexpr std::string_view JAPANESE_ONLY_FORMS =
    "戦験変鉄剣経売読気団図悪関択闘黒乗払覚検囲転軽済価薬歩猟獣脳弾桜応営帰仮雑児従尽粋専銭繊壊砕継続";

// The set drops characters listed twice, so the lists may overlap. Building it decodes both lists
// again, so callers should keep the result rather than call this inside a loop.
std::set<char32_t> notTraditional()
{
    auto points = codePoints(std::string(SIMPLIFIED_ONLY));
    const auto japanese = codePoints(std::string(JAPANESE_ONLY_FORMS));
    points.insert(points.end(), japanese.begin(), japanese.end());
    return {points.begin(), points.end()};
}

} // namespace

TEST(MessagesData, HoldsExactlyTheLiteralKeysAndEveryKeyTheScreensBuild)
{
    const auto& messages = table();
    std::set<std::string> expected;
    for (const auto& [key, english] : LITERAL_KEYS) {
        // insert() reports whether the key was new, so a key written twice in the literal list
        // fails here by name.
        EXPECT_TRUE(expected.insert(key).second) << key;
    }
    const auto built = builtKeys();
    for (const auto& [key, placeholders] : built) {
        // Catches a built key that is also in the literal list, and equally one that builtKeys()
        // produces twice.
        EXPECT_TRUE(expected.insert(key).second) << key << " is both literal and built";
    }
    // The two totals are fixed by hand, so that keys lost from the expectation and from the file
    // together are still noticed.
    EXPECT_EQ(LITERAL_KEYS.size(), 84u);
    EXPECT_EQ(built.size(), 242u);

    std::set<std::string> actual;
    for (const auto& [key, entry] : messages) {
        actual.insert(key);
    }
    std::vector<std::string> missing;
    std::vector<std::string> unexpected;
    // std::set_difference needs both ranges sorted alike, which the two sets guarantee. The first
    // call finds what the file lacks, the second what it has too much.
    std::set_difference(expected.begin(), expected.end(), actual.begin(), actual.end(), std::back_inserter(missing));
    std::set_difference(actual.begin(), actual.end(), expected.begin(), expected.end(), std::back_inserter(unexpected));
    EXPECT_TRUE(missing.empty()) << "missing, first: " << (missing.empty() ? "" : missing.front());
    EXPECT_TRUE(unexpected.empty()) << "not used by any screen, first: "
                                    << (unexpected.empty() ? "" : unexpected.front());
    // 84 literal keys and 242 built ones with no overlap.
    EXPECT_EQ(messages.size(), 326u);
}

TEST(MessagesData, EveryKeyHasItsFourTextsInOrderInTheFileAndInTheTable)
{
    std::ifstream in(MESSAGES_FILE);
    ASSERT_TRUE(in) << MESSAGES_FILE;
    // ordered_json keeps the order of the file. The plain json type sorts the names of an object
    // and would hide a wrong order of languages.
    const auto raw = nlohmann::ordered_json::parse(in);
    const std::vector<std::string> languages = {"en", "ko", "ja", "zh-TW"};
    for (const auto& [key, texts] : raw.items()) {
        std::vector<std::string> inFile;
        for (const auto& [language, text] : texts.items()) {
            inFile.push_back(language);
        }
        EXPECT_EQ(inFile, languages) << key;
    }
    // The second half looks at the loaded table, after the settings have been filled in, so a text
    // that ends in a token is judged by what the player gets to see.
    for (const auto& [key, entry] : table()) {
        std::vector<std::string> loaded;
        for (const auto& [language, text] : entry) {
            loaded.push_back(language);
            EXPECT_FALSE(text.empty()) << key << " " << language;
            // The expectation above does not stop the test, and front() and back() must not be
            // called on an empty string.
            if (!text.empty()) {
                EXPECT_TRUE(text.front() != ' ' && text.front() != '\n') << key << " " << language;
                EXPECT_TRUE(text.back() != ' ' && text.back() != '\n') << key << " " << language;
            }
        }
        EXPECT_EQ(loaded, languages) << key;
    }
}

TEST(MessagesData, TranslationsKeepThePlaceholdersAndAddNoLineBreaks)
{
    // The placeholders must match exactly; a translation may drop a line break
    // where its language reads better without, but never adds one the layout
    // was not made for.
    for (const auto& [key, entry] : table()) {
        const std::string& english = entry.at("en");
        const auto englishPlaceholders = placeholdersOf(english);
        // Asked of the English text only. A stray "::" in a translation fails the next comparison,
        // because the English set then has no "::" to match it.
        EXPECT_FALSE(englishPlaceholders.contains("::")) << key << ": a \"::\" that is no placeholder";
        for (const auto& [language, text] : entry) {
            EXPECT_EQ(distinct(placeholdersOf(text)), distinct(englishPlaceholders)) << key << " " << language;
            // Less or equal, not equal: with one break in the English text a translation may have
            // one or none.
            EXPECT_LE(lineBreaks(text), lineBreaks(english)) << key << " " << language;
        }
    }
}

TEST(MessagesData, LiteralKeysHaveTheirEnglishTexts)
{
    const auto& messages = table();
    for (const auto& [key, english] : LITERAL_KEYS) {
        // Skips the keys listed without a text and those absent from the table, which the key test
        // already reports.
        if (english && messages.contains(key)) {
            EXPECT_EQ(messages.at(key).at("en"), *english) << key;
        }
    }
    // Composed from the deployment: the address ends the English, Korean and
    // Japanese texts; the Chinese one names its own address inside the sentence.
    const auto& unknownError = messages.at("UNKNOWN_ERROR");
    EXPECT_EQ(unknownError.at("en"), "A tempoarary error has occurred.\nYou can contact us at help@example.test");
    for (const char* language : {"ko", "ja"}) {
        EXPECT_TRUE(unknownError.at(language).ends_with("help@example.test")) << language;
    }
    EXPECT_NE(unknownError.at("zh-TW").find("tw-help@example.test"), std::string::npos);
    EXPECT_FALSE(unknownError.at("zh-TW").ends_with("tw-help@example.test"));

    // Only Korean has terms of its own; the other three share one page. The base is the network
    // address of the deployment.
    const std::map<std::string, std::string> terms = {
        {"en", "https://velune.example.test/R/terms.html"},
        {"ko", "https://velune.example.test/R/terms-kr.html"},
        {"ja", "https://velune.example.test/R/terms.html"},
        {"zh-TW", "https://velune.example.test/R/terms.html"},
    };
    // Unlike the terms, these use the web site's address, and Chinese has its own page besides
    // Korean.
    const std::map<std::string, std::string> privacy = {
        {"en", "https://makers.example.test/R/privacy.html"},
        {"ko", "https://makers.example.test/R/privacy-kr.html"},
        {"ja", "https://makers.example.test/R/privacy.html"},
        {"zh-TW", "https://makers.example.test/R/privacy-zh.html"},
    };
    // One walk serves both maps, so they must hold the same four languages; at() throws for one
    // that privacy lacks.
    for (const auto& [language, url] : terms) {
        EXPECT_EQ(messages.at("TERMS_URL").at(language), url) << language;
        EXPECT_EQ(messages.at("PRIVACY_URL").at(language), privacy.at(language)) << language;
    }
    // The button names each language in that language, so someone who cannot read the current one
    // still finds their own.
    const std::map<std::string, std::string> languageNames = {
        {"en", "English"}, {"ko", "한국어"}, {"ja", "日本語"}, {"zh-TW", "繁體中文"}};
    for (const auto& [language, name] : languageNames) {
        EXPECT_EQ(messages.at("OPTION_LANGUAGE_BUTTON").at(language), name);
    }
}

TEST(MessagesData, BuiltKeysHoldTheirPlaceholders)
{
    const auto& messages = table();
    for (const auto& [key, placeholders] : builtKeys()) {
        if (!messages.contains(key)) {
            continue; // reported by the key test
        }
        // The English text is enough here, since TranslationsKeepThePlaceholdersAndAddNoLineBreaks
        // ties the other three to it.
        const auto found = distinct(placeholdersOf(messages.at(key).at("en")));
        if (placeholders.contains("?")) {
            // A skill's second line may hold arg1, as SKILL_PASSIVE_5 does, or arg2, as
            // SKILL_ACTIVE_1 does. A set of size 1 accepts either and refuses both together or
            // none.
            EXPECT_EQ(found.size(), 1u) << key << ": shows either the number or the cool-down";
        } else {
            EXPECT_EQ(found, placeholders) << key;
        }
        if (key.starts_with("INTRO_TEXT_")) {
            // This goes through the four languages, while the placeholder check above reads
            // English only.
            for (const auto& [language, text] : messages.at(key)) {
                EXPECT_EQ(lineBreaks(text), 0) << key << " " << language << ": narration is one line";
            }
        }
    }
}

TEST(MessagesData, SkinNamesMatchTheCostumeTables)
{
    const auto& messages = table();
    for (const auto& slot : SKIN_SLOTS) {
        const auto infos = rules::SkinTables::getSkinInfos(slot);
        for (int i = 0; i < static_cast<int>(infos.size()); ++i) {
            const auto key = rules::SkinTables::nameKey(slot, i);
            // Stops the whole test, since at() on the next line would throw for a missing key.
            ASSERT_TRUE(messages.contains(key)) << key;
            // The English name is kept twice, in the rules table and in the message file, so
            // renaming a costume means changing both.
            EXPECT_EQ(messages.at(key).at("en"), infos[i].englishName) << key;
        }
    }
}

TEST(MessagesData, SamplesOfTheBuiltFamiliesReadAsTheScreensExpect)
{
    const auto& messages = table();
    // The keys are written out in full and not composed, so a change in how nameKey() or
    // builtKeys() forms them is noticed even if the file follows it. Some cover the numbering,
    // such as the twelfth weapon and the first face.
    const std::vector<std::pair<std::string, std::string>> samples = {
        {"SKIN_NAME_WEAPON_12", "Wooden Bow"},
        {"SKIN_NAME_HEAD_1", "Default Face"},
        {"SKIN_NAME_SHIELD_21", "Wooden Hip Bone"},
        {"SKILL_BUFF_3_NAME", "Sharpened Bones"},
        {"SKILL_ACTIVE_1_DESCRIPTION_2", "Cooldown Time ::arg2:: seconds"},
        {"SKILL_PASSIVE_5_DESCRIPTION_2", "Revives the skeleton ::arg1:: times."},
        {"ACHIEVEMENT_GOLD_NAME", "Obtain more than ::arg1:: golds"},
        {"ACHIEVEMENT_GOLD_TITLE_1_NAME", "Coin collector"},
        {"ACHIEVEMENT_ITEM_COUNT_TITLE_3_NAME", "Wanna be a human"},
        {"ACHIEVEMENT_BUY_CRYSTAL_TITLE_6_NAME", "Wealthy"},
        {"QUEST_ATT_DESCRIPTION", "Raise ::arg1:: attack powers today"},
        {"QUEST_KILL_NAME", "Savior of the Dungeon"},
    };
    for (const auto& [key, english] : samples) {
        ASSERT_TRUE(messages.contains(key)) << key;
        EXPECT_EQ(messages.at(key).at("en"), english) << key;
    }
}

TEST(MessagesData, EachLanguageIsWrittenInItsOwnScript)
{
    // Built once before the loop, as decoding the two lists for each message would be wasteful.
    const auto forbidden = notTraditional();
    for (const auto& [key, entry] : table()) {
        if (URL_KEYS.contains(key)) {
            continue;
        }
        const std::string& english = entry.at("en");
        EXPECT_FALSE(containsAny(english, [](char32_t c) { return isHangul(c) || isKana(c) || isHan(c); })) << key;

        const std::string& korean = entry.at("ko");
        // A Korean text needs at least one Hangul character. Latin letters and digits beside it
        // are fine, and so are Chinese characters, which are not checked here; kana are refused.
        EXPECT_TRUE(containsAny(korean, isHangul)) << key << ": " << korean;
        EXPECT_FALSE(containsAny(korean, isKana)) << key << ": " << korean;

        const std::string& japanese = entry.at("ja");
        // Either script is enough, because a short label may consist of kanji alone, as 日本語 does,
        // or of kana alone.
        EXPECT_TRUE(containsAny(japanese, [](char32_t c) { return isKana(c) || isHan(c); })) << key << ": " << japanese;
        EXPECT_FALSE(containsAny(japanese, isHangul)) << key << ": " << japanese;

        const std::string& chinese = entry.at("zh-TW");
        // Han characters alone would let Japanese kanji or Simplified text through, so kana and
        // Hangul are refused next and the characters are then checked one by one.
        EXPECT_TRUE(containsAny(chinese, isHan)) << key << ": " << chinese;
        EXPECT_FALSE(containsAny(chinese, [](char32_t c) { return isKana(c) || isHangul(c); }))
            << key << ": " << chinese;
        // A loop rather than containsAny(), so that the failure can name the character at fault
        // within the sentence.
        for (const char32_t c : codePoints(chinese)) {
            EXPECT_FALSE(forbidden.contains(c))
                << key << ": not a Traditional character: " << protocol::Utf8::encode(c) << " in " << chinese;
        }
    }
}

TEST(MessagesData, TheTitleAndTheNetworkKeepTheirNamesAndSettingsAreFilled)
{
    for (const auto& [key, entry] : table()) {
        for (const std::string name : {"Marrowick", "Velune"}) {
            // The name is required of the translations only where the English text has it. The
            // search respects case, so the lower-case "velune" in the addresses does not count as
            // the name.
            if (entry.at("en").find(name) == std::string::npos) {
                continue;
            }
            for (const auto& [language, text] : entry) {
                EXPECT_NE(text.find(name), std::string::npos) << key << " " << language << " lost " << name;
            }
        }
        for (const auto& [language, text] : entry) {
            // An opening pair of braces left over would mean that a deployment token had not been
            // replaced.
            EXPECT_EQ(text.find("{{"), std::string::npos) << key << " " << language;
        }
    }
}

TEST(MessagesData, TranslationsUseTheGamesOwnTerms)
{
    // A word of the English texts and the one word each translation uses for it.
    const std::vector<std::pair<std::string, std::map<std::string, std::string>>> terms = {
        {"skeleton", {{"ko", "해골"}, {"ja", "スケルトン"}, {"zh-TW", "骷髏"}}},
        {"mercenar", {{"ko", "용병"}, {"ja", "傭兵"}, {"zh-TW", "傭兵"}}},
        {"crystal", {{"ko", "크리스탈"}, {"ja", "クリスタル"}, {"zh-TW", "水晶"}}},
    };
    // Idioms translated by their sense: a "skeleton crew" is a crew of few; 晶瑩剔透 is "crystal clear".
    const std::set<std::pair<std::string, std::string>> bySense = {
        {"ACHIEVEMENT_MEMBER_COUNT_TITLE_1_NAME", "ko"},
        {"ACHIEVEMENT_MEMBER_COUNT_TITLE_1_NAME", "ja"},
        {"ACHIEVEMENT_MEMBER_COUNT_TITLE_1_NAME", "zh-TW"},
        {"ACHIEVEMENT_BUY_CRYSTAL_TITLE_3_NAME", "zh-TW"},
    };
    const auto& messages = table();
    for (const auto& [key, entry] : messages) {
        // A lower-case copy, because the listed words are lower-case and a text may begin with
        // "Skeleton". The conversion goes through unsigned char, as tolower() is undefined for
        // negative values.
        std::string english = entry.at("en");
        std::transform(english.begin(), english.end(), english.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        for (const auto& [word, translations] : terms) {
            // A search for part of a word: "mercenar" finds both "mercenary" and "mercenaries",
            // and "crystal" also "crystals".
            if (english.find(word) == std::string::npos || URL_KEYS.contains(key)) {
                continue;
            }
            for (const auto& [language, translation] : translations) {
                // The exception holds for one key in one language. The Korean and Japanese texts
                // of ACHIEVEMENT_BUY_CRYSTAL_TITLE_3_NAME are still held to their word for
                // crystal.
                if (!bySense.contains({key, language})) {
                    EXPECT_NE(entry.at(language).find(translation), std::string::npos)
                        << key << " " << language << " names " << word << " otherwise: " << entry.at(language);
                }
            }
        }
        // Enemies, soldiers and mercenaries are people: Japanese counts them with 人, never 体.
        EXPECT_EQ(entry.at("ja").find("::arg1::体"), std::string::npos) << key << ": " << entry.at("ja");
        // Costume names are translated, not left in Latin letters.
        if (key.starts_with("SKIN_NAME_")) {
            for (const char* language : {"ko", "ja", "zh-TW"}) {
                const std::string& name = entry.at(language);
                // Looks at bytes, not characters. In the default "C" locale the bytes of a
                // multi-byte UTF-8 character are not letters, so only plain Latin letters are
                // found.
                EXPECT_TRUE(std::none_of(name.begin(), name.end(), [](unsigned char c) { return std::isalpha(c); }))
                    << key << " " << language << ": " << name;
            }
        }
    }
    // The revival skill is named as the button that revives.
    for (const char* language : {"ko", "ja", "zh-TW"}) {
        // Passive number 5 is the one that revives, so its name and the button's text have to be
        // changed together.
        EXPECT_EQ(messages.at("SKILL_PASSIVE_5_NAME").at(language), messages.at("REVIVAL").at(language)) << language;
    }
}

TEST(MessagesData, EachFamilyOfKeysReadsAlikeInEveryLanguage)
{
    const auto& messages = table();
    for (const auto& type : QUEST_TYPES) {
        const auto& entry = messages.at("QUEST_" + type + "_DESCRIPTION");
        // A daily quest is done within the day.
        if (entry.at("en").ends_with(" today")) {
            EXPECT_TRUE(entry.at("ja").starts_with("今日中に")) << type << ": " << entry.at("ja");
        }
    }
    // Buffs only, since they are the skills whose first line has a duration. The six keys are the
    // ones builtKeys() goes through.
    for (int key = 1; key <= 6; ++key) {
        // A buff's first line says what it does, then how long it lasts.
        const std::string chinese = messages.at("SKILL_BUFF_" + std::to_string(key) + "_DESCRIPTION_1").at("zh-TW");
        // The comma and the full stop are the full-width Chinese ones and belong to the match, as
        // do the spaces around the placeholder.
        EXPECT_TRUE(chinese.ends_with("，持續 ::arg1:: 秒。")) << key << ": " << chinese;
    }
}
