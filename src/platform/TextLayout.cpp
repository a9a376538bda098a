#include "TextLayout.hpp"

#include "Fonts.hpp"

#include <pango/pangocairo.h>
#include <pango/pangofc-font.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace platform::TextLayout {

namespace {

constexpr double GUTTER = TextField::GUTTER;
constexpr Argb SELECTION_COLOR = 0xFF3875D7;

// One pango context per thread, remade when the default font map is replaced
// (loading the fonts configuration does that). Metrics are unhinted so that a
// layout is the same at every raster scale: measuring and drawing agree.
PangoContext* sharedContext()
{
    struct Holder {
        PangoContext* context = nullptr;
        ~Holder()
        {
            if (context) g_object_unref(context);
        }
    };
    thread_local Holder holder;
    PangoFontMap* map = pango_cairo_font_map_get_default();
    if (holder.context && pango_context_get_font_map(holder.context) == map) return holder.context;
    if (holder.context) g_object_unref(holder.context);
    holder.context = pango_font_map_create_context(map);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(holder.context, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(holder.context, FALSE);
    return holder.context;
}

struct LayoutDeleter {
    void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};
using LayoutPointer = std::unique_ptr<PangoLayout, LayoutDeleter>;

double innerWidth(const TextField& field) { return std::max(0.0, field.width() - 2 * GUTTER); }

guint16 channel16(Argb color, int shift) { return static_cast<guint16>(((color >> shift) & 0xFF) * 257); }

// Colours given as plain 0xRRGGBB carry no alpha byte and mean opaque.
double alphaOf(Argb color) { return (color >> 24) == 0 ? 1.0 : ((color >> 24) & 0xFF) / 255.0; }

void insertAttribute(PangoAttrList* list, PangoAttribute* attribute, std::size_t begin, std::size_t end)
{
    attribute->start_index = static_cast<guint>(begin);
    attribute->end_index = static_cast<guint>(end);
    pango_attr_list_insert(list, attribute);
}

PangoFontDescription* describe(const TextField::Resolved& format)
{
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, format.font.c_str());
    const double size = format.size > 0 ? std::max(1.0, format.size) : TextField::DEFAULT_SIZE;
    pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
    pango_font_description_set_weight(font, format.isBold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    return font;
}

// Where an index of text() lies in the display text, which has the composition
// at the caret; an index at the caret is placed after the composition unless
// it ends a stretch.
// A password field lays its display text out as one '*' per character: its
// layout indexes count characters, not bytes.
std::size_t layoutIndex(const TextField& field, std::size_t index)
{
    if (!field.isPassword) return index;
    const std::string shown = field.displayText();
    return static_cast<std::size_t>(g_utf8_strlen(shown.c_str(), static_cast<gssize>(std::min(index, shown.size()))));
}

// The index of the display text at a layout index.
std::size_t fromLayoutIndex(const TextField& field, std::size_t index)
{
    if (!field.isPassword) return index;
    const std::string shown = field.displayText();
    const auto count = static_cast<std::size_t>(g_utf8_strlen(shown.c_str(), static_cast<gssize>(shown.size())));
    return static_cast<std::size_t>(
        g_utf8_offset_to_pointer(shown.c_str(), static_cast<glong>(std::min(index, count))) - shown.c_str());
}

std::string layoutText(const TextField& field)
{
    const std::string shown = field.displayText();
    if (!field.isPassword) return shown;
    return std::string(static_cast<std::size_t>(g_utf8_strlen(shown.c_str(), static_cast<gssize>(shown.size()))), '*');
}

// Where an index of text() lies in the layout of the display text, which has
// the composition at the caret; an index at the caret is placed after the
// composition unless it ends a stretch.
std::size_t displayIndex(const TextField& field, std::size_t index, bool isEnd = false)
{
    bool isBefore = isEnd ? index <= field.caretIndex() : index < field.caretIndex();
    return layoutIndex(field, isBefore ? index : index + field.composition().size());
}

void addRun(PangoAttrList* list, const TextField::Resolved& format, std::size_t begin, std::size_t end)
{
    if (begin >= end) return;
    PangoFontDescription* font = describe(format);
    insertAttribute(list, pango_attr_font_desc_new(font), begin, end);
    pango_font_description_free(font);
    const std::string language = Fonts::languageOf(format.font);
    if (!language.empty())
        insertAttribute(list, pango_attr_language_new(pango_language_from_string(language.c_str())), begin, end);
    Argb c = format.color;
    insertAttribute(list, pango_attr_foreground_new(channel16(c, 16), channel16(c, 8), channel16(c, 0)), begin, end);
    insertAttribute(list, pango_attr_foreground_alpha_new(static_cast<guint16>(alphaOf(c) * 65535)), begin, end);
}

// The format of the character at an index of the display text.
const TextField::Resolved& formatAtDisplay(const TextField& field, std::size_t index)
{
    const std::size_t caret = field.caretIndex(), composed = field.composition().size();
    if (index >= caret && index < caret + composed) return field.formatAt(caret);
    const std::size_t at = index < caret ? index : index - composed;
    for (const TextField::Run& run : field.runs())
        if (at >= run.begin && at < run.end) return run.format;
    return field.textFormat();
}

gunichar charAt(const std::string& text, std::size_t index) { return g_utf8_get_char(text.c_str() + index); }
std::size_t nextChar(const std::string& text, std::size_t index)
{
    return static_cast<std::size_t>(g_utf8_next_char(text.c_str() + index) - text.c_str());
}

bool isCjkLetter(gunichar c)
{
    switch (g_unichar_get_script(c)) {
    case G_UNICODE_SCRIPT_HAN:
    case G_UNICODE_SCRIPT_HIRAGANA:
    case G_UNICODE_SCRIPT_KATAKANA:
    case G_UNICODE_SCRIPT_HANGUL:
    case G_UNICODE_SCRIPT_BOPOMOFO:
        return g_unichar_isalpha(c);
    default:
        return false;
    }
}

// Punctuation whose forms differ from region to region (place in the em box,
// full or half width): the CJK and full-width blocks, dashes and leaders.
bool isCjkPunctuation(gunichar c)
{
    const bool isInBlock = (c >= 0x3000 && c <= 0x303F) || c == 0x30FB || (c >= 0xFE10 && c <= 0xFE1F) ||
                           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF65) || c == 0x2014 || c == 0x2015 ||
                           c == 0x2025 || c == 0x2026;
    return isInBlock && g_unichar_ispunct(c);
}

struct ShapedRun {
    std::size_t begin = 0, end = 0;
    PangoFont* font = nullptr; // owned by the layout
    PangoLanguage* language = nullptr;
};

// The runs of a laid-out paragraph in text order.
std::vector<ShapedRun> shapedRuns(PangoLayout* layout)
{
    std::vector<ShapedRun> runs;
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    do {
        PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter);
        if (run != nullptr)
            runs.push_back({static_cast<std::size_t>(run->item->offset),
                            static_cast<std::size_t>(run->item->offset + run->item->length), run->item->analysis.font,
                            run->item->analysis.language});
    } while (pango_layout_iter_next_run(iter));
    pango_layout_iter_free(iter);
    std::sort(runs.begin(), runs.end(), [](const ShapedRun& a, const ShapedRun& b) { return a.begin < b.begin; });
    return runs;
}

