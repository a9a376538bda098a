#pragma once

#include "marrowick/GameStore.hpp"

#include "corvaneengine/Store.hpp"
#include "corvaneengine/node/Button.hpp"
#include "corvaneengine/node/Popup.hpp"

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The language choice "McSelectPopup": the four languages, each titled in its
// own name and font, in two columns. A tap on one switches the engine's
// language and fonts at once (and stores them); OK rebuilds the lobby in the
// new language, the close button leaves the lobby as it is. It is not the
// lobby's open panel. Make it with corvaneengine::Popup::create<SelectLanguagePopup>().
class SelectLanguagePopup : public corvaneengine::Popup {
public:
    static constexpr const char* SYMBOL = "McSelectPopup";
    static constexpr const char* ITEM_SYMBOL = "McSelectPopupItem";
    static constexpr double X = 640;
    static constexpr double Y = 390;
    static constexpr double Z_INDEX = 99999;

    struct Language {
        const char* code;
        const char* title; // in the language itself
        const char* font;
        double fontScale;
    };
    static constexpr std::array<Language, 4> LANGUAGES = {{
        {"ko", "한국어", "나눔손글씨 펜", 1},
        {"en", "English", "나눔손글씨 펜", 1},
        {"ja", "日本語", "コーポレート・ロゴＢ", 0.6},
        {"zh-TW", "繁體中文", "H-儷黑 ", 0.6},
    }};
    // The codes in the order the items show for the current language: that language first,
    // English (or Japanese, for English) next; a language outside the four orders as English.
    static std::array<std::string, 4> orderFor(const std::string& currentLanguage);
    // Where item n (from 0) stands inside "Contents": two columns, then down.
    static double itemX(int n);
    static double itemY(int n);

    SelectLanguagePopup();

    // Makes the item of language (one of the four) in its place and wires it.
    void createItem(const std::string& language);
    // The base closing, then "UIPanelUp" only.
    void disappear() override;

    struct Item {
        std::string language;
        std::shared_ptr<corvaneengine::Button> button;
    };
    // The item buttons in creation order.
    std::vector<Item> items;
    // The index in items of the item shown as chosen; none while the current language is none of the four.
    std::optional<std::size_t> nowItem;

    corvaneengine::Store gameStore{GameStore::NAME};

private:
    void choose_(std::size_t index);
    // Shows the item chosen ("Green") or not ("Gray") with its title in font at scale.
    static void show_(corvaneengine::Button& button, bool isChosen, const std::string& title, const std::string& font,
                      double scale);

    std::shared_ptr<corvaneengine::Node> contents_;
    std::vector<std::shared_ptr<corvaneengine::Button>> buttons_;
};
