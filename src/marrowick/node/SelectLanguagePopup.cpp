/*
 * Builds the language popup and keeps its items in step with the engine's language. The
 * constructor creates one item per language in the order orderFor gives, and each item remembers
 * its index in items. A tap passes that index to choose_, which greys the previous item, changes
 * the engine's language and then shows the tapped one as chosen. The language is therefore already
 * switched before OK is tapped; OK only closes the popup and creates a new lobby.
 */
#include "marrowick/node/SelectLanguagePopup.hpp"

#include "marrowick/GameSound.hpp"
#include "marrowick/scene/Lobby.hpp"

#include "corvaneengine/CorvaneEngine.hpp"
#include "corvaneengine/Func.hpp"
#include "corvaneengine/Log.hpp"
#include "corvaneengine/Scene.hpp"
#include "corvaneengine/Text.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

using corvaneengine::Button;
using corvaneengine::CorvaneEngine;
using corvaneengine::Event;

namespace {

constexpr const char* LOG_COMPONENT = "SelectLanguagePopup";
// Bitmap-cache sizes of the popup, its buttons and an item.
constexpr double PANEL_WIDTH = 860;
constexpr double PANEL_HEIGHT = 560;
constexpr double CLOSE_SIZE = 128;
constexpr double OK_WIDTH = 220;
constexpr double OK_HEIGHT = 70;
constexpr double ITEM_WIDTH = 340;
constexpr double ITEM_HEIGHT = 90;
// The fonts drawn smaller than the art's.
constexpr const char* JA_FONT = "コーポレート・ロゴＢ";
// Both names must equal the fonts in LANGUAGES exactly, trailing space included, because choose_
// compares a label's font with them to find its scale.
constexpr const char* ZH_TW_FONT = "H-儷黑 ";

// The result points into the constexpr LANGUAGES table, so it stays valid after the call; an
// unknown code gives null.
const SelectLanguagePopup::Language* languageOf(const std::string& code)
{
    const auto& all = SelectLanguagePopup::LANGUAGES;
    const auto it = std::find_if(all.begin(), all.end(), [&code](const auto& each) { return code == each.code; });
    return it != all.end() ? &*it : nullptr;
}

corvaneengine::EventHandler tapOf(std::function<void(const Event&)> handler)
{
    return corvaneengine::makeFunc<void(const Event&)>(std::move(handler));
}

} // namespace

std::array<std::string, 4> SelectLanguagePopup::orderFor(const std::string& currentLanguage)
{
    if (currentLanguage == "ko") {
        return {"ko", "en", "ja", "zh-TW"};
    }
    if (currentLanguage == "zh-TW") {
        return {"zh-TW", "en", "ko", "ja"};
    }
    if (currentLanguage == "ja") {
        return {"ja", "en", "ko", "zh-TW"};
    }
    return {"en", "ja", "ko", "zh-TW"};
}

double SelectLanguagePopup::itemX(int n) { return n % 2 == 0 ? -186.25 : 184.55; }

// The integer division puts two items on each row: n = 0 and 1 stand at y -195.95, n = 2 and 3 at
// 111.95 - 195.95 = -84.
double SelectLanguagePopup::itemY(int n) { return 111.95 * std::floor(n / 2) - 195.95; }

SelectLanguagePopup::SelectLanguagePopup() : corvaneengine::Popup(SYMBOL, PANEL_WIDTH, PANEL_HEIGHT, X, Y, Z_INDEX)
{
    GameSound::play("openButton", gameStore);
    GameSound::play("UIPanelDown", gameStore);
    const auto contents = symbol->find("Contents");
    if (!contents) {
        corvaneengine::log::error(LOG_COMPONENT, std::string("\"") + SYMBOL + "\" lacks \"Contents\"");
    }
    // Made even when "Contents" is missing, so that createItem can test contents_->symbol without
    // first testing contents_ itself.
    contents_ = std::make_shared<corvaneengine::Node>(contents);
    if (contents) {
        for (const std::string& language : orderFor(CorvaneEngine::language)) {
            createItem(language);
        }
    }
    if (const auto art = symbol->find("BtnMenuClose")) {
        auto close = std::make_shared<Button>(art, CLOSE_SIZE, CLOSE_SIZE);
        close->on("tap", tapOf(guard([this](const Event&) {
                      GameSound::play("negativeButton", gameStore);
                      disappear();
                  })));
        buttons_.push_back(std::move(close));
    } else {
        corvaneengine::log::error(LOG_COMPONENT, std::string("\"") + SYMBOL + "\" lacks \"BtnMenuClose\"");
    }
    // The OK button lies inside "Contents", unlike the close button, so a clip without "Contents"
    // has no OK button but can still be closed.
    if (const auto art = contents ? contents->find("BtnPopupOk") : nullptr) {
        auto ok = std::make_shared<Button>(art, OK_WIDTH, OK_HEIGHT);
        ok->on("tap", tapOf(guard([this](const Event&) {
                   // One lobby for one choice: a tap while the popup goes builds none.
                   if (isDisappearing) {
                       return;
                   }
                   GameSound::play("positiveButton", gameStore);
                   disappear();
                   // Every lobby text is drawn anew, in the language chosen.
                   corvaneengine::Scene::create<Lobby>();
               })));
        buttons_.push_back(std::move(ok));
    } else {
        corvaneengine::log::error(LOG_COMPONENT, std::string("\"") + SYMBOL + "\" lacks \"Contents/BtnPopupOk\"");
    }
}