const ShapedRun* runAt(const std::vector<ShapedRun>& runs, std::size_t index)
{
    auto it = std::upper_bound(runs.begin(), runs.end(), index,
                               [](std::size_t at, const ShapedRun& run) { return at < run.begin; });
    if (it == runs.begin()) return nullptr;
    --it;
    return index < it->end ? &*it : nullptr;
}

// The font's fontconfig pattern (not ours), or null.
FcPattern* patternOf(PangoFont* font)
{
    return font != nullptr && PANGO_IS_FC_FONT(font) ? pango_fc_font_get_pattern(PANGO_FC_FONT(font)) : nullptr;
}

std::string stringOf(FcPattern* pattern, const char* object)
{
    FcChar8* value = nullptr;
    if (pattern == nullptr || FcPatternGetString(pattern, object, 0, &value) != FcResultMatch) return {};
    return reinterpret_cast<const char*>(value);
}

// CJK punctuation is drawn from the face of the CJK letters it stands with
// (those before it in its paragraph, else those after). A font may lack a
// script but hold the punctuation: the handwriting font draws the Han of a
// Chinese name from the Traditional Chinese face, and its own Korean-form
// commas and full stops would sit beside them.
void matchPunctuationToItsLetters(const TextField& field, PangoLayout* layout, const std::string& shown)
{
    std::vector<std::size_t> marks;
    for (std::size_t i = 0; i < shown.size(); i = nextChar(shown, i))
        if (isCjkPunctuation(charAt(shown, i))) marks.push_back(i);
    if (marks.empty()) return;
    const std::vector<ShapedRun> runs = shapedRuns(layout);
    // The run of the nearest CJK letter in the same paragraph.
    auto letterNear = [&](std::size_t index) -> const ShapedRun* {
        std::size_t start = shown.rfind('\n', index);
        start = start == std::string::npos ? 0 : start + 1;
        const ShapedRun* before = nullptr;
        for (std::size_t i = start; i < index; i = nextChar(shown, i))
            if (isCjkLetter(charAt(shown, i))) before = runAt(runs, i);
        if (before != nullptr) return before;
        for (std::size_t i = index; i < shown.size() && shown[i] != '\n'; i = nextChar(shown, i))
            if (isCjkLetter(charAt(shown, i))) return runAt(runs, i);
        return nullptr;
    };
    PangoAttrList* attributes = nullptr;
    for (std::size_t mark : marks) {
        const ShapedRun* own = runAt(runs, mark);
        const ShapedRun* letters = letterNear(mark);
        if (own == nullptr || letters == nullptr || letters->font == own->font) continue;
        const std::string family = stringOf(patternOf(letters->font), FC_FAMILY);
        if (family.empty() || family == stringOf(patternOf(own->font), FC_FAMILY) ||
            !pango_font_has_char(letters->font, charAt(shown, mark)))
            continue;
        if (attributes == nullptr) attributes = pango_attr_list_copy(pango_layout_get_attributes(layout));
        const std::size_t end = nextChar(shown, mark);
        TextField::Resolved format = formatAtDisplay(field, mark);
        format.font = family;
        PangoFontDescription* font = describe(format);
        PangoAttribute* attribute = pango_attr_font_desc_new(font);
        pango_font_description_free(font);
        attribute->start_index = static_cast<guint>(mark);
        attribute->end_index = static_cast<guint>(end);
        pango_attr_list_change(attributes, attribute);
        if (letters->language != nullptr) {
            attribute = pango_attr_language_new(letters->language);
            attribute->start_index = static_cast<guint>(mark);
            attribute->end_index = static_cast<guint>(end);
            pango_attr_list_change(attributes, attribute);
        }
    }
    if (attributes == nullptr) return;
    pango_layout_set_attributes(layout, attributes);
    pango_attr_list_unref(attributes);
}

