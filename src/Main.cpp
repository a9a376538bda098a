#include "Main.hpp"

#include "Settings.hpp"

#include "marrowick/GameStore.hpp"
#include "marrowick/node/IntroPanel.hpp"

#include "corvaneengine/CorvaneEngine.hpp"
#include "corvaneengine/Node.hpp"
#include "corvaneengine/Store.hpp"

#include <memory>
#include <utility>

void Main::main(MessageTable::Table messages)
{
    using corvaneengine::CorvaneEngine;
    CorvaneEngine::init();
    CorvaneEngine::msgs = std::move(messages);
    // A deployment may give the store pages in the stores' own schemes.
    CorvaneEngine::allowURLScheme(Settings::ANDROID_URL);
    CorvaneEngine::allowURLScheme(Settings::IOS_URL);
    auto showConstruction = [] {
        auto construction = std::make_shared<corvaneengine::Node>("McConstruction");
        construction->appendTo(CorvaneEngine::screen);
    };
    corvaneengine::Store gameStore(GameStore::NAME);
    if (gameStore.get(GameStore::IS_VIEWED_INTRO).is_null()) {
        // Stored before the intro shows, so an app closed during it does not show it again.
        gameStore.save(GameStore::IS_VIEWED_INTRO, true);
        auto intro = std::make_shared<IntroPanel>(showConstruction);
        intro->appendTo(CorvaneEngine::screen);
    } else {
        showConstruction();
    }
}
