/*
 * Drives the title scene from the first touch to a created skeleton. A touch leads through
 * onTouch_ to the name prompt, the name through createSkeleton_ to the game server, and the answer
 * through onCreateAnswer_ either into the store and the Marrowick statics and on to the lobby, or
 * to an alert. The state that ties this together is touchHandler: it is off the screen node while
 * the prompt, the request or the alert is up, and waitForTouch_ puts it back. Callbacks into the
 * scene go through guard, since an answer can come after the scene has closed.
 */
#include "marrowick/scene/Home.hpp"

#include "Marrowick.hpp"
#include "Settings.hpp"

#include "marrowick/GameSound.hpp"
#include "marrowick/VeluneSignIn.hpp"
#include "marrowick/node/Alert.hpp"
#include "marrowick/node/Loading.hpp"
#include "marrowick/node/Prompt.hpp"
#include "marrowick/node/VeluneLoginPopup.hpp"
#include "marrowick/scene/Lobby.hpp"

#include "corvaneengine/CorvaneEngine.hpp"
#include "corvaneengine/EncryptionRequest.hpp"
#include "corvaneengine/Log.hpp"
#include "corvaneengine/Node.hpp"
#include "corvaneengine/Text.hpp"
#include "corvaneengine/node/Button.hpp"
#include "corvaneengine/node/Popup.hpp"

#include "rules/SkeletonRecord.hpp"
#include "rules/SkinItemRecord.hpp"

#include <optional>
#include <vector>

using corvaneengine::CorvaneEngine;

namespace {

constexpr const char* LOG_COMPONENT = "Home";

// The new skeleton's record and items from a savedData answer; none unless both are whole.
struct Creation {
    rules::SkeletonRecord record;
    std::vector<rules::SkinItemRecord> items;
};

// The caller must have checked that "savedData" is there, because at() throws on a missing key.
// The result is all or nothing: one bad item refuses the whole skeleton.
std::optional<Creation> creationOf(const nlohmann::json& answer)
{
    std::string fault;
    std::optional<rules::SkeletonRecord> record = rules::SkeletonRecord::parseStrict(answer.at("savedData"), fault);
    // A record can parse and still be of no use: onCreateAnswer_ stores both values, so an id of 0
    // or a null key is refused here.
    if (record && (record->id <= 0 || record->secureKey.is_null())) {
        fault = "no identifier or credential";
        record.reset();
    }
    // A missing list becomes null and is refused below, while an empty list passes and gives a
    // skeleton without items.
    const nlohmann::json items = answer.value("skinItemDataSet", nlohmann::json());
    // Testing the record first keeps an earlier fault text from being overwritten.
    if (record && !items.is_array()) {
        fault = "skinItemDataSet is no list";
        record.reset();
    }
    if (!record) {
        corvaneengine::log::warn(LOG_COMPONENT, "the created skeleton is refused: " + fault);
        return std::nullopt;
    }
    // The record is moved out, so only creation may be read from here on.
    Creation creation{std::move(*record), {}};
    for (const nlohmann::json& value : items) {
        std::optional<rules::SkinItemRecord> item = rules::SkinItemRecord::parseStrict(value, fault);
        if (!item) {
            corvaneengine::log::warn(LOG_COMPONENT, "the created skeleton's items are refused: " + fault);
            return std::nullopt;
        }
        creation.items.push_back(std::move(*item));
    }
    return creation;
}

} // namespace

// Only the "name" entry is read. For example {"name": {"type": "size", "validParams": {"min": 2,
// "max": 8}}} gives the size text with 2 and 8; a type not listed here gives the unknown-error
// text.
std::string Home::validationMessage(const nlohmann::json& validErrors)
{
    const auto name = validErrors.is_object() ? validErrors.find("name") : validErrors.end();
    // The order of the tests matters: the iterator is dereferenced only once it is known to point
    // at an entry.
    if (!validErrors.is_object() || name == validErrors.end() || !name->is_object()) {
        return CorvaneEngine::msg("UNKNOWN_ERROR");
    }
    // Kept as JSON rather than a string: a type that is a number or null then just compares
    // unequal, where a conversion would throw.
    const nlohmann::json type = name->value("type", nlohmann::json());
    if (type == "notEmpty") {
        return CorvaneEngine::msg("NOT_VALID_NAME_NOT_EMPTY");
    }
    if (type == "size") {
        const nlohmann::json params = name->value("validParams", nlohmann::json::object());
        // validParams may be present but no object, and value() throws on such a value. A bound
        // that is missing goes into the message as null.
        const auto param = [&params](const char* key) {
            return params.is_object() ? params.value(key, nlohmann::json()) : nlohmann::json();
        };
        return CorvaneEngine::msg("NOT_VALID_NAME_SIZE", param("min"), param("max"));
    }
    if (type == "notUsing") {
        return CorvaneEngine::msg("NOT_VALID_NAME_NOT_USING");
    }
    return CorvaneEngine::msg("UNKNOWN_ERROR");
}

Home::Home()
{
    bgm = std::make_shared<corvaneengine::Sound>("touchToStart", true);
    bgm->setVolume(GameSound::bgmVolume(gameStore));
    bgm->play();

    title = std::make_shared<corvaneengine::UI>("McTitle", std::nullopt, std::nullopt, TITLE_X, TITLE_Y, TITLE_Z_INDEX);
    title->symbol->vectorOptimize();
    title->appendTo(CorvaneEngine::screen);

    // Kept in a variable because off() has to be given the same handler that on() got.
    touchHandler = corvaneengine::makeFunc<void(const corvaneengine::Event&)>(
        guard([this](const corvaneengine::Event&) { onTouch_(); }));
    CorvaneEngine::screen->on("touchstart", touchHandler);
}

