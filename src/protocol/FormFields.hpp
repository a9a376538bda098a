#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace protocol {

// The fields of one form, in wire order. Names may repeat on the wire; readers
// that need one value per name check hasDuplicateNames first.
class FormFields {
public:
    using Field = std::pair<std::string, std::string>;

    FormFields() = default;
    FormFields(std::initializer_list<Field> fields) : fields_(fields) {}

    void add(std::string name, std::string value);
    // Replaces the first field of that name, or adds one.
    void set(std::string_view name, std::string value);
    // Null when the form has no field of that name; the first one otherwise.
    const std::string* find(std::string_view name) const;
    // The value of the field, or fallback when it is absent.
    std::string get(std::string_view name, std::string_view fallback = {}) const;
    bool has(std::string_view name) const { return find(name) != nullptr; }
    void remove(std::string_view name);
    bool hasDuplicateNames() const;

    const std::vector<Field>& fields() const { return fields_; }
    std::size_t size() const { return fields_.size(); }
    bool empty() const { return fields_.empty(); }
    bool operator==(const FormFields&) const = default;

private:
    std::vector<Field> fields_;
};

} // namespace protocol
