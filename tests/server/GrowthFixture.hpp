/*
 * Gives tests a running server and ready-made players whose stored state they can change and
 * compare. A test seeds a Player, sends operations with its credentials through call(), turns the
 * answer into a record with parsed(), and holds it against stored() or an earlier snapshot().
 * hire() sets up mercenaries in the store without going through an operation. For races,
 * callAtOnce() sends a prepared batch from parallel threads and counts the calls that succeeded.
 */
#pragma once

#include <atomic>
#include <functional>
#include <latch>
#include <thread>
#include <utility>
#include <vector>

#include "ServerFixture.hpp"

#include "protocol/RequestEnvelope.hpp"
#include "rules/MemberRecord.hpp"
#include "rules/SkeletonRecord.hpp"
#include "server/core/SkeletonDefaults.hpp"

namespace servertest {

// A server with skeletons stored as a test needs them, and the means to see
// that a refused change left every stored figure as it was.
class GrowthFixture : public ServerFixture {
protected:
    struct Player {
        std::int64_t id = 0;
        std::string secureKey;
    };

    // A skeleton stored with the record as configure leaves it, owning the starting costume.
    Player seed(const std::function<void(rules::SkeletonRecord&)>& configure = {})
    {
        server::SkeletonRow row = server::SkeletonDefaults::newSkeleton(settings_);
        row.record.name = "Grower";
        row.record.language = "en";
        // The letter moves on with each skeleton, from 'a' to 'f' and then back to 'a', so up to
        // six skeletons in one test have different keys unless configure sets them.
        row.record.secureKey = std::string(64, static_cast<char>('a' + seeded_++ % 6));
        // Calling an empty std::function throws, so the default argument has to be caught here.
        if (configure) {
            configure(row.record);
        }
        // Taken after configure, which may have replaced the key.
        Player player{0, row.secureKey()};
        app_->store().write([&](server::StoreSession& session) {
            player.id = session.skeletons().insert(row);
            for (const auto& item : server::SkeletonDefaults::startingSkinItems()) {
                session.skeletons().insertSkinItem(player.id, item);
            }
        });
        return player;
    }

    static protocol::FormFields fieldsOf(const Player& player, const protocol::FormFields& extra = {})
    {
        protocol::FormFields fields = {{"skeletonId", std::to_string(player.id)}, {"secureKey", player.secureKey}};
        for (const auto& [name, value] : extra.fields()) {
            fields.set(name, value);
        }
        return fields;
    }

    nlohmann::json call(const std::string& path, const Player& player, const protocol::FormFields& extra = {}) const
    {
        return callGame(path, fieldsOf(player, extra));
    }

    // An answer read as the game reads the record it expects; a failure names the fault.
    template <typename Record>
    static Record parsed(const nlohmann::json& answer)
    {
        std::string fault;
        const auto record = Record::parseStrict(answer, fault);
        // An EXPECT, since ASSERT works only in functions returning void. After a failure the test
        // goes on with a default record, so later mismatches may only follow from this one.
        EXPECT_TRUE(record) << fault << ": " << answer.dump();
        return record.value_or(Record{});
    }

    rules::SkeletonRecord stored(const Player& player)
    {
        rules::SkeletonRecord record;
        app_->store().read(
            [&](server::StoreSession& session) { record = session.skeletons().find(player.id)->record; });
        return record;
    }

    std::vector<rules::MemberRecord> members(const Player& player)
    {
        std::vector<rules::MemberRecord> list;
        app_->store().read([&](server::StoreSession& session) { list = session.skeletons().members(player.id); });
        return list;
    }

    // Everything stored of a skeleton: its record, items and mercenaries.
    nlohmann::json snapshot(const Player& player)
    {
        nlohmann::json all;
        app_->store().read([&](server::StoreSession& session) {
            // The player must be stored, because the result of find is dereferenced unchecked.
            all["record"] = session.skeletons().find(player.id)->record.toJson();
            all["items"] = rules::SkinItemRecord::listToJson(session.skeletons().skinItems(player.id));
            all["members"] = rules::MemberRecord::listToJson(session.skeletons().members(player.id));
        });
        return all;
    }

    // A mercenary hired into the store directly; its id.
    std::int64_t hire(const Player& player, rules::MemberRecord member)
    {
        std::int64_t id = 0;
        app_->store().write([&](server::StoreSession& session) {
            // value() throws when the hire is refused, so the player needs a free slot beforehand.
            id = session.growth().hireMember(player.id, member, clock_.nowMs()).value();
        });
        return id;
    }

    // One prepared call: the path without a query, which callAtOnce() appends, and the fields
    // complete with credentials.
    struct Request {
        std::string path;
        protocol::FormFields fields;
    };
    // Sends every request at once, spread over the given game ports; the number answered with a JSON object.
    int callAtOnce(const std::vector<Request>& requests, const std::vector<int>& ports)
    {
        // One count for each request and so for each thread; all of them wait here until the last
        // has connected its turn to the start.
        std::latch start(static_cast<std::ptrdiff_t>(requests.size()));
        std::atomic<int> done = 0;
        std::atomic<int> failed = 0;
        std::vector<std::thread> callers;
        for (std::size_t i = 0; i < requests.size(); ++i) {
            // Sealed ahead of the start so that the threads have only the sending left to do; the
            // index makes the last argument different for each request.
            const std::string body = protocol::RequestEnvelope::seal(settings_.cipherKey, requests[i].fields,
                                                                     "AT-ONCE-" + std::to_string(i));
            const std::string path = requests[i].path;
            // Neighbouring requests go to different ports when there are several, so the order of
            // the list decides which server gets what. The list must not be empty.
            const int port = ports[i % ports.size()];
            // Copies of what ends with this loop pass; the latch and counters outlive the threads,
            // which are joined below.
            callers.emplace_back([&, body, path, port] {
                httplib::Client cli("127.0.0.1", port);
                cli.set_read_timeout(30, 0);
                start.arrive_and_wait();
                const auto res = cli.Post(path + "?1700000000000", body, "application/x-www-form-urlencoded");
                if (!res || res->status != 200) {
                    ++failed;
                    return;
                }
                const auto answer = nlohmann::json::parse(res->body, nullptr, false);
                if (answer.is_object()) {
                    // A null is a proper refusal and is counted nowhere. Anything else that is not
                    // an object, unparsable text included, counts as failed.
                    ++done;
                } else if (!answer.is_null()) {
                    ++failed;
                }
            });
        }
        for (auto& caller : callers) {
            caller.join();
        }
        EXPECT_EQ(failed.load(), 0) << "every call is answered null or a record";
        return done.load();
    }

private:
    // Skeletons seeded so far, which picks the next key letter. It starts at 0 in each test, since
    // each test gets its own fixture object.
    int seeded_ = 0;
};

} // namespace servertest
