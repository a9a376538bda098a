#pragma once

#include "corvaneengine/Node.hpp"

#include <memory>
#include <optional>
#include <utility>

namespace corvaneengine {

// The loading indicator shown while a request runs: a plain node centred on
// the screen, unordered (on top of everything present when it comes), until
// whoever made it removes it. Make it with create(), which appends it to the
// screen node; the screen keeps it until remove().
class Loading : public Node {
public:
    static constexpr const char* DEFAULT_SYMBOL = "McLoading";

    // Null or none for symbolOrName gives "McLoading"; for x or y, the screen's centre.
    explicit Loading(Source symbolOrName = {}, std::optional<double> cacheWidth = std::nullopt,
                     std::optional<double> cacheHeight = std::nullopt, std::optional<double> x = std::nullopt,
                     std::optional<double> y = std::nullopt, double zIndex = UNORDERED_Z_INDEX);

    // Makes a T (Loading or a subclass) from args and appends it to CorvaneEngine::screen.
    template <class T = Loading, class... Args>
    static std::shared_ptr<T> create(Args&&... args)
    {
        auto loading = std::make_shared<T>(std::forward<Args>(args)...);
        loading->appendTo(CorvaneEngine::screen);
        return loading;
    }
};

} // namespace corvaneengine
