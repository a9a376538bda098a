#pragma once

#include <string>

namespace server {

// An owned costume item: part ("head", "body", "weapon", "shield"), 0-based skin index, level from 1.
struct SkinItemRecord {
    std::string type;
    int key = 0;
    int level = 1;
    bool operator==(const SkinItemRecord&) const = default;
};

} // namespace server
