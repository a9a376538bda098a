#include <set>

#include "ServerFixture.hpp"

namespace servertest {
namespace {

class StaticStorageTest : public ServerFixture {};

TEST_F(StaticStorageTest, ServesTheVersionAndANameListInFourLanguages)
{
    auto version = client("static").Get("/version");
    ASSERT_TRUE(version);
    EXPECT_EQ(version->status, 200);
    EXPECT_EQ(std::stoi(version->body), 16);

    auto names = client("static").Get("/skeleton-names.json");
    ASSERT_TRUE(names);
    const auto list = nlohmann::json::parse(names->body);
    ASSERT_TRUE(list.is_array());
    EXPECT_GE(list.size(), 200u);
    std::map<std::string, int> perLanguage;
    std::set<std::string> seen;
    for (const auto& entry : list) {
        ASSERT_TRUE(entry["name"].is_string() && entry["language"].is_string()) << entry.dump();
        EXPECT_FALSE(entry["name"].get<std::string>().empty());
        EXPECT_TRUE(seen.insert(entry["name"]).second) << entry.dump();
        ++perLanguage[entry["language"]];
    }
    EXPECT_EQ(perLanguage.size(), 4u);
    for (const char* language : {"en", "ko", "ja", "zh-TW"}) {
        EXPECT_GE(perLanguage[language], 40) << language;
    }
    EXPECT_EQ(client("static").Get("/other")->status, 404);
}

TEST_F(StaticStorageTest, EveryRoleAnswersItsHealth)
{
    for (const char* role : {"game", "account", "static"}) {
        auto res = client(role).Get("/health");
        ASSERT_TRUE(res);
        EXPECT_EQ(nlohmann::json::parse(res->body), nlohmann::json({{"status", "ok"}, {"role", role}}));
    }
}

} // namespace
} // namespace servertest
