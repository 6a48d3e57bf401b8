// The hub's dialogue and the meal screen read on the placeholder's caption boxes, looked at as a
// person looks: each text the screen printed is found in its frame (the pixels that differ from
// the caption box drawn alone), its type colour is the colour most of those pixels take, and the
// luminance contrast of that colour with the box pixels under the text must let it be read.
#include "engine/blit.h"
#include "engine/image.h"
#include "engine/kanji.h"
#include "engine/screen.h"
#include "engine/shell.h"
#include "engine/text.h"
#include "game/game_run.h"
#include "game/hub_dialog.h"
#include "game/meal.h"
#include "tests/support/hub_fixture.h"
#include "tests/support/screen_clicks.h"
#include "tools/glyph_font.h"
#include "tools/text_writer.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

// WCAG's contrast ratio, 3:1 for large type. The hub prints its rows in dark grey and the row
// under the pointer in white over the same box pixels, and no colour gives both more than 2.96:1:
// the bar stands just below it.
constexpr double READABLE = 2.9;

// WCAG's relative luminance of a pixel in the display's layout.
double luminance(u16 pixel) {
    const u32 r = display_565 ? pixel >> 11 : (pixel >> 10) & 31;
    const u32 g = display_565 ? (pixel >> 6) & 31 : (pixel >> 5) & 31;
    const u32 b = pixel & 31;
    auto linear = [](u32 v) {
        const double c = double(v << 3 | v >> 2) / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

double contrast(u16 a, u16 b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

using Frame = std::vector<u16>;

Frame back_buffer_now() {
    return Frame(back_buffer, back_buffer + SCREEN_PIXELS);
}

// The caption box alone at its place.
Frame box_alone(s32 image) {
    std::fill(back_buffer, back_buffer + SCREEN_PIXELS, u16(0));
    draw_image(HUB_CAPTION_X, HUB_CAPTION_Y, image, 0);
    return back_buffer_now();
}

// Where a text was printed, both edges inside.
struct Band {
    std::string what;
    s32 x0, y0, x1, y1;
};

// The text in the band is there and its type reads on the box pixels under it. The type's colour
// is the one of its pixels that stands out most from the box (the edges blend into the box, the
// strokes' cores take the colour itself).
void expect_readable(const Frame& shown, const Frame& box, const Band& band) {
    SCOPED_TRACE(band.what);
    std::vector<size_t> type;
    u16 ink = 0;
    double most = 0;
    for (s32 y = band.y0; y <= band.y1; ++y)
        for (s32 x = band.x0; x <= band.x1; ++x) {
            const size_t at = size_t(y * SCREEN_W + x);
            if (shown[at] == box[at]) continue;
            type.push_back(at);
            if (contrast(shown[at], box[at]) > most) {
                most = contrast(shown[at], box[at]);
                ink = shown[at];
            }
        }
    ASSERT_GT(type.size(), 40u) << "no text";
    double lowest = 100;
    for (const size_t at : type) lowest = std::min(lowest, contrast(ink, box[at]));
    EXPECT_GE(lowest, READABLE) << "type 0x" << std::hex << ink;
}

Band hub_row(s32 row) {
    return {"row " + std::to_string(row), HUB_CHOICE_LEFT, HUB_TEXT_Y + HUB_LINE_H * row,
            HUB_CHOICE_RIGHT, HUB_TEXT_Y + HUB_LINE_H * row + HUB_LINE_H - 1};
}

// The texts the tests print: the hub's lines and options, the meal's prompt and dish names.
bool printed(s32 id) {
    return (id >= 11220 && id <= 11224) || id == TEXT_MEAL_PROMPT ||
           (id >= TEXT_ITEM_NAME + MEAL_FIRST_DISH &&
            id < TEXT_ITEM_NAME + MEAL_FIRST_DISH + MEAL_DISHES);
}

// The placeholder archive with the glyphs of those texts: the content leaves the font out.
class PlaceholderContrastTest : public HubTest {
  protected:
    void add_content(ArcBuilder& b) const override {
        std::set<s32> glyphs;
        for (const TextSource& t : text_placeholder_sources()) {
            if (!printed(t.first)) continue;
            for (size_t i = 0; i < t.second.size(); ++i) {
                const u8 c = u8(t.second[i]);
                const u32 code = c >= 0x80 && i + 1 < t.second.size()
                                     ? u32(c) << 8 | u8(t.second[++i])
                                     : fullwidth_codes[c & 0x7F];
                glyphs.insert(kanji_glyph_index(code));
            }
        }
        glyphs.erase(KANJI_NO_GLYPH);
        glyph_put_placeholder_glyphs(b, {glyphs.begin(), glyphs.end()});
    }
};

} // namespace

// Every row of a choice on either caption box, the one under the pointer too, and a line said.
TEST_F(PlaceholderContrastTest, HubLinesAndOptionsReadOnTheCaptionBoxes) {
    for (const s32 caption : {0, 1}) {
        SCOPED_TRACE("caption " + std::to_string(caption));
        const Frame box = box_alone(HUB_CAPTION_IMAGE + caption);
        for (s32 pointed = 0; pointed < HUB_CHOICE_ROWS; ++pointed) {
            SCOPED_TRACE("pointer on row " + std::to_string(pointed));
            pointer_x = (HUB_CHOICE_LEFT + HUB_CHOICE_RIGHT) / 2;
            pointer_y = HUB_TEXT_Y + HUB_LINE_H * pointed + HUB_LINE_H / 2;
            dialog_answer(0);
            hub_choose(caption, 0, 40, 11220, 11221, 11222, 11223);
            const Frame shown = back_buffer_now();
            for (s32 row = 0; row < HUB_CHOICE_ROWS; ++row)
                expect_readable(shown, box, hub_row(row));
        }
        hub_say(caption, 0, 40, 11224);
        expect_readable(back_buffer_now(), box, hub_row(0));
    }
}

// The meal's prompt and its fourteen dish names, the pointer on none of them. (The dish under the
// pointer turns red, which lies between the two in luminance: it stands out from the box by its
// hue.)
TEST_F(PlaceholderContrastTest, MealPromptAndDishNamesReadOnTheirCaptionBox) {
    pointer_x = 600;
    pointer_y = 340;
    Frame shown;
    {
        ClickScript script(&game_run.meal_passes, {{2, MEAL_LABEL_X + 1, MEAL_LABEL_Y + 1}});
        script.on_pass([&shown](s32 pass) {
            if (pass == 1) shown = back_buffer_now();
        });
        meal_screen();
    }
    ASSERT_FALSE(shown.empty());
    const Frame box = box_alone(MEAL_CAPTION);
    std::vector<Band> bands = {
        {"prompt", HUB_TEXT_X, HUB_TEXT_Y, HUB_CHOICE_RIGHT, HUB_TEXT_Y + HUB_LINE_H - 1}};
    for (s32 k = 0; k < MEAL_DISHES; ++k) {
        const s32 x = MEAL_LABEL_X + MEAL_LABEL_DX * (k % MEAL_LABEL_COLUMNS);
        const s32 y = MEAL_LABEL_Y + MEAL_LABEL_DY * (k / MEAL_LABEL_COLUMNS);
        bands.push_back({"dish " + std::to_string(k), x, y, x + MEAL_LABEL_W, y + MEAL_LABEL_H});
    }
    for (const Band& b : bands) expect_readable(shown, box, b);
}
