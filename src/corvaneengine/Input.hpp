#pragma once

#include "corvaneengine/Text.hpp"

#include <memory>
#include <optional>
#include <string>

namespace corvaneengine {

// An editable text field with a grey placeholder beneath it. The placeholder
// shows from the start, whatever the field holds, and after each key event on
// the field it is hidden while the field holds text and shown while it is
// empty; input-method text (composed or committed) counts too. Text set by
// code does not change it.
class Input : public Text {
public:
    // A placeholder of none counts as empty.
    explicit Input(std::shared_ptr<platform::TextField> textField,
                   const std::optional<std::string>& placeholder = std::string());

    // The field's text; the placeholder is never part of it.
    std::string getContent() const override;

    // The colour the placeholder is shown in, 0xRRGGBB.
    static constexpr std::uint32_t PLACEHOLDER_COLOR = 0x666666;
    // The field made to show the placeholder, directly below the wrapped one in its parent.
    std::shared_ptr<platform::TextField> placeholderField;
};

} // namespace corvaneengine
