#pragma once

namespace server {

class GameCall;

// The costumes' operations; JSON null when refused. Every call carries
// "skeletonId" and "secureKey"; an item is named by "type" (the part) and
// "key" (its index in the part's table).
class CostumeApi {
public:
    // With the claimed prices "gold" and "crystal" ("null" for the currency
    // the item is not priced in). Answers the new item record.
    static void buyItem(GameCall& call);
    // With the claimed "goldPerLevel". Answers {"level": the new level}.
    static void itemLevelUp(GameCall& call);
    // "headItemKey", "bodyItemKey", "weaponItemKey", "shieldItemKey". Answers the skeleton record.
    static void saveSkin(GameCall& call);
};

} // namespace server
