#include "TextLayout.hpp"

#include "Fonts.hpp"

#include <pango/pangocairo.h>
#include <pango/pangofc-font.h>

#include <algorithm>
#include <memory>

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
            if (context)
                g_object_unref(context);
        }
    };
    thread_local Holder holder;
    PangoFontMap* map = pango_cairo_font_map_get_default();
    if (holder.context && pango_context_get_font_map(holder.context) == map)
        return holder.context;
    if (holder.context)
        g_object_unref(holder.context);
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
std::size_t displayIndex(const TextField& field, std::size_t index, bool isEnd = false)
{
    bool isBefore = isEnd ? index <= field.caretIndex() : index < field.caretIndex();
    return isBefore ? index : index + field.composition().size();
}

void addRun(PangoAttrList* list, const TextField::Resolved& format, std::size_t begin, std::size_t end)
{
    if (begin >= end)
        return;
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
    if (field.isWordWrap) {
        pango_layout_set_width(layout.get(), static_cast<int>(innerWidth(field) * PANGO_SCALE));
        pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
    }
    const std::string shown = field.displayText();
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
        const std::size_t begin = field.caretIndex();
        addRun(attributes, field.formatAt(begin), begin, begin + composition.size());
        if (isDecorated)
            insertAttribute(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE), begin,
                            begin + composition.size());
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
    return {origin.x + static_cast<double>(strong.x) / PANGO_SCALE, origin.y + static_cast<double>(strong.y) / PANGO_SCALE,
            1, static_cast<double>(strong.height) / PANGO_SCALE};
}

} // namespace

Size measure(const TextField& field)
{
    if (field.text().empty() && field.composition().empty())
        return {};
    LayoutPointer layout = makeLayout(field, sharedContext(), false);
    PangoRectangle logical = logicalExtents(layout.get());
    return {static_cast<double>(logical.width) / PANGO_SCALE, static_cast<double>(logical.height) / PANGO_SCALE};
}

void draw(const TextField& field, cairo_t* cr)
{
    if (!field.hasDrawing())
        return;
    PangoContext* context = sharedContext();
    pango_cairo_update_context(cr, context);
    LayoutPointer layout = makeLayout(field, context, true);
    Point origin = layoutOrigin(field, layout.get());

    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, field.width(), field.height());
    cairo_clip(cr);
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
    if (field.text().empty())
        return 0;
    LayoutPointer layout = makeLayout(field, sharedContext(), false);
    Point origin = layoutOrigin(field, layout.get());
    int index = 0, trailing = 0;
    pango_layout_xy_to_index(layout.get(), static_cast<int>((local.x - origin.x) * PANGO_SCALE),
                             static_cast<int>((local.y - origin.y) * PANGO_SCALE), &index, &trailing);
    const std::string shown = field.displayText();
    std::size_t at = std::min(shown.size(), static_cast<std::size_t>(std::max(0, index)));
    // trailing counts characters past the one hit (the far half of it).
    for (int i = 0; i < trailing && at < shown.size(); ++i)
        at = static_cast<std::size_t>(g_utf8_next_char(shown.c_str() + at) - shown.c_str());
    // A hit inside the composition counts as the caret itself.
    const std::size_t caret = field.caretIndex(), composed = field.composition().size();
    if (at > caret && at < caret + composed)
        return caret;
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
        if (run == nullptr || !PANGO_IS_FC_FONT(run->item->analysis.font))
            continue;
        FcPattern* pattern = pango_fc_font_get_pattern(PANGO_FC_FONT(run->item->analysis.font)); // not ours
        if (pattern == nullptr)
            continue;
        Resolution::Face face;
        FcChar8* value = nullptr;
        if (FcPatternGetString(pattern, FC_FAMILY, 0, &value) == FcResultMatch)
            face.family = reinterpret_cast<const char*>(value);
        if (FcPatternGetString(pattern, FC_FILE, 0, &value) == FcResultMatch)
            face.file = reinterpret_cast<const char*>(value);
        FcPatternGetInteger(pattern, FC_INDEX, 0, &face.index);
        if (run->item->analysis.language != nullptr)
            face.language = pango_language_to_string(run->item->analysis.language);
        if (std::find(result.faces.begin(), result.faces.end(), face) == result.faces.end())
            result.faces.push_back(face);
    } while (pango_layout_iter_next_run(iter));
    pango_layout_iter_free(iter);
    return result;
}

} // namespace platform::TextLayout
