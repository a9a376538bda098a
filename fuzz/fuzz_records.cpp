// The JSON records the servers read from clients and the game reads from
// servers, strict and lenient.
#include "rules/LoadBundle.hpp"
#include "rules/MemberRecord.hpp"
#include "rules/NameEntry.hpp"
#include "rules/SkeletonRecord.hpp"
#include "rules/SkillLevels.hpp"
#include "rules/SkinItemRecord.hpp"
#include "rules/SkinSelection.hpp"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

template <typename Record>
void readBoth(const nlohmann::json& value)
{
    std::string error;
    if (auto strict = Record::parseStrict(value, error)) {
        // What the strict reader takes, the lenient one reads alike.
        if (!(Record::fromJson(value) == *strict)) {
            __builtin_trap();
        }
    }
    Record::fromJson(value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    nlohmann::json value = nlohmann::json::parse(data, data + size, nullptr, false);
    if (value.is_discarded()) {
        return 0;
    }
    readBoth<rules::SkeletonRecord>(value);
    readBoth<rules::LoadBundle>(value);
    readBoth<rules::MemberRecord>(value);
    readBoth<rules::NameEntry>(value);
    readBoth<rules::SkillLevels>(value);
    readBoth<rules::SkinItemRecord>(value);
    readBoth<rules::SkinSelection>(value);
    std::string error;
    rules::SkeletonRecord::parseAccountCards(value, error);
    rules::MemberRecord::listFromJson(value);
    rules::NameEntry::listFromJson(value);
    return 0;
}
