/*
 * These tests post game forms through the fixture and check each outcome both in the answer and in
 * the store. Skeletons are first written straight into the store, past the paid creation, so a
 * test can choose any balance and number of linked skeletons. A creation is then posted in a
 * payer's name, the balance is read back from the store, and the account list shows what the user
 * now holds. Together they pin the rising price, the refusal when crystal is short, and the
 * credentials the list demands.
 */
#include <set>

#include "ServerFixture.hpp"

#include "protocol/FormEncoding.hpp"

#include "rules/SkeletonRecord.hpp"
#include "server/core/SkeletonDefaults.hpp"

namespace servertest {
namespace {

using nlohmann::json;

class SubAccountTest : public ServerFixture {
protected:
    // A skeleton linked to the user, holding crystal.
    server::SkeletonRow link(const std::string& userId, std::int64_t crystal, const std::string& name = "Linked")
    {
        server::SkeletonRow row = server::SkeletonDefaults::newSkeleton(settings_);
        row.record.name = name;
        row.record.language = "en";
        // The key is one letter repeated 64 times and moves on with each call: 'a' for the first
        // skeleton of a test, 'b' for the next. The wrong keys used below repeat 'q' and 'z', so
        // they stay wrong only while a test links fewer than 17 or 26 skeletons.
        row.record.secureKey = std::string(64, static_cast<char>('a' + linkedSoFar_++));
        row.record.veluneUserId = userId;
        row.record.crystal = crystal;
        // The id exists only after the insert, and caller and crystalOf both need it. The returned
        // row is a snapshot: its crystal does not follow later charges, which is why crystalOf
        // reads the store again.
        app_->store().write([&](server::StoreSession& session) { row.record.id = session.skeletons().insert(row); });
        return row;
    }

    static protocol::FormFields caller(const server::SkeletonRow& row, const std::string& userId)
    {
        return {
            {"veluneUserId", userId}, {"skeletonId", std::to_string(row.record.id)}, {"secureKey", row.secureKey()}};
    }

    json loadAccounts(const protocol::FormFields& fields) const
    {
        const auto res = postForm("game", "/loadAllAccounts", fields);
        EXPECT_TRUE(res);
        // Parsing runs without exceptions, so a malformed body gives a discarded value instead of
        // ending the test with a throw. A failed request gives null, the same as a refusal, but
        // the expectation above has already failed the test by then.
        return res ? json::parse(res->body, nullptr, false) : json();
    }

    // The id and key sent are the payer's, while the name is that of the skeleton to be made.
    json createFor(const server::SkeletonRow& payer, const std::string& userId, const std::string& name) const
    {
        protocol::FormFields fields = caller(payer, userId);
        fields.set("name", name);
        fields.set("pushKey", "null");
        fields.set("osName", "Linux");
        fields.set("language", "en");
        return callGame("/createSkeleton", fields);
    }