// Korean is written with spaces between words and wraps only there: pango
// would break between any two syllables. A word holding Hangul is kept whole
// unless it alone is wider than the line, which then breaks where pango says.
// The layout must not be wrapped yet: the words are measured on its one line.
void keepKoreanWordsWhole(PangoLayout* layout, const std::string& shown, double width)
{
    PangoAttrList* attributes = nullptr;
    std::size_t i = 0;
    while (i < shown.size()) {
        while (i < shown.size() && g_unichar_isspace(charAt(shown, i)))
            i = nextChar(shown, i);
        const std::size_t begin = i;
        bool isKorean = false;
        while (i < shown.size() && !g_unichar_isspace(charAt(shown, i))) {
            isKorean = isKorean || g_unichar_get_script(charAt(shown, i)) == G_UNICODE_SCRIPT_HANGUL;
            i = nextChar(shown, i);
        }
        if (!isKorean || nextChar(shown, begin) >= i) continue;
        int line = 0, left = 0, right = 0;
        pango_layout_index_to_line_x(layout, static_cast<int>(begin), FALSE, &line, &left);
        pango_layout_index_to_line_x(layout, static_cast<int>(i), FALSE, &line, &right);
        if (static_cast<double>(std::abs(right - left)) / PANGO_SCALE > width) continue;
        if (attributes == nullptr) attributes = pango_attr_list_copy(pango_layout_get_attributes(layout));
        insertAttribute(attributes, pango_attr_allow_breaks_new(FALSE), begin, i);
    }
    if (attributes == nullptr) return;
    pango_layout_set_attributes(layout, attributes);
    pango_attr_list_unref(attributes);
}

