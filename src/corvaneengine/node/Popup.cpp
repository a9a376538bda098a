#include "corvaneengine/node/Popup.hpp"

namespace corvaneengine {

namespace {

bool isNull(const Node::Source& source)
{
    return std::visit(
        [](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return true;
            } else if constexpr (std::is_same_v<T, std::string>) {
                return false;
            } else {
                return value == nullptr;
            }
        },
        source.value);
}

} // namespace

Popup::Popup(Source symbolOrName, std::optional<double> cacheWidth, std::optional<double> cacheHeight,
             std::optional<double> x, std::optional<double> y, double zIndex)
    : UI(isNull(symbolOrName) ? Source(DEFAULT_SYMBOL) : std::move(symbolOrName), cacheWidth, cacheHeight,
         x.value_or(CorvaneEngine::screenWidth / 2.0), y.value_or(CorvaneEngine::screenHeight / 2.0), zIndex)
{
}

} // namespace corvaneengine
