#include <random>

#include <gtest/gtest.h>

#include "protocol/FormEncoding.hpp"
#include "protocol/RequestCipher.hpp"
#include "protocol/RequestEnvelope.hpp"
#include "protocol/SecretTransport.hpp"
#include "protocol/Utf8.hpp"

using protocol::FormEncoding;
using protocol::FormFields;
using protocol::RequestCipher;
using protocol::RequestEnvelope;

namespace {

const std::string KEY = "MRW-LP-01";

TEST(SecretTransportTest, AllowsHttpsAnywhereAndPlainHttpOnlyToThisMachine)
{
    const std::pair<const char*, bool> cases[] = {
        {"https://account.example", true},
        {"HTTPS://account.example:8443/base", true},
        {"http://127.0.0.1:47802", true},
        {"http://127.9.8.7/path", true},
        {"http://localhost:80", true},
        {"http://LOCALHOST", true},
        {"http://[::1]:47802", true},
        {"http://account.example", false},
        {"http://10.0.0.2:47802", false},
        {"http://127.0.0.1.account.example", false},
        {"http://127.0.0.1@account.example", false},
        {"http://127.0.0.256", false},
        {"http://[::2]:80", false},
        {"ftp://127.0.0.1", false},
        {"http://", false},
        {"127.0.0.1:47802", false},
        {"", false},
    };
    for (const auto& [url, isAllowed] : cases) {
        EXPECT_EQ(protocol::SecretTransport::checkIsAllowed(url), isAllowed) << url;
    }
}

TEST(FormEncodingTest, EncodesComponentsAsStandardFormEncoding)
{
    const std::pair<std::string, std::string> cases[] = {
        {"abcXYZ019", "abcXYZ019"},
        {"*-._", "*-._"},
        {"a b", "a+b"},
        {"&=+%", "%26%3D%2B%25"},
        {"~!'()", "%7E%21%27%28%29"},
        {"한", "%ED%95%9C"},
        {std::string("\0\x7F", 2), "%00%7F"},
        {"", ""},
    };
    for (const auto& [text, encoded] : cases) {
        EXPECT_EQ(FormEncoding::encodeComponent(text), encoded) << text;
        EXPECT_EQ(FormEncoding::decodeComponent(encoded), text) << encoded;
    }
    EXPECT_EQ(FormEncoding::encode({{"name", "Bone Lord"}, {"language", "zh-TW"}}), "name=Bone+Lord&language=zh-TW");
}

TEST(FormEncodingTest, DecodesWhatOtherEncodersWriteAndRefusesBrokenEscapes)
{
    EXPECT_EQ(FormEncoding::decodeComponent("%7e%20x"), "~ x");
    for (const char* broken : {"%", "%2", "%zz", "a%G0", "%%41"}) {
        EXPECT_FALSE(FormEncoding::decodeComponent(broken)) << broken;
        EXPECT_FALSE(FormEncoding::decode(std::string("a=") + broken)) << broken;
    }
    const auto fields = FormEncoding::decode("a=1&&b=&c&=v&");
    ASSERT_TRUE(fields);
    EXPECT_EQ(*fields, (FormFields{{"a", "1"}, {"b", ""}, {"c", ""}, {"", "v"}}));
    EXPECT_TRUE(FormEncoding::decode("")->empty());
}

TEST(RequestCipherTest, XorsUnitByUnitAndRestartsTheKey)
{
    EXPECT_EQ(RequestCipher::apply(KEY, ""), "");
    const std::string text = "0123456789";
    const std::string cipher = RequestCipher::apply(KEY, text);
    ASSERT_EQ(cipher.size(), text.size());
    EXPECT_EQ(cipher[0], static_cast<char>('0' ^ 'M'));
    EXPECT_EQ(cipher[9], static_cast<char>('9' ^ 'M')); // the tenth unit meets the key's first
    EXPECT_EQ(RequestCipher::apply(KEY, cipher), text);
    EXPECT_EQ(RequestCipher::apply(KEY, "M")[0], '\0');

    // The UTF-16 form agrees with the byte form on ASCII, and inverts itself on any text.
    const std::u16string key16(KEY.begin(), KEY.end());
    const std::u16string ascii16(text.begin(), text.end());
    EXPECT_EQ(RequestCipher::apply(key16, ascii16), std::u16string(cipher.begin(), cipher.end()));
    const std::u16string wide = *protocol::Utf8::toUtf16("骨 🦴");
    EXPECT_EQ(RequestCipher::apply(key16, RequestCipher::apply(key16, wide)), wide);
    EXPECT_EQ(RequestCipher::apply(std::string_view(), "abc"), "abc");
}

TEST(RequestEnvelopeTest, RoundTripsAwkwardValues)
{
    const FormFields fields = {
        {"name", "해골 기사"}, {"ja", "骨の騎士"},    {"zh", "骷髏"}, {"amp", "a&b"},    {"eq", "x=y=z"},
        {"plus", "1+1 %20"},   {"MRW", "zero bytes"}, {"empty", ""},  {"emoji", "🦴"},
    };
    const std::string body = RequestEnvelope::seal(KEY, fields, "0000ABCD-1111-2222-3333-444455556666");
    ASSERT_TRUE(body.starts_with("__ENCRYPT="));
    EXPECT_EQ(body.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_.!~*'()%="),
              std::string::npos);

    // "MRW" first in the plain text meets the key's first three letters: it enciphers to 0s.
    const FormFields zeroFirst = {{"MRW", "zero bytes"}};
    const std::string zeroBody = RequestEnvelope::seal(KEY, zeroFirst, "S");
    EXPECT_TRUE(zeroBody.starts_with("__ENCRYPT=%00%00%00")) << zeroBody;
    const auto zeroOpened = RequestEnvelope::open(KEY, zeroBody);
    ASSERT_TRUE(zeroOpened.fields) << zeroOpened.reason;
    EXPECT_EQ(*zeroOpened.fields, zeroFirst);

    const auto opened = RequestEnvelope::open(KEY, body);
    ASSERT_TRUE(opened.fields) << opened.reason;
    EXPECT_EQ(*opened.fields, fields); // "__SEED" is dropped
    EXPECT_NE(RequestEnvelope::seal(KEY, fields, "A"), RequestEnvelope::seal(KEY, fields, "B"));
}

TEST(RequestEnvelopeTest, RefusesWhatDoesNotDecode)
{
    const std::string sealedDuplicate =
        "__ENCRYPT=" + RequestEnvelope::encodeCipherText(RequestCipher::apply(KEY, "a=1&a=2&__SEED=x"));
    const std::string sealedBadUtf8 =
        "__ENCRYPT=" + RequestEnvelope::encodeCipherText(RequestCipher::apply(KEY, "a=%FF%FE&__SEED=x"));
    const std::string sealedNotForm =
        "__ENCRYPT=" + RequestEnvelope::encodeCipherText(RequestCipher::apply(KEY, "a=%ZZ"));
    const std::pair<std::string, std::string> cases[] = {
        {"", "no envelope field"},
        {"name=plain", "no envelope field"},
        {"__ENCRYPT=%G0", "body is not form encoded"},
        {"__ENCRYPT=a&__ENCRYPT=b", "more than one envelope field"},
        {"__ENCRYPT=%FF%80", "cipher text is not ASCII"},
        {"__ENCRYPT=%00%00%00%00", "no seed: wrong key or forged envelope"},
        {"__ENCRYPT=M", "cipher text does not decipher with this key"},
        {RequestEnvelope::seal("QQQ-QQ-99", {{"id", "1"}}, "S"), "no seed: wrong key or forged envelope"},
        {"__ENCRYPT=" + RequestEnvelope::encodeCipherText(RequestCipher::apply(KEY, "id=1")),
         "no seed: wrong key or forged envelope"},
        {sealedNotForm, "deciphered text is not form encoded"},
        {sealedDuplicate, "a field name repeats"},
        {sealedBadUtf8, "a field is not UTF-8"},
    };
    for (const auto& [body, reason] : cases) {
        const auto opened = RequestEnvelope::open(KEY, body);
        EXPECT_FALSE(opened.fields) << body;
        EXPECT_EQ(opened.reason, reason) << body;
    }
    EXPECT_FALSE(RequestEnvelope::open("", RequestEnvelope::seal(KEY, {}, "S")).fields);
}

std::string randomUtf8(std::mt19937& rng, int maxCodePoints)
{
    static const char32_t pool[] = {'a',  'Z',  '0',    ' ',    '&',    '=',     '+', '%', '~', '*', 0x7F,
                                    0x00, 0xE9, 0xD55C, 0x9AA8, 0x30B9, 0x1F9B4, 'M', 'R', 'W', '-'};
    std::string out;
    const int n = std::uniform_int_distribution<int>(0, maxCodePoints)(rng);
    for (int i = 0; i < n; ++i) {
        out += protocol::Utf8::encode(pool[rng() % std::size(pool)]);
    }
    return out;
}

// Deterministic randomized runs: well-formed input round-trips, anything else
// is refused or read without crashing.
TEST(ProtocolFuzzTest, DecodersSurviveRandomAndMutatedInput)
{
    std::mt19937 rng(20240601);
    for (int round = 0; round < 3000; ++round) {
        FormFields fields;
        const int count = static_cast<int>(rng() % 6);
        for (int i = 0; i < count; ++i) {
            fields.set("f" + std::to_string(i) + randomUtf8(rng, 3), randomUtf8(rng, 12));
        }
        const auto decoded = FormEncoding::decode(FormEncoding::encode(fields));
        ASSERT_TRUE(decoded);
        ASSERT_EQ(*decoded, fields);
        const std::string body = RequestEnvelope::seal(KEY, fields, std::to_string(rng()));
        const auto opened = RequestEnvelope::open(KEY, body);
        ASSERT_TRUE(opened.fields) << opened.reason;
        ASSERT_EQ(*opened.fields, fields);

        std::string mutated = body;
        const int edits = 1 + static_cast<int>(rng() % 4);
        for (int e = 0; e < edits && !mutated.empty(); ++e) {
            const std::size_t at = rng() % mutated.size();
            switch (rng() % 3) {
            case 0:
                mutated[at] = static_cast<char>(rng() % 256);
                break;
            case 1:
                mutated.erase(at, 1 + rng() % 3);
                break;
            default:
                mutated.insert(at, 1, "%&=+\x00\xFF"[rng() % 6]);
                break;
            }
        }
        const auto reopened = RequestEnvelope::open(KEY, mutated);
        if (reopened.fields) {
            for (const auto& [name, value] : reopened.fields->fields()) {
                ASSERT_TRUE(protocol::Utf8::isValid(name) && protocol::Utf8::isValid(value));
            }
        } else {
            ASSERT_FALSE(reopened.reason.empty());
        }
        std::string noise(rng() % 64, '\0');
        for (char& c : noise) {
            c = static_cast<char>(rng() % 256);
        }
        (void)FormEncoding::decode(noise);
        (void)RequestEnvelope::open(KEY, noise);
        (void)protocol::Utf8::decode(noise);
    }
}

} // namespace
