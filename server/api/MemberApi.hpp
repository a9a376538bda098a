#pragma once

#include <cstddef>

namespace server {

class GameCall;

// The mercenaries' operations; JSON null when refused. Every call carries
// "skeletonId" and "secureKey"; a mercenary is named by "memberId".
class MemberApi {
public:
    // Answers the levelled member record.
    static void memberLevelUp(GameCall& call);
    // Answers the skeleton record.
    static void removeMember(GameCall& call);
    // Answers the skeleton record.
    static void buyMemberSlot(GameCall& call);
    // "memberDataJson": the offer as JSON text. Answers the hired member record with its id.
    static void buyMember(GameCall& call);
    // Answers the skeleton record.
    static void refreshMemberList(GameCall& call);

    // The largest offer text read; an offer's record is a few hundred bytes.
    static constexpr std::size_t MAX_OFFER_BYTES = 2048;
};

} // namespace server