// The layout of the display text. With isDecorated, the focused field's
// selection and composition are marked too (they change no metrics).
LayoutPointer makeLayout(const TextField& field, PangoContext* context, bool isDecorated)
{
    const TextField::Resolved& first = field.textFormat();
    LayoutPointer layout(pango_layout_new(context));
    PangoFontDescription* font = describe(first);
    pango_layout_set_font_description(layout.get(), font);
    pango_font_description_free(font);
    pango_layout_set_spacing(layout.get(), static_cast<int>(first.leading * PANGO_SCALE));
    PangoAlignment alignment = PANGO_ALIGN_LEFT;
    if (first.align == TextDefinition::Align::CENTER)
        alignment = PANGO_ALIGN_CENTER;
    else if (first.align == TextDefinition::Align::RIGHT)
        alignment = PANGO_ALIGN_RIGHT;
    pango_layout_set_alignment(layout.get(), alignment);
    const std::string shown = layoutText(field);
    pango_layout_set_text(layout.get(), shown.c_str(), static_cast<int>(shown.size()));

    PangoAttrList* attributes = pango_attr_list_new();
    // Language for the layout as a whole too, so an empty field's caret has the line height of its font.
    const std::string language = Fonts::languageOf(first.font);
    if (!language.empty())
        insertAttribute(attributes, pango_attr_language_new(pango_language_from_string(language.c_str())), 0,
                        PANGO_ATTR_INDEX_TO_TEXT_END);
    for (const TextField::Run& run : field.runs())
        addRun(attributes, run.format, displayIndex(field, run.begin), displayIndex(field, run.end, true));
    const std::string& composition = field.composition();
    if (!composition.empty()) {
        const std::size_t begin = layoutIndex(field, field.caretIndex());
        const std::size_t end = layoutIndex(field, field.caretIndex() + composition.size());
        addRun(attributes, field.formatAt(field.caretIndex()), begin, end);
        if (isDecorated) insertAttribute(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE), begin, end);
    }
    if (isDecorated && field.isFocused() && field.hasSelection()) {
        Argb s = SELECTION_COLOR;
        std::size_t begin = displayIndex(field, field.selectionBegin());
        std::size_t end = displayIndex(field, field.selectionEnd(), true);
        insertAttribute(attributes, pango_attr_background_new(channel16(s, 16), channel16(s, 8), channel16(s, 0)),
                        begin, end);
        insertAttribute(attributes, pango_attr_foreground_new(0xFFFF, 0xFFFF, 0xFFFF), begin, end);
    }
    pango_layout_set_attributes(layout.get(), attributes);
    pango_attr_list_unref(attributes);
    // A mask of stars has no words or punctuation of its own.
    if (field.isPassword) return layout;
    if (field.isWordWrap) {
        keepKoreanWordsWhole(layout.get(), shown, innerWidth(field));
        pango_layout_set_width(layout.get(), static_cast<int>(innerWidth(field) * PANGO_SCALE));
        pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
    }
    matchPunctuationToItsLetters(field, layout.get(), shown);
    return layout;
}

PangoRectangle logicalExtents(PangoLayout* layout)
{
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    return logical;
}

// Where the layout's origin sits in the field's own coordinates.
Point layoutOrigin(const TextField& field, PangoLayout* layout)
{
    double x = GUTTER;
    if (!field.isWordWrap) {
        // Unwrapped lines are aligned within the layout's own width by pango;
        // the layout itself is placed within the field's box here.
        PangoRectangle logical = logicalExtents(layout);
        double slack = innerWidth(field) - static_cast<double>(logical.width) / PANGO_SCALE;
        auto align = field.textFormat().align;
        if (align == TextDefinition::Align::CENTER)
            x += slack / 2;
        else if (align == TextDefinition::Align::RIGHT)
            x += slack;
        x -= static_cast<double>(logical.x) / PANGO_SCALE;
    }
    return {x, GUTTER};
}

Rect cursorAt(PangoLayout* layout, std::size_t displayIndex, Point origin)
{
    PangoRectangle strong;
    pango_layout_get_cursor_pos(layout, static_cast<int>(displayIndex), &strong, nullptr);
    return {origin.x + static_cast<double>(strong.x) / PANGO_SCALE,
            origin.y + static_cast<double>(strong.y) / PANGO_SCALE, 1,
            static_cast<double>(strong.height) / PANGO_SCALE};
}

} // namespace

Size measure(const TextField& field)
{
    if (field.text().empty() && field.composition().empty()) return {};
    LayoutPointer layout = makeLayout(field, sharedContext(), false);
    PangoRectangle logical = logicalExtents(layout.get());
    return {static_cast<double>(logical.width) / PANGO_SCALE, static_cast<double>(logical.height) / PANGO_SCALE};
}

