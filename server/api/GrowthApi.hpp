#pragma once

namespace server {

class GameCall;

// The growth of the skeleton itself; each answers the skeleton record, or
// JSON null when refused. Every call carries "skeletonId" and "secureKey".
class GrowthApi {
public:
    // "type": "attackLevel", "defenceLevel" or "hpLevel".
    static void statusLevelUp(GameCall& call);
    static void skeletonLevelUp(GameCall& call);
    // "name", as typed.
    static void changeName(GameCall& call);
    // "type" ("Active", "Buff" or "Passive") and "key" (1 to 6).
    static void skillLevelUp(GameCall& call);
};

} // namespace server
