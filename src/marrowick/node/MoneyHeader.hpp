#pragma once

#include <cstdint>
#include <memory>

namespace corvaneengine {
class Symbol;
class Text;
} // namespace corvaneengine

// The gold and crystal amounts of a "McMenuMoney" header (the growth panels'
// frame and the sub-account page): an amount is written into the signed-in
// record and shown in one go, so the two always agree.
namespace MoneyHeader {

// The field of one amount: money's label holder, then its text field; null (logged under
// component) when the art lacks it.
std::shared_ptr<corvaneengine::Text> findAmount(const std::shared_ptr<corvaneengine::Symbol>& money, const char* label,
                                                const char* field, const char* component);
std::shared_ptr<corvaneengine::Text> findGold(const std::shared_ptr<corvaneengine::Symbol>& money,
                                              const char* component);
std::shared_ptr<corvaneengine::Text> findCrystal(const std::shared_ptr<corvaneengine::Symbol>& money,
                                                 const char* component);

// Into playerSkeletonData, and into text when there is one.
void writeGold(std::int64_t gold, corvaneengine::Text* text);
void writeCrystal(std::int64_t crystal, corvaneengine::Text* text);

} // namespace MoneyHeader