void Home::close()
{
    title->disappear();
    bgm->stop();
    if (nameInputPrompt) {
        nameInputPrompt->disappear();
    }
    // Runs whether or not the handler is registered at the moment; with the prompt open, onTouch_
    // has already taken it off.
    if (touchHandler && CorvaneEngine::screen) {
        CorvaneEngine::screen->off("touchstart", touchHandler);
    }
}

void Home::onTouch_()
{
    GameSound::play("positiveButton", gameStore);
    // Touches do nothing while the prompt is up.
    CorvaneEngine::screen->off("touchstart", touchHandler);
    nameInputPrompt = corvaneengine::Popup::create<Prompt>(
        CorvaneEngine::msg("ENTER_SKELETON_NAME"), guard([this] { waitForTouch_(); }),
        guard([this](const std::string& name) { createSkeleton_(name); }));
    const auto book = nameInputPrompt->symbol->find("McPopupContents");
    const auto idCheck = book ? book->find(Prompt::ID_CHECK_BUTTON) : nullptr;
    // The prompt already works at this point, so art without this button costs only the link to
    // the login page.
    if (!idCheck) {
        corvaneengine::log::error(LOG_COMPONENT, "the name prompt lacks \"McPopupContents/BtnIdCheck\"");
        return;
    }
    // The way to a skeleton kept on the account network.
    idCheck->show();
    idCheck->findText("Message")->setContent(CorvaneEngine::msg("DO_YOU_HAVE_SKELETON_ALEADY"));
    idCheckButton = std::make_shared<corvaneengine::Button>(idCheck);
    idCheckButton->removeTextMouseEnable();
    idCheckButton->on("tap", corvaneengine::makeFunc<void(const corvaneengine::Event&)>(
                                 guard([](const corvaneengine::Event&) { openLogin_(); })));
}

void Home::openLogin_()
{
    // One page at a time, and none while a sign-in runs.
    if (VeluneNetworkPage::openPage() || VeluneSignIn::checkIsRunning()) {
        return;
    }
    corvaneengine::Popup::create<VeluneLoginPopup>();
}

// The common way back: both the prompt's cancel and the OK of a refusal alert end here.
void Home::waitForTouch_()
{
    // Cleared so that a later close() does not address a prompt that is done with.
    nameInputPrompt = nullptr;
    idCheckButton = nullptr;
    // Never twice: a second registration would open two prompts at one touch.
    CorvaneEngine::screen->off("touchstart", touchHandler);
    CorvaneEngine::screen->on("touchstart", touchHandler);
}

void Home::createSkeleton_(const std::string& name)
{
    const auto loading = corvaneengine::Loading::create<Loading>();
    nlohmann::json fields = nlohmann::json::object();
    fields["name"] = name;
    // Without a push key the field is still sent, as null.
    fields["pushKey"] = Marrowick::pushKey ? nlohmann::json(*Marrowick::pushKey) : nlohmann::json();
    fields["osName"] = CorvaneEngine::osName;
    fields["language"] = CorvaneEngine::language;
    // The figure goes when the request ends, even should the scene have closed meanwhile.
    const auto endLoading = loading->guard([figure = loading.get()] { figure->remove(); });
    // Both outcomes first remove the loading figure and then call into the scene. These are two
    // separate guards because the figure has to go even when the scene can no longer take the
    // answer.
    corvaneengine::EncryptionRequest(
        Settings::SERVER_URL + "/createSkeleton", "POST", fields,
        [endLoading, refuse = guard([this] { refuse_(CorvaneEngine::msg("UNKNOWN_ERROR")); })] {
            endLoading();
            refuse();
        },
        [endLoading,
         take = guard([this](const std::string& text) { onCreateAnswer_(text); })](const std::string& text) {
            endLoading();
            take(text);
        });
}

void Home::onCreateAnswer_(const std::string& text)
{
    // With exceptions switched off, unreadable text gives a discarded value, which is no object
    // and so takes the same branch as a list or a bare number.
    const nlohmann::json answer = nlohmann::json::parse(text, nullptr, false);
    if (!answer.is_object()) {
        corvaneengine::log::warn(LOG_COMPONENT, "the /createSkeleton answer is no JSON object");
        refuse_(CorvaneEngine::msg("UNKNOWN_ERROR"));
        return;
    }
    // Looked at before "savedData", so an answer holding both counts as refused.
    if (answer.contains("validErrors")) {
        refuse_(validationMessage(answer.at("validErrors")));
        return;
    }
    if (!answer.contains("savedData")) {
        refuse_(CorvaneEngine::msg("UNKNOWN_ERROR"));
        return;
    }
    std::optional<Creation> creation = creationOf(answer);
    if (!creation) {
        refuse_(CorvaneEngine::msg("UNKNOWN_ERROR"));
        return;
    }
    // The store is written first because the move below empties the record.
    gameStore.save(GameStore::SKELETON_ID, creation->record.id);
    gameStore.save(GameStore::SECURE_KEY, creation->record.secureKey);
    // The mercenary list stays as it is: a new skeleton has none.
    Marrowick::playerSkeletonData = std::move(creation->record);
    Marrowick::playerSkinItemDataSet = std::move(creation->items);
    // Comes last: the next scene's construction closes this one, and the lobby reads the records
    // set just above.
    corvaneengine::Scene::create<Lobby>();
}

void Home::refuse_(const std::string& message)
{
    // The touch handler is still off here, so touches beside the alert cannot open another prompt.
    corvaneengine::Popup::create<Alert>(message, guard([this] { waitForTouch_(); }));
}
