#pragma once

#include <string>
#include <utility>
#include <vector>

#include "server/core/ServerSettings.hpp"
#include "server/core/ValidationError.hpp"

namespace server {

// What a person sends to open an account.
struct JoinRequest {
    std::string username;
    std::string password;
    std::string email;
    std::string nickname;
    std::string language;
    std::string isAgreedTerms;   // "true" when agreed
    std::string isAgreedPrivacy; // "true" when agreed
};

// The checks of a join that need no database: emptiness, sizes, formats and
// refused IDs. Whether an ID exists is the store's to say.
class JoinValidator {
public:
    explicit JoinValidator(const ServerSettings& settings) : settings_(settings) {}

    // Field name and error, in the order username, password, email, nickname,
    // isAgreedTerms, isAgreedPrivacy; empty when all pass.
    std::vector<std::pair<std::string, ValidationError>> validate(const JoinRequest& request) const;
    static bool checkIsEmailFormat(const std::string& email);

private:
    const ServerSettings& settings_;
};

} // namespace server
