/*
 * Checks a join request field by field and gathers the errors instead of stopping at the first. A
 * text field goes through checkSized, and its format is looked at only when the size passes, so a
 * field reports at most one error. The limits and the refused usernames come from the settings,
 * which are held by reference and must outlive the validator.
 */
#include "server/core/JoinValidator.hpp"

#include "server/core/TextRules.hpp"

namespace server {

namespace {

// The ranges are spelled out, so the locale plays no part, and the bytes of a multi-byte UTF-8
// character fall outside them all.
bool isUsernameCharacter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

// notEmpty, then size; null when both pass.
std::optional<ValidationError> checkSized(const std::string& value, int min, int max)
{
    // Emptiness is told apart from a wrong size, so an empty value answers notEmpty even where min
    // is 0.
    if (value.empty()) {
        return ValidationError{"notEmpty", min, max};
    }
    const int length = TextRules::length(value);
    // Both limits are inclusive: with 4 and 20, lengths 4 and 20 pass while 3 and 21 answer size.
    if (length < min || length > max) {
        return ValidationError{"size", min, max};
    }
    return std::nullopt;
}

} // namespace

bool JoinValidator::checkIsEmailFormat(const std::string& email)
{
    const std::size_t at = email.find('@');
    if (at == std::string::npos || at == 0 || email.find('@', at + 1) != std::string::npos) {
        return false;
    }
    for (char c : email) {
        const auto u = static_cast<unsigned char>(c);
        // Leaves printable ASCII without the space and the listed delimiters. The cast makes bytes
        // from 0x80 up compare as 128 to 255 even where char is signed.
        if (u <= 0x20 || u >= 0x7F || c == '<' || c == '>' || c == '"' || c == '\\' || c == ',' || c == ';') {
            return false;
        }
    }
    const std::string domain = email.substr(at + 1);
    const std::size_t dot = domain.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == domain.size() || domain.find("..") != std::string::npos ||
        domain.front() == '-' || domain.front() == '.') {
        return false;
    }
    return true;
}

std::vector<std::pair<std::string, ValidationError>> JoinValidator::validate(const JoinRequest& r) const
{
    const auto& s = settings_;
    std::vector<std::pair<std::string, ValidationError>> errors;

    if (auto error = checkSized(r.username, s.usernameMinLength, s.usernameMaxLength)) {
        errors.emplace_back("username", *error);
    } else {
        bool isFormat = true;
        for (char c : r.username) {
            isFormat = isFormat && isUsernameCharacter(c);
        }
        if (!isFormat) {
            errors.emplace_back("username", ValidationError{"username", s.usernameMinLength, s.usernameMaxLength});
        } else if (TextRules::checkIsRefused(r.username, s.refusedUsernames)) {
            errors.emplace_back("username", ValidationError{"notAllowed", s.usernameMinLength, s.usernameMaxLength});
        }
    }
    if (auto error = checkSized(r.password, s.passwordMinLength, s.passwordMaxLength)) {
        errors.emplace_back("password", *error);
    }
    if (auto error = checkSized(r.email, s.emailMinLength, s.emailMaxLength)) {
        errors.emplace_back("email", *error);
    } else if (!checkIsEmailFormat(r.email)) {
        errors.emplace_back("email", ValidationError{"email", s.emailMinLength, s.emailMaxLength});
    }
    // Trimmed before it is measured, so a nickname of blanks alone answers notEmpty. The request
    // itself stays as it was sent.
    const std::string nickname = TextRules::trim(r.nickname);
    if (auto error = checkSized(nickname, s.nicknameMinLength, s.nicknameMaxLength)) {
        errors.emplace_back("nickname", *error);
    } else if (!TextRules::checkIsPrintable(nickname)) {
        errors.emplace_back("nickname", ValidationError{"printable", s.nicknameMinLength, s.nicknameMaxLength});
    }
    // Only the exact text "true" agrees; "True", "1" and an empty value do not. There is no size
    // to report, so both limits are null.
    if (r.isAgreedTerms != "true") {
        errors.emplace_back("isAgreedTerms", ValidationError{"equal", std::nullopt, std::nullopt});
    }
    if (r.isAgreedPrivacy != "true") {
        errors.emplace_back("isAgreedPrivacy", ValidationError{"equal", std::nullopt, std::nullopt});
    }
    return errors;
}

} // namespace server