void draw(const TextField& field, cairo_t* cr)
{
    if (!field.hasDrawing()) return;
    PangoContext* context = sharedContext();
    pango_cairo_update_context(cr, context);
    LayoutPointer layout = makeLayout(field, context, true);
    Point origin = layoutOrigin(field, layout.get());

    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, field.width(), field.height());
    cairo_clip(cr);
    if (field.outlineWidth() > 0) {
        // Stroked twice as wide as the outline, as the glyphs drawn over it hide the inner half.
        Argb c = field.outlineColor();
        cairo_move_to(cr, origin.x, origin.y);
        pango_cairo_layout_path(cr, layout.get());
        cairo_set_source_rgba(cr, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0,
                              alphaOf(c));
        cairo_set_line_width(cr, 2 * field.outlineWidth());
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, origin.x, origin.y);
    pango_cairo_show_layout(cr, layout.get());
    if (field.isInput && field.isFocused() && field.isCaretShown()) {
        Rect caret = cursorAt(layout.get(), displayIndex(field, field.caretIndex()), origin);
        Argb c = field.formatAt(field.caretIndex()).color;
        cairo_set_source_rgba(cr, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0,
                              alphaOf(c));
        cairo_rectangle(cr, caret.x, caret.y, caret.width, caret.height);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // Back to the measuring state, so measure() is not affected by the last target.
    pango_context_set_matrix(context, nullptr);
}

std::size_t indexAt(const TextField& field, Point local)
{
    if (field.text().empty()) return 0;
    LayoutPointer layout = makeLayout(field, sharedContext(), false);
    Point origin = layoutOrigin(field, layout.get());
    int index = 0, trailing = 0;
    pango_layout_xy_to_index(layout.get(), static_cast<int>((local.x - origin.x) * PANGO_SCALE),
                             static_cast<int>((local.y - origin.y) * PANGO_SCALE), &index, &trailing);
    const std::string shown = layoutText(field);
    std::size_t at = std::min(shown.size(), static_cast<std::size_t>(std::max(0, index)));
    // trailing counts characters past the one hit (the far half of it).
    for (int i = 0; i < trailing && at < shown.size(); ++i)
        at = static_cast<std::size_t>(g_utf8_next_char(shown.c_str() + at) - shown.c_str());
    at = fromLayoutIndex(field, at);
    // A hit inside the composition counts as the caret itself.
    const std::size_t caret = field.caretIndex(), composed = field.composition().size();
    if (at > caret && at < caret + composed) return caret;
    return at >= caret + composed ? at - composed : at;
}

Rect caretRect(const TextField& field, std::size_t index)
{
    LayoutPointer layout = makeLayout(field, sharedContext(), false);
    return cursorAt(layout.get(), displayIndex(field, std::min(index, field.text().size())),
                    layoutOrigin(field, layout.get()));
}

Resolution resolution(const TextField& field)
{
    Resolution result;
    LayoutPointer layout = makeLayout(field, sharedContext(), false);
    result.unknownGlyphs = pango_layout_get_unknown_glyphs_count(layout.get());
    PangoLayoutIter* iter = pango_layout_get_iter(layout.get());
    do {
        PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter);
        FcPattern* pattern = run == nullptr ? nullptr : patternOf(run->item->analysis.font);
        if (pattern == nullptr) continue;
        Resolution::Face face;
        face.family = stringOf(pattern, FC_FAMILY);
        face.file = stringOf(pattern, FC_FILE);
        FcPatternGetInteger(pattern, FC_INDEX, 0, &face.index);
        if (run->item->analysis.language != nullptr)
            face.language = pango_language_to_string(run->item->analysis.language);
        auto found = std::find(result.faces.begin(), result.faces.end(), face);
        if (found == result.faces.end()) found = result.faces.insert(found, face);
        result.spans.push_back({static_cast<std::size_t>(run->item->offset),
                                static_cast<std::size_t>(run->item->offset + run->item->length),
                                static_cast<std::size_t>(found - result.faces.begin())});
    } while (pango_layout_iter_next_run(iter));
    pango_layout_iter_free(iter);
    std::sort(result.spans.begin(), result.spans.end(),
              [](const Resolution::Span& a, const Resolution::Span& b) { return a.begin < b.begin; });
    return result;
}

} // namespace platform::TextLayout
