#include "ServerFixture.hpp"

namespace servertest {
namespace {

// A refusal is JSON null; a fault of the server's own is never one, so that a
// client cannot take it for "no such skeleton" and give up a player's skeleton.
TEST_F(ServerFixture, AnInternalFaultAnswers500WithAnEmptyBodyNeverNull)
{
    const nlohmann::json created = createSkeleton("Bonesy");
    const nlohmann::json record = created.at("savedData");
    protocol::FormFields fields;
    fields.add("id", std::to_string(record.at("id").get<std::int64_t>()));
    fields.add("secureKey", record.at("secureKey").get<std::string>());
    ASSERT_TRUE(callGame("/getSkeletonData", fields).at("skeletonData").is_object());

    ASSERT_EQ(
        database_.execute(database_.checkIsPostgresql() ? "DROP TABLE skin_items CASCADE" : "DROP TABLE skin_items"),
        "");
    const auto fault = postEnveloped("/getSkeletonData", fields);
    ASSERT_TRUE(fault) << httplib::to_string(fault.error());
    EXPECT_EQ(fault->status, 500);
    EXPECT_EQ(fault->body, "");
    EXPECT_FALSE(logLinesWith("http.internalError").empty());

    // A caller the server does not know is still refused with null.
    fields.set("secureKey", "wrong");
    const auto refusal = postEnveloped("/getSkeletonData", fields);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->body, "null");
}

} // namespace
} // namespace servertest
