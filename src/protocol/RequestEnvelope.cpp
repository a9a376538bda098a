/*
 * Seals form fields into one enciphered form field and opens such a body again. Sealing adds the
 * seed, form-encodes the fields, enciphers the text and percent-escapes the result. Opening undoes
 * these steps in reverse order and tests the outcome of each before the next uses it. The first
 * failed test ends the work with a reason and no fields, so a caller gets either a full set of
 * fields or none. No state is kept between calls.
 */
#include "protocol/RequestEnvelope.hpp"

#include "protocol/FormEncoding.hpp"
#include "protocol/RequestCipher.hpp"
#include "protocol/Utf8.hpp"

namespace protocol {

namespace {

constexpr char HEX_DIGITS[] = "0123456789ABCDEF";

bool isComponentUnreserved(unsigned char c)
{
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
        return true;
    }
    switch (c) {
    case '-':
    case '_':
    case '.':
    case '!':
    case '~':
    case '*':
    case '\'':
    case '(':
    case ')':
        return true;
    default:
        return false;
    }
}

RequestEnvelope::Opened refuse(std::string reason) { return {std::nullopt, std::move(reason)}; }

} // namespace

std::string RequestEnvelope::encodeCipherText(std::string_view cipherText)
{
    std::string out;
    out.reserve(cipherText.size() * 2);
    for (char ch : cipherText) {
        // The cast matters for bytes from 0x80 up: as a signed char they would be negative, and
        // the shift below would give a negative index into HEX_DIGITS.
        const auto c = static_cast<unsigned char>(ch);
        if (isComponentUnreserved(c)) {
            out.push_back(ch);
        } else {
            // The high four bits come first, so byte 0x1F becomes "%1F".
            out.push_back('%');
            out.push_back(HEX_DIGITS[c >> 4]);
            out.push_back(HEX_DIGITS[c & 0x0F]);
        }
    }
    return out;
}

std::string RequestEnvelope::seal(std::string_view key, const FormFields& fields, std::string_view seed)
{
    // Works on a copy, so the seed never shows up in the caller's fields.
    FormFields all = fields;
    all.add(std::string(SEED_FIELD), std::string(seed));
    const std::string plain = FormEncoding::encode(all);
    return std::string(ENVELOPE_FIELD) + "=" + encodeCipherText(RequestCipher::apply(key, plain));
}

RequestEnvelope::Opened RequestEnvelope::open(std::string_view key, std::string_view body)
{
    // Checked first because an empty key would leave the text as it came, and the ASCII test below
    // relies on an ASCII key.
    if (!RequestCipher::isUsableKey(key)) {
        return refuse("no usable cipher key");
    }
    const auto outer = FormEncoding::decode(body);
    if (!outer) {
        return refuse("body is not form encoded");
    }
    // Points into outer, which therefore has to live until the text is deciphered. Staying null
    // through the loop means that no envelope field was found.
    const std::string* cipherText = nullptr;
    for (const auto& [name, value] : outer->fields()) {
        if (name == ENVELOPE_FIELD) {
            if (cipherText != nullptr) {
                return refuse("more than one envelope field");
            }
            cipherText = &value;
        }
    }
    if (cipherText == nullptr) {
        return refuse("no envelope field");
    }
    // Key and form-encoded text are both below 0x80, and so is the XOR of two such values. A
    // higher byte cannot come from seal.
    for (char c : *cipherText) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return refuse("cipher text is not ASCII");
        }
    }
    const std::string plain = RequestCipher::apply(key, *cipherText);
    // Form-encoded text is printable ASCII; anything else means a wrong key or a forged body.
    for (char c : plain) {
        if (c < 0x21 || c > 0x7E) {
            return refuse("cipher text does not decipher with this key");
        }
    }
    auto fields = FormEncoding::decode(plain);
    if (!fields) {
        return refuse("deciphered text is not form encoded");
    }
    // Runs while the seed is still among the fields, so a repeated seed is refused too.
    if (fields->hasDuplicateNames()) {
        return refuse("a field name repeats");
    }
    for (const auto& [name, value] : fields->fields()) {
        if (!Utf8::isValid(name) || !Utf8::isValid(value)) {
            return refuse("a field is not UTF-8");
        }
    }
    // Every sender adds a seed; without one the key was wrong (a wrong key can
    // still yield printable text) or the body was made by hand.
    if (!fields->has(SEED_FIELD)) {
        return refuse("no seed: wrong key or forged envelope");
    }
    fields->remove(SEED_FIELD);
    return {std::move(fields), {}};
}

} // namespace protocol
