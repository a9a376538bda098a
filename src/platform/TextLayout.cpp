#include "TextLayout.hpp"

#include <pango/pangocairo.h>

#include <algorithm>
#include <memory>

namespace platform::TextLayout {

namespace {

constexpr double GUTTER = TextField::GUTTER;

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

LayoutPointer makeLayout(const TextField& field, PangoContext* context)
{
    const TextField::Resolved& format = field.textFormat();
    LayoutPointer layout(pango_layout_new(context));
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, format.font.c_str());
    pango_font_description_set_absolute_size(font, std::max(1.0, format.size) * PANGO_SCALE);
    pango_font_description_set_weight(font, format.isBold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(layout.get(), font);
    pango_font_description_free(font);
    pango_layout_set_spacing(layout.get(), static_cast<int>(format.leading * PANGO_SCALE));
    PangoAlignment alignment = PANGO_ALIGN_LEFT;
    if (format.align == TextDefinition::Align::CENTER)
        alignment = PANGO_ALIGN_CENTER;
    else if (format.align == TextDefinition::Align::RIGHT)
        alignment = PANGO_ALIGN_RIGHT;
    pango_layout_set_alignment(layout.get(), alignment);
    if (field.isWordWrap) {
        pango_layout_set_width(layout.get(), static_cast<int>(innerWidth(field) * PANGO_SCALE));
        pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
    }
    pango_layout_set_text(layout.get(), field.text().c_str(), -1);
    return layout;
}

PangoRectangle logicalExtents(PangoLayout* layout)
{
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    return logical;
}

} // namespace

Size measure(const TextField& field)
{
    if (field.text().empty())
        return {};
    LayoutPointer layout = makeLayout(field, sharedContext());
    PangoRectangle logical = logicalExtents(layout.get());
    return {static_cast<double>(logical.width) / PANGO_SCALE, static_cast<double>(logical.height) / PANGO_SCALE};
}

void draw(const TextField& field, cairo_t* cr)
{
    if (field.text().empty())
        return;
    PangoContext* context = sharedContext();
    pango_cairo_update_context(cr, context);
    LayoutPointer layout = makeLayout(field, context);
    PangoRectangle logical = logicalExtents(layout.get());

    double x = GUTTER;
    if (!field.isWordWrap) {
        // Unwrapped lines are aligned within the layout's own width by pango;
        // the layout itself is placed within the field's box here.
        double slack = innerWidth(field) - static_cast<double>(logical.width) / PANGO_SCALE;
        auto align = field.textFormat().align;
        if (align == TextDefinition::Align::CENTER)
            x += slack / 2;
        else if (align == TextDefinition::Align::RIGHT)
            x += slack;
        x -= static_cast<double>(logical.x) / PANGO_SCALE;
    }

    Argb color = field.textFormat().color;
    // Colours given as plain 0xRRGGBB carry no alpha byte and mean opaque.
    double alpha = (color >> 24) == 0 ? 1.0 : ((color >> 24) & 0xFF) / 255.0;
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, field.width(), field.height());
    cairo_clip(cr);
    cairo_set_source_rgba(cr, ((color >> 16) & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0, (color & 0xFF) / 255.0,
                          alpha);
    cairo_move_to(cr, x, GUTTER);
    pango_cairo_show_layout(cr, layout.get());
    cairo_restore(cr);
    // Back to the measuring state, so measure() is not affected by the last target.
    pango_context_set_matrix(context, nullptr);
}

} // namespace platform::TextLayout