// The place follows from the number of items made so far, so the order of the calls is the layout.
// With the current language "en" the calls are en, ja, ko, zh-TW: en and ja fill the upper row, ko
// and zh-TW the lower one.
void SelectLanguagePopup::createItem(const std::string& language)
{
    const Language* entry = languageOf(language);
    if (!entry || !contents_->symbol) {
        corvaneengine::log::error(LOG_COMPONENT, "no item for the language \"" + language + "\"");
        return;
    }
    const int n = static_cast<int>(items.size());
    auto button = std::make_shared<Button>(ITEM_SYMBOL, ITEM_WIDTH, ITEM_HEIGHT, itemX(n), itemY(n));
    const bool isChosen = language == CorvaneEngine::language;
    show_(*button, isChosen, entry->title, entry->font, entry->fontScale);
    if (isChosen) {
        nowItem = items.size();
    }
    // The handler keeps an index rather than a reference, because a later push_back may move the
    // elements of items. Items are only ever appended here, so the index keeps naming the same
    // one.
    const std::size_t index = items.size();
    button->on("tap", tapOf(guard([this, index](const Event&) { choose_(index); })));
    contents_->append(button);
    items.push_back({language, button});
}

// Greying comes before the new choice is shown. When the chosen item is tapped again, it turns
// grey and then green; in the reverse order it would end up grey.
void SelectLanguagePopup::choose_(std::size_t index)
{
    if (index >= items.size()) {
        return;
    }
    // With a current language outside the four, nowItem is empty until the first tap, and there is
    // nothing to grey.
    if (nowItem && *nowItem < items.size()) {
        // The chosen one turns grey with the text and font it shows.
        Button& chosen = *items[*nowItem].button;
        // Title and font are read from the green label before show_ moves the clip to "Gray",
        // where a different label is filled.
        const auto green = chosen.symbol->find("BtnItem");
        const auto label = green ? green->find("LabelItemGreen") : nullptr;
        const auto field = label ? label->findText("Text") : nullptr;
        const std::string title = field ? field->getContent() : std::string();
        const std::string font = field ? field->getFont().value_or("") : std::string();
        // The scale is worked out from the font name: 0.6 for the two fonts above, as in
        // LANGUAGES, and 1 for any other.
        const double scale = font == JA_FONT || font == ZH_TW_FONT ? 0.6 : 1;
        show_(chosen, false, title, font, scale);
    }
    const Item& tapped = items[index];
    const Language* entry = languageOf(tapped.language);
    // createItem stores a language only after languageOf has found it, which is why entry is used
    // without a null test.
    CorvaneEngine::changeLanguage(entry->code, std::string(entry->font), entry->fontScale);
    nowItem = index;
    show_(*tapped.button, true, entry->title, entry->font, entry->fontScale);
}

// The state has to be switched first, since each state has its own label, and the title and font
// are set on the label of the state now shown. An empty font leaves the label's present font and
// scale alone.
void SelectLanguagePopup::show_(Button& button, bool isChosen, const std::string& title, const std::string& font,
                                double scale)
{
    const auto state = button.symbol ? button.symbol->find("BtnItem") : nullptr;
    if (!state) {
        corvaneengine::log::error(LOG_COMPONENT, std::string("\"") + ITEM_SYMBOL + "\" lacks \"BtnItem\"");
        return;
    }
    state->stop(isChosen ? "Green" : "Gray");
    const auto label = state->find(isChosen ? "LabelItemGreen" : "LabelItemGray");
    if (const auto field = label ? label->findText("Text") : nullptr) {
        field->setContent(title);
        if (!font.empty()) {
            field->setFont(font, scale);
        }
    } else {
        corvaneengine::log::error(LOG_COMPONENT, std::string("\"") + ITEM_SYMBOL + "\" lacks its " +
                                                     (isChosen ? "\"Green\"" : "\"Gray\"") + " text");
    }
    button.removeTextMouseEnable();
}

void SelectLanguagePopup::disappear()
{
    corvaneengine::Popup::disappear();
    GameSound::play("UIPanelUp", gameStore);
}
