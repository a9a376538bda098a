#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rules {

// Reads the fields of one JSON object into a record. Lenient mode is how the
// game reads the server's answers: a field that is absent or of another type
// keeps the record's default. Strict mode is how a claim from outside is
// checked: every field must be present with its type, and the first fault is
// kept as a message naming the field ("skin.head: expected a whole number").
class JsonReader {
public:
    JsonReader(const nlohmann::json& object, bool isStrict, std::string path = "");

    void read(std::string_view key, int& out);
    void read(std::string_view key, std::int64_t& out);
    void read(std::string_view key, std::string& out);
    // Text or null (none).
    void read(std::string_view key, std::optional<std::string>& out);
    // Text or null, where the field may also be absent (none), strict or not.
    void readOptional(std::string_view key, std::optional<std::string>& out);
    // An identifier as text: a text, a whole number (kept as its decimal text) or null (none).
    void readIdText(std::string_view key, std::optional<std::string>& out);
    // Any value, null included, kept as it is.
    void read(std::string_view key, nlohmann::json& out);
    void read(std::string_view key, std::vector<std::string>& out);

    // A nested record: Record::readFields(JsonReader&) reads its fields.
    template <typename Record>
    void readRecord(std::string_view key, Record& out)
    {
        const nlohmann::json* value = field(key);
        if (value == nullptr) {
            return;
        }
        if (!value->is_object()) {
            fail(key, "expected an object");
            return;
        }
        JsonReader inner(*value, isStrict_, path_ + std::string(key) + ".");
        out.readFields(inner);
        absorb(inner);
    }

    // A list of records; in lenient mode entries that are not objects are skipped.
    template <typename Record>
    void readList(std::string_view key, std::vector<Record>& out)
    {
        const nlohmann::json* value = field(key);
        if (value == nullptr) {
            return;
        }
        readListValue(*value, std::string(key), out);
    }

    // Reads a whole JSON array as a list of records (the value itself, not a field).
    template <typename Record>
    void readListValue(const nlohmann::json& value, const std::string& name, std::vector<Record>& out)
    {
        if (!value.is_array()) {
            fail(name, "expected an array");
            return;
        }
        std::vector<Record> records;
        for (std::size_t i = 0; i < value.size(); ++i) {
            const std::string itemName = name + "[" + std::to_string(i) + "]";
            if (!value[i].is_object()) {
                fail(itemName, "expected an object");
                continue;
            }
            Record record;
            JsonReader inner(value[i], isStrict_, path_ + itemName + ".");
            record.readFields(inner);
            absorb(inner);
            records.push_back(std::move(record));
        }
        out = std::move(records);
    }

    // The object read is an object at all (strict mode also checks this at construction).
    bool checkIsObject() const { return object_.is_object(); }
    // No fault was found (always true in lenient mode).
    bool checkIsOk() const { return error_.empty(); }
    // The first fault, empty when none.
    const std::string& error() const { return error_; }

private:
    // The field's value; null pointer when absent (a fault in strict mode).
    const nlohmann::json* field(std::string_view key);
    void fail(std::string_view key, const std::string& message);
    void absorb(const JsonReader& inner);

    const nlohmann::json& object_;
    bool isStrict_;
    std::string path_;
    std::string error_;
};

// A record read leniently (Record::readFields does the reading).
template <typename Record>
Record readRecordLenient(const nlohmann::json& value)
{
    Record record;
    JsonReader reader(value, false);
    record.readFields(reader);
    return record;
}

// A record read strictly; empty with the first fault in error.
template <typename Record>
std::optional<Record> readRecordStrict(const nlohmann::json& value, std::string& error)
{
    Record record;
    JsonReader reader(value, true);
    if (reader.checkIsOk()) {
        record.readFields(reader);
    }
    if (!reader.checkIsOk()) {
        error = reader.error();
        return std::nullopt;
    }
    return record;
}

} // namespace rules
