#include <set>

#include "ServerFixture.hpp"

#include "rules/LocalDeployment.hpp"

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

TEST_F(StaticStorageTest, EveryAddressOfTheLocalDeploymentLeadsToAPage)
{
    using rules::LocalDeployment;
    const std::string site(LocalDeployment::WEB_SITE_URL);
    const std::string network(LocalDeployment::VELUNE_NETWORK_URL);
    const std::string app(LocalDeployment::VELUNE_APP_ID);
    const std::vector<std::string> addresses = {
        std::string(LocalDeployment::VERSION_URL),
        std::string(LocalDeployment::SKELETON_NAMES_URL),
        std::string(LocalDeployment::ANDROID_URL),
        std::string(LocalDeployment::IOS_URL),
        site + "/R/privacy.html",
        site + "/R/privacy-kr.html",
        site + "/R/privacy-zh.html",
        network + "/R/terms.html",
        network + "/R/terms-kr.html",
        network + "/findpassword",
        network + "/app/" + app + "/news",
        network + "/app/" + app + "/community",
    };
    const std::map<int, std::string> roleOfPort = {{LocalDeployment::GAME_SERVER_PORT, "game"},
                                                   {LocalDeployment::ACCOUNT_NETWORK_PORT, "account"},
                                                   {LocalDeployment::STATIC_STORAGE_PORT, "static"}};
    for (const std::string& address : addresses) {
        // http://HOST:PORT/PATH, served here by the role that listens on PORT in the local deployment.
        const std::string prefix = "http://" + std::string(LocalDeployment::HOST) + ":";
        ASSERT_TRUE(address.starts_with(prefix)) << address;
        const std::size_t slash = address.find('/', prefix.size());
        const int port = std::stoi(address.substr(prefix.size(), slash - prefix.size()));
        ASSERT_TRUE(roleOfPort.contains(port)) << address;
        auto res = client(roleOfPort.at(port)).Get(address.substr(slash));
        ASSERT_TRUE(res) << address;
        EXPECT_EQ(res->status, 200) << address;
        EXPECT_FALSE(res->body.empty()) << address;
        EXPECT_EQ(res->body.find("not available"), std::string::npos) << address; // a page of its own, not a stand-in
    }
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
