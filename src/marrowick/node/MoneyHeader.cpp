/*
 * Finds the gold and crystal text fields of a money header and writes an amount to the player's
 * record and the field together. Callers keep the field a finder returned and pass it to the
 * matching write function, which copes with a missing record or field.
 */
#include "marrowick/node/MoneyHeader.hpp"

#include "Marrowick.hpp"

#include "corvaneengine/Log.hpp"
#include "corvaneengine/Symbol.hpp"
#include "corvaneengine/Text.hpp"

#include <string>

namespace MoneyHeader {

std::shared_ptr<corvaneengine::Text> findAmount(const std::shared_ptr<corvaneengine::Symbol>& money, const char* label,
                                                const char* field, const char* component)
{
    const auto holder = money ? money->find(label) : nullptr;
    if (!holder) {
        corvaneengine::log::error(component, std::string("the money header lacks \"McMenuMoney/") + label + "\"");
        return nullptr;
    }
    // A missing holder is logged above; for the field inside it, findText's result is passed on as
    // it is.
    return holder->findText(field);
}

std::shared_ptr<corvaneengine::Text> findGold(const std::shared_ptr<corvaneengine::Symbol>& money,
                                              const char* component)
{
    return findAmount(money, "LabelMenuGold", "Gold", component);
}

std::shared_ptr<corvaneengine::Text> findCrystal(const std::shared_ptr<corvaneengine::Symbol>& money,
                                                 const char* component)
{
    return findAmount(money, "LabelMenuCrystal", "Crystal", component);
}

void writeGold(std::int64_t gold, corvaneengine::Text* text)
{
    // The amount is the new total, not a change: with 500 in the record, writing 300 leaves 300.
    if (auto& record = Marrowick::playerSkeletonData) {
        record->gold = gold;
    }
    if (text) {
        text->setContent(std::to_string(gold));
    }
}

void writeCrystal(std::int64_t crystal, corvaneengine::Text* text)
{
    if (auto& record = Marrowick::playerSkeletonData) {
        record->crystal = crystal;
    }
    if (text) {
        text->setContent(std::to_string(crystal));
    }
}

} // namespace MoneyHeader