    std::int64_t crystalOf(const server::SkeletonRow& row) const
    {
        // Stays -1 when the row is gone, which keeps a missing skeleton apart from one with an
        // empty balance.
        std::int64_t crystal = -1;
        app_->store().read([&](server::StoreSession& session) {
            if (const auto found = session.skeletons().find(row.record.id)) {
                crystal = found->record.crystal;
            }
        });
        return crystal;
    }

private:
    int linkedSoFar_ = 0;
};

TEST_F(SubAccountTest, FurtherSkeletonsArePaidAtCreationAndListedInIdOrder)
{
    const server::SkeletonRow payer = link("41", 1000);
    const json first = loadAccounts(caller(payer, "41"));
    ASSERT_TRUE(first.is_array()) << first.dump();
    ASSERT_EQ(first.size(), 1u);
    std::set<std::string> fields;
    for (const auto& [field, value] : first[0].items()) {
        fields.insert(field);
    }
    const std::set<std::string> cardFields(rules::SkeletonRecord::ACCOUNT_CARD_FIELDS.begin(),
                                           rules::SkeletonRecord::ACCOUNT_CARD_FIELDS.end());
    // Comparing whole sets catches a surplus field as well as a missing one, whatever their order.
    EXPECT_EQ(fields, cardFields);
    EXPECT_EQ(first[0]["secureKey"], payer.secureKey());

    // The client never calls /buySubAccount here: the creation has charged already.
    const json second = createFor(payer, "41", "Second Bone");
    ASSERT_TRUE(second.contains("savedData")) << second.dump();
    // The second skeleton costs 100 (1000 to 900) and the third 400 (900 to 500).
    EXPECT_EQ(crystalOf(payer), 900);
    const json third = createFor(payer, "41", "Third Bone");
    ASSERT_TRUE(third.contains("savedData")) << third.dump();
    EXPECT_EQ(crystalOf(payer), 500);

    const json cards = loadAccounts(caller(payer, "41"));
    ASSERT_EQ(cards.size(), 3u) << cards.dump();
    EXPECT_EQ(cards[0]["id"], payer.record.id);
    EXPECT_EQ(cards[1]["id"], second["savedData"]["id"]);
    EXPECT_EQ(cards[2]["id"], third["savedData"]["id"]);
    EXPECT_EQ(cards[2]["secureKey"], third["savedData"]["secureKey"]);
    std::string fault;
    // The answer must also pass the rules' own card parser, whose complaint is printed if it does
    // not.
    EXPECT_TRUE(rules::SkeletonRecord::parseAccountCards(cards, fault)) << fault;

    // The payment call answers the payer's record and charges nothing, whatever price it claims.
    protocol::FormFields pay = {
        {"skeletonId", std::to_string(payer.record.id)}, {"secureKey", payer.secureKey()}, {"crystal", "-5000"}};
    const json paid = callGame("/buySubAccount", pay);
    EXPECT_EQ(paid["id"], payer.record.id) << paid.dump();
    // A claimed price of -5000 must move the balance neither way, in the answer or in the store.
    EXPECT_EQ(paid["crystal"], 500);
    EXPECT_EQ(crystalOf(payer), 500);
    pay.set("secureKey", std::string(64, 'z'));
    EXPECT_TRUE(callGame("/buySubAccount", pay).is_null());
}

TEST_F(SubAccountTest, APayerShortOfThePriceGetsNothingCreated)
{
    struct Case {
        int alreadyLinked;
        std::int64_t crystal;
        bool isCreated;
    };
    // Each price is tried one crystal short and then exact: 100 with one skeleton linked, 400 with
    // two. The last row shows only that an empty balance is refused with three linked; it does not
    // pin a price.
    const Case cases[] = {{1, 99, false}, {1, 100, true}, {2, 399, false}, {2, 400, true}, {3, 0, false}};
    int user = 100;
    for (const Case& c : cases) {
        // Every case gets a user of its own, 101 to 105, so skeletons from earlier cases cannot
        // raise its price.
        const std::string userId = std::to_string(++user);
        const server::SkeletonRow payer = link(userId, c.crystal);
        // Counts from 1 because the payer is already the first linked skeleton. The others hold no
        // crystal, so only the payer's balance can cover the price.
        for (int i = 1; i < c.alreadyLinked; ++i) {
            link(userId, 0, "Other");
        }
        const json answer = createFor(payer, userId, "Paid Bone");
        EXPECT_EQ(answer.contains("savedData"), c.isCreated) << userId << " " << answer.dump();
        if (!c.isCreated) {
            EXPECT_TRUE(answer.is_null()) << answer.dump();
        }
        // The paid cases start with exactly the price and so end at 0; a refusal must leave the
        // balance whole.
        EXPECT_EQ(crystalOf(payer), c.isCreated ? 0 : c.crystal) << userId;
        EXPECT_EQ(loadAccounts(caller(payer, userId)).size(), c.alreadyLinked + (c.isCreated ? 1u : 0u)) << userId;
    }
}

TEST_F(SubAccountTest, AccountCardsAreOnlyForASkeletonLinkedToThatUser)
{
    const server::SkeletonRow linked = link("77", 0);
    const server::SkeletonRow elsewhere = link("78", 0);
    const json unlinked = createSkeleton("Loner")["savedData"];
    const std::string unlinkedId = std::to_string(unlinked["id"].get<int>());
    const std::string linkedId = std::to_string(linked.record.id);
    // In order: a skeleton linked to no user, one linked to another user, a wrong key, no key, no
    // user, and a right key under another user's id.
    const std::vector<protocol::FormFields> refused = {
        {{"veluneUserId", "77"}, {"skeletonId", unlinkedId}, {"secureKey", unlinked["secureKey"]}},
        caller(elsewhere, "77"),
        {{"veluneUserId", "77"}, {"skeletonId", linkedId}, {"secureKey", std::string(64, 'q')}},
        {{"veluneUserId", "77"}, {"skeletonId", linkedId}},
        {{"skeletonId", linkedId}, {"secureKey", linked.secureKey()}},
        {{"veluneUserId", "78"}, {"skeletonId", linkedId}, {"secureKey", linked.secureKey()}},
    };
    for (const auto& fields : refused) {
        EXPECT_TRUE(loadAccounts(fields).is_null()) << protocol::FormEncoding::encode(fields);
    }
    // The same skeleton with matching fields gets its one card, so the refusals above come from
    // the fields and not from a call that always answers null.
    EXPECT_EQ(loadAccounts(caller(linked, "77")).size(), 1u);
}

} // namespace
} // namespace servertest
