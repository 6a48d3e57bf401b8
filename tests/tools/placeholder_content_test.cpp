// The placeholder archive as a player meets it: every picture that the item master, the item
// tables and the roster name is there; the light-ring lamps, the light puzzle's dark lamps, the
// two-track game's hit windows and the boxes the hand, dice, aiming, pop-up and bait games check
// can be seen; the backdrops are light under dark text; and the placeholder texts fit every place
// a screen prints them in and still show their ids, the words of the answers and buttons, or the
// player's name.
#include "calendar/ingredient_course.h"
#include "data/item_tables.h"
#include "data/items.h"
#include "data/roster.h"
#include "engine/dialog.h"
#include "engine/gisk.h"
#include "engine/kanji.h"
#include "engine/kanji_print.h"
#include "engine/world/walk.h"
#include "game/pick_screens.h"
#include "minigames/aim.h"
#include "minigames/bait_catch.h"
#include "minigames/dice.h"
#include "minigames/hands.h"
#include "minigames/light_puzzle.h"
#include "minigames/light_ring.h"
#include "minigames/minigames_run.h"
#include "minigames/popup.h"
#include "minigames/tracks.h"
#include "scripts/episodes/quiz_maze.h"
#include "tests/support/sprite_decode.h"
#include "tests/tools/placeholder_fixture.h"
#include "tools/arcbuild.h"
#include "tools/placeholder_images.h"
#include "tools/text_columns.h"
#include "tools/text_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using placeholder_fixture::content;
using placeholder_fixture::image;

// A sprite's pixels as 5-5-5 colours of its first palette, -1 where it is see-through.
struct Pixels {
    s32 w = 0, h = 0;
    std::vector<s32> colour;
    s32 at(s32 x, s32 y) const { return colour[size_t(y * w + x)]; }
};

Pixels pixels(s32 id) {
    Pixels px;
    const std::vector<u8>* bytes = image(id);
    if (bytes == nullptr) {
        ADD_FAILURE() << "no image " << id;
        return px;
    }
    const SpriteSource s = sprite_decode(bytes->data());
    px.w = s.width;
    px.h = s.height;
    px.colour.assign(s.cells.size(), -1);
    for (size_t i = 0; i < s.cells.size(); ++i)
        if (s.cells[i] != SPRITE_CLEAR && !s.palettes.empty())
            px.colour[i] = s.palettes[0][size_t(s.cells[i])];
    return px;
}

// Light enough for dark text: the three 5-bit channels add up to 60 or more (of 93).
bool light(s32 colour) {
    return colour >= 0 && (colour >> 10 & 31) + (colour >> 5 & 31) + (colour & 31) >= 60;
}

TEST(PlaceholderContent, EveryPictureTheTablesNameIsThere) {
    init_item_master();
    init_item_tables();
    init_roster();
    std::set<s32> items;
    for (s32 n = 0; n < ITEM_COUNT; ++n) {
        const ItemEntry& e = item_master[n];
        if (e.value != 0 || e.kind != ITEM_KIND_NONE || e.requirement != 0) items.insert(n);
        if (e.result >= 0) items.insert(e.result); // what an appraisal gives
    }
    for (s32 s = 0; s < EQUIP_SLOT_COUNT; ++s)
        for (s32 i = 0; i < EQUIP_SLOT_ITEMS[s]; ++i) items.insert(EQUIP_SLOT_FIRST_ITEM[s] + i);
    for (const EquipEntry& e : equip_table) items.insert(e.item);
    for (const ConsumableEntry& e : consumable_table)
        for (const Ingredient& g : e.ingredients)
            if (g.item >= 0) items.insert(g.item);
    for (const s32 item : items)
        EXPECT_NE(image(IMAGE_ITEM_BASE + item), nullptr) << "item " << item;

    for (s32 p = 0; p < ROSTER_SIZE; ++p) {
        if (roster[p].hub_portrait >= 0) {
            EXPECT_NE(image(62000 + roster[p].hub_portrait), nullptr) << "roster " << p;
        }
    }
}

// The player is seen walking and running on the map: every frame the walk shows in both sprite
// sets (the running frames lie PLAYER_RUN_OFFSET above the walking ones), in the protagonist's
// colour that no resident's figure has, with its shadow in the next image.
TEST(PlaceholderContent, ThePlayersFramesAreThere) {
    const s32 resident = pixels(4222).at(20, 40);
    ASSERT_NE(resident, s32(PLACEHOLDER_PROTAGONIST));
    for (const s32 base : {PLAYER_BASE, PLAYER_BASE_ALT})
        for (s32 sector = 0; sector < 8; ++sector) {
            std::vector<s32> frames = {stand_frames[sector]};
            for (s32 step = 0; step <= 14; step += 2)
                for (const s32 run : {0, PLAYER_RUN_OFFSET})
                    frames.push_back(walk_groups[sector] + step + run);
            for (const s32 f : frames) {
                ASSERT_NE(image(base + f), nullptr) << base << "+" << f;
                EXPECT_EQ(pixels(base + f).at(20, 40), s32(PLACEHOLDER_PROTAGONIST))
                    << base << "+" << f;
                EXPECT_NE(image(base + f + 1), nullptr) << "shadow of " << base << "+" << f;
            }
        }
}

TEST(PlaceholderContent, GamePicturesShowWhatThePlayerLooksFor) {
    // The light ring: the lamp frame (drawn 5 pixels up and left of its lamp) leaves the lamp
    // seen, and a prize's lamp and panel field share a colour that another prize's lack.
    const Pixels frame = pixels(25299);
    ASSERT_EQ(frame.w, 60);
    for (s32 y = 5; y < 5 + 67; ++y)
        for (s32 x = 5; x < 5 + 50; ++x) ASSERT_EQ(frame.at(x, y), -1) << x << ", " << y;
    const auto fill = [](s32 id) { return pixels(id).at(20, 40); };
    EXPECT_EQ(fill(RING_LAMP_IMAGE + 7), fill(RING_PANEL_IMAGE + 7));
    EXPECT_NE(fill(RING_LAMP_IMAGE + 7), fill(RING_LAMP_IMAGE + 8));

    // The light puzzle: the board outlines every lamp's box, since a dark lamp has no picture.
    const Pixels board = pixels(LAMP_BOARD_IMAGE);
    const s32 paper = board.at(620, 300);
    for (const LampSpec& lamp : lamp_specs) {
        EXPECT_NE(board.at(lamp.x, lamp.y + LAMP_BOX_H / 2), paper) << lamp.image;
        EXPECT_NE(board.at(lamp.x + LAMP_BOX_W, lamp.y + LAMP_BOX_H / 2), paper) << lamp.image;
    }

    // The two-track game: down the middle of each track the backdrop is plain exactly where a
    // mark lies while it can be hit (tops 21..33, 24 rows tall), and marked just above and below.
    const Pixels tracks = pixels(25600);
    for (const s32 x : {72 + 22, 128 + 22}) {
        const s32 plain = tracks.at(x, 40);
        EXPECT_NE(tracks.at(x, TRACKS_BAND_ABOVE), plain) << x;
        EXPECT_NE(tracks.at(x, TRACKS_BAND_BELOW - 1 + 24), plain) << x;
        for (s32 y = TRACKS_BAND_ABOVE + 1; y < TRACKS_BAND_BELOW - 1 + 24; ++y)
            EXPECT_EQ(tracks.at(x, y), plain) << x << ", " << y;
    }

    // Light paper under the dark texts: the message line of the light ring, the light puzzle's
    // lines, the two-track game's labels, the character screen, a hub backdrop.
    EXPECT_TRUE(light(pixels(25298).at(100, 350)));
    EXPECT_TRUE(light(pixels(LAMP_BACKDROP_IMAGE).at(100, 350)));
    EXPECT_TRUE(light(pixels(25600).at(100, 340)));
    EXPECT_TRUE(light(pixels(900).at(300, 400)));
    EXPECT_TRUE(light(pixels(60400).at(200, 150)));
}

// The smallest box around the screen points for which `hit` holds (what a game's hit test takes).
FrameBox box_of(const std::function<bool(s32, s32)>& hit) {
    FrameBox b{640, 480, -1, -1};
    for (s32 y = 0; y < 480; ++y)
        for (s32 x = 0; x < 640; ++x)
            if (hit(x, y)) b = {std::min(b.x0, x), std::min(b.y0, y), std::max(b.x1, x), y};
    return b;
}

TEST(PlaceholderContent, MiniGamePicturesOutlineTheBoxesTheGamesCheck) {
    // A box a game checks, in screen pixels, on the picture drawn at (x, y).
    struct Case {
        std::string what;
        s32 image, x, y;
        FrameBox box;
    };
    std::vector<Case> cases;
    const FrameBox menu = box_of([](s32 x, s32 y) { return frame_menu_row(x, y) != 0; });
    cases.push_back({"hand game's menu", HANDS_BACKDROP_IMAGE, 0, 0, menu});
    cases.push_back({"dice game's menu", DICE_BACKDROP_IMAGE, 0, 0, menu});

    for (s32 hole = 0; hole < POPUP_HOLES; ++hole) {
        PopupFigure figure;
        figure.kind = 2;
        figure.hole = hole;
        figure.t = 4;
        const FrameBox hit =
            box_of([&figure](s32 x, s32 y) { return popup_figure_hit_by(figure, x, y); });
        cases.push_back({"pop-up hole " + std::to_string(hole), POPUP_FIELD_IMAGE, POPUP_FIELD_X,
                         POPUP_FIELD_Y, hit});
        if (hole == 0)
            for (s32 kind = 2; kind < POPUP_KINDS; ++kind)
                cases.push_back({"pop-up figure of kind " + std::to_string(kind),
                                 POPUP_BODY_IMAGE + POPUP_KINDS_TABLE[kind].face, POPUP_BODY_X[0],
                                 POPUP_BODY_Y[0], hit});
    }

    for (s32 kind = 0; kind < AIM_KINDS; ++kind) {
        if (kind == AIM_BOARD || kind == 3) continue; // the board by stage, the main by spots
        AimSlot slot;
        slot.kind = kind;
        slot.x = 300;
        slot.y = 200;
        const AimKind& k = AIM_KIND_TABLE[kind];
        cases.push_back({"aiming target of kind " + std::to_string(kind), k.image,
                         slot.x - k.anchor_x, slot.y - k.anchor_y,
                         box_of([&slot](s32 x, s32 y) { return aim_target_hit_by(slot, x, y); })});
    }
    for (s32 stage = 1; stage <= 3; ++stage) {
        minigames_run.aim_state.stage = stage;
        AimSlot board;
        board.kind = AIM_BOARD;
        cases.push_back({"board in stage " + std::to_string(stage), AIM_BOARD_STAGE_IMAGE + stage,
                         AIM_BOARD_X, AIM_BOARD_Y, box_of([&board](s32 x, s32 y) {
                             return aim_target_hit_by(board, x, y);
                         })});
    }
    minigames_run.aim_state = AimState{};
    const FrameBox names = box_of([](s32 x, s32 y) {
        for (s32 i = 0; i < FRAME_CHOOSER_ENTRIES; ++i)
            if (frame_box_has(frame_chooser_box(i), x, y)) return true;
        return false;
    });
    cases.push_back({"aiming tools", AIM_CHOOSER_IMAGE, FRAME_CHOOSER_X, FRAME_CHOOSER_Y, names});
    cases.push_back({"bait game's rods and baits", 25152, FRAME_CHOOSER_X, FRAME_CHOOSER_Y, names});

    for (s32 zone = 0; zone < BAIT_ZONES; ++zone)
        for (s32 f = 0; f < BAIT_WATER_FRAMES; ++f)
            cases.push_back({"bait zone " + std::to_string(zone), BAIT_WATER_IMAGE + f,
                             BAIT_WATER_X, BAIT_WATER_Y,
                             box_of([zone](s32 x, s32 y) { return bait_zone_at(x, y) == zone; })});
    cases.push_back({"rod button", BAIT_BACKDROP_IMAGE, 0, 0, BAIT_ROD_BOX});
    cases.push_back({"bait button", BAIT_BACKDROP_IMAGE, 0, 0, BAIT_BAIT_BOX});

    // Ink just outside each edge's middle, the picture's own pixels just inside (edges past the
    // picture are not looked at).
    const auto ink = [](s32 colour) { return colour == 0x0421; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_LE(c.box.x0, c.box.x1);
        const Pixels p = pixels(c.image);
        const s32 x0 = c.box.x0 - c.x, x1 = c.box.x1 - c.x, y0 = c.box.y0 - c.y,
                  y1 = c.box.y1 - c.y;
        const s32 xm = (x0 + x1) / 2, ym = (y0 + y1) / 2;
        const struct {
            s32 out_x, out_y, in_x, in_y;
        } edges[] = {
            {x0 - 1, ym, x0, ym}, {x1 + 1, ym, x1, ym}, {xm, y0 - 1, xm, y0}, {xm, y1 + 1, xm, y1}};
        for (const auto& e : edges) {
            if (e.out_x < 0 || e.out_y < 0 || e.out_x >= p.w || e.out_y >= p.h) continue;
            EXPECT_TRUE(ink(p.at(e.out_x, e.out_y)))
                << c.image << " at " << e.out_x << ", " << e.out_y;
            EXPECT_FALSE(ink(p.at(e.in_x, e.in_y)))
                << c.image << " at " << e.in_x << ", " << e.in_y;
        }
    }
}

TEST(PlaceholderContent, MiniGameScreensReadAndShowWhatToClick) {
    // The aiming overlay is open over the field alone; the bait backdrop over the water alone.
    const Pixels overlay = pixels(AIM_OVERLAY_IMAGE);
    const FrameBox f = AIM_FIELD_BOX;
    EXPECT_EQ(overlay.at(f.x0, f.y0), -1);
    EXPECT_EQ(overlay.at(f.x1, f.y1), -1);
    EXPECT_NE(overlay.at(f.x0 - 1, f.y0), -1);
    EXPECT_NE(overlay.at(f.x1 + 1, f.y1), -1);
    const Pixels bait = pixels(BAIT_BACKDROP_IMAGE);
    EXPECT_EQ(bait.at(BAIT_WATER_X, BAIT_FAR_BANK_Y), -1);
    EXPECT_EQ(bait.at(BAIT_WATER_X + 300, BAIT_WATER_Y + 150), -1);
    EXPECT_NE(bait.at(BAIT_WATER_X - 1, BAIT_WATER_Y), -1);

    // Light under the dark lines (the top and bottom lines, the menu), dark under the white
    // status columns and the quit button.
    struct Spot {
        s32 image, x, y;
        bool light;
    };
    const Spot spots[] = {
        {HANDS_BACKDROP_IMAGE, 200, 50, true},   {HANDS_BACKDROP_IMAGE, 100, 380, true},
        {DICE_BACKDROP_IMAGE, 200, 50, true},    {DICE_BACKDROP_IMAGE, 100, 380, true},
        {DICE_BACKDROP_IMAGE, 520, 200, true},   {AIM_OVERLAY_IMAGE, 100, 345, true},
        {AIM_OVERLAY_IMAGE, 100, 100, false},    {AIM_OVERLAY_IMAGE, 550, 150, false},
        {AIM_OVERLAY_IMAGE, 620, 440, false},    {POPUP_BACKDROP_IMAGE, 550, 150, false},
        {POPUP_BACKDROP_IMAGE, 620, 440, false}, {POPUP_FIELD_IMAGE, 100, 315, true},
        {BAIT_BACKDROP_IMAGE, 100, 350, true},   {BAIT_BACKDROP_IMAGE, 550, 100, false},
        {BAIT_BACKDROP_IMAGE, 50, 50, false},    {BAIT_BACKDROP_IMAGE, 620, 440, false},
    };
    for (const Spot& s : spots)
        EXPECT_EQ(light(pixels(s.image).at(s.x, s.y)), s.light)
            << s.image << " at " << s.x << ", " << s.y;

    // The pop-up figure not to hit has a fill of its own; a hand shows one fill on both sides of
    // the table and another than the other hands'.
    const s32 leave = pixels(POPUP_BODY_IMAGE + POPUP_WRONG_FACE).at(10, 110);
    for (s32 kind = 2; kind < POPUP_KINDS; ++kind)
        EXPECT_NE(pixels(POPUP_BODY_IMAGE + POPUP_KINDS_TABLE[kind].face).at(10, 110), leave)
            << kind;
    for (s32 hand = 0; hand < HANDS_HANDS; ++hand) {
        const s32 fill = pixels(HANDS_OPPONENT_HAND_IMAGE + hand).at(90, 80);
        EXPECT_EQ(pixels(HANDS_PLAYER_HAND_IMAGE + hand).at(90, 80), fill) << hand;
        EXPECT_NE(pixels(HANDS_OPPONENT_HAND_IMAGE + (hand + 1) % HANDS_HANDS).at(90, 80), fill)
            << hand;
    }

    // A die's faces tell apart; a main target's open spot is as large as the box a shot must hit.
    for (s32 face = 1; face < DICE_FACES; ++face)
        EXPECT_NE(pixels(DICE_FACE_IMAGE + face).colour, pixels(DICE_FACE_IMAGE).colour) << face;
    EXPECT_EQ(pixels(25092).w, AIM_SPOT_SIZE + 1);
    EXPECT_EQ(pixels(25092).h, AIM_SPOT_SIZE + 1);
}

// Every place where a screen prints a text in a room of fixed size holds every text it may print
// there, as the printers measure it (a name escape as a name of the longest a new game takes),
// keeps the line's start blank where a neighbour crosses it, stays in type small enough where a
// picture covers the lower part of the line, and leaves the size the screen prints in; the text
// still shows its id, all of it where the smallest type has room, or the word of a button or
// answer, or the player's name.
// The unusable mark over a grid cell's name strikes it out along its middle and leaves the rest
// of it readable: see-through below the line up to its own id (the names end before that id).
TEST(PlaceholderContent, TheUnusableMarkStrikesANameOutAndLeavesItReadable) {
    const Pixels m = pixels(PICK_UNUSABLE_IMAGE);
    ASSERT_EQ(m.w, PICK_CELL_W);
    const s32 id_x = placeholder_strike_id_x(PICK_UNUSABLE_IMAGE, m.w);
    ASSERT_GT(id_x, PICK_CELL_W / 2);
    s32 struck = 0, hidden = 0;
    for (s32 x = 0; x < m.w; ++x) struck += m.at(x, 0) >= 0;
    for (s32 y = 2; y < m.h; ++y)
        for (s32 x = 0; x < id_x; ++x) hidden += m.at(x, y) >= 0;
    EXPECT_EQ(struck, m.w);
    EXPECT_EQ(hidden, 0) << "pixels of a name hidden under the mark";
}

TEST(PlaceholderContent, EveryPrintPlaceHoldsItsTextsAndShowsWhatTheyAre) {
    std::map<s32, std::string> texts;
    for (const TextSource& t : text_placeholder_sources()) texts.emplace(t.first, t.second);
    std::map<s32, std::string> words, names;
    for (const TextWord& w : text_words()) words.emplace(w.id, w.word);
    for (const TextName& n : text_name_texts()) names.emplace(n.id, n.text);
    // A name part as long as the name entry takes: two Big5 characters ("中文").
    const std::string part = "\xA4\xA4\xA4\xE5";
    ASSERT_EQ(s32(part.size()), 2 * TEXT_NAME_ESCAPE_CHARS);

    // The room each id has in its tightest place past the blank start, and whether every place
    // lets it print its digits smaller.
    std::map<s32, s32> tightest;
    std::map<s32, bool> smaller;
    for (const TextPlace& place : text_print_places())
        for (s32 id = place.first; id <= place.last; ++id) {
            const s32 room = place.room - place.lead;
            tightest[id] = tightest.count(id) ? std::min(tightest[id], room) : room;
            smaller[id] = (!smaller.count(id) || smaller[id]) && place.only_size;
        }

    kanji_spacing = 0;
    std::set<s32> seen;
    for (const TextPlace& place : text_print_places()) {
        SCOPED_TRACE(place.where);
        ASSERT_LE(place.first, place.last);
        for (s32 id = place.first; id <= place.last; ++id) {
            const std::string& text = texts.at(u16(id));
            SCOPED_TRACE(id);
            std::string printed;
            for (size_t i = 0; i < text.size(); ++i) {
                if (u8(text[i]) == TEXT_ESCAPE) {
                    printed += part;
                    ++i;
                } else {
                    printed += text[i];
                }
            }
            kanji_size = (place.size - 8) / 4;
            EXPECT_LE(kanji_measure(printed.c_str()), place.room) << text;
            EXPECT_GE(text_placeholder_lead(text, place.size), place.lead) << text;
            if (place.across > 0) {
                EXPECT_LE(text_placeholder_tallest(text, place.size), place.across) << text;
            }
            if (text.find("$S") != std::string::npos) {
                EXPECT_TRUE(place.only_size) << text;
                EXPECT_EQ(kanji_size, (place.size - 8) / 4) << text;
            }
            if (!seen.insert(id).second) continue;

            // What it shows once the size markup and the blanks before it are taken out.
            std::string shown;
            for (size_t i = 0; i < text.size(); ++i) {
                if (text[i] == '$')
                    i += 3;
                else if (text[i] != ' ' || !shown.empty())
                    shown += text[i];
            }
            const std::string digits = std::to_string(id);
            if (names.count(id)) {
                EXPECT_EQ(text, names.at(id));
                EXPECT_NE(text.find("`a"), std::string::npos) << "the family name";
                continue;
            }
            if (words.count(id)) {
                const std::string& word = words.at(id);
                EXPECT_EQ(shown.substr(0, word.size()), word) << text;
                if (shown.size() > word.size()) {
                    EXPECT_EQ(shown.substr(word.size()), digits) << text;
                }
                continue;
            }
            ASSERT_FALSE(shown.empty());
            if (shown.size() > digits.size()) shown = shown.substr(shown.size() - digits.size());
            EXPECT_EQ(digits.substr(digits.size() - shown.size()), shown) << text;
            if (smaller.at(id) && s32(digits.size()) * 8 <= tightest.at(id)) {
                EXPECT_EQ(shown, digits) << text;
            }
        }
    }
    kanji_size = 4;

    // The two answers of each confirmation read apart, and no two buttons of one screen say the
    // same.
    for (const auto& [one, other] : {std::pair{715, 716}, {326, 327}, {328, 329}, {3338, 3339}}) {
        ASSERT_TRUE(words.count(one) && words.count(other)) << one;
        EXPECT_NE(words.at(one), words.at(other)) << one;
    }
}

// The source tree's top: a relative __FILE__ is relative to the build folder, which also holds
// the test program.
std::filesystem::path source_top() {
    std::filesystem::path source(__FILE__);
    if (source.is_relative())
        source = std::filesystem::read_symlink("/proc/self/exe").parent_path() / source;
    return source.parent_path().parent_path().parent_path(); // from tests/tools/
}

// The calls of the listed printers in one source text: each printer's id argument, its blanks
// run together. A printer's own definition (after its return type) is no call.
std::vector<std::string> printed_arguments(const std::string& text) {
    std::vector<std::string> found;
    for (const TextPrinter& printer : text_printers()) {
        const std::string name = std::string(printer.name) + "(";
        for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
            const bool word_start =
                at == 0 || !(std::isalnum(u8(text[at - 1])) || text[at - 1] == '_');
            if (!word_start) continue;
            const std::string before = text.substr(at >= 5 ? at - 5 : 0, at >= 5 ? 5 : at);
            if (before.ends_with("s32 ") || before.ends_with("void ")) continue;
            std::vector<std::string> args(1);
            s32 depth = 0;
            for (size_t i = at + name.size(); i < text.size(); ++i) {
                const char c = text[i];
                if (c == '(' || c == '[' || c == '{') ++depth;
                if (c == ')' || c == ']' || c == '}') {
                    if (depth == 0) break;
                    --depth;
                }
                if (c == ',' && depth == 0)
                    args.emplace_back();
                else
                    args.back() += c;
            }
            if (printer.argument >= s32(args.size())) continue;
            std::string arg;
            for (const char c : args[size_t(printer.argument)]) {
                if (std::isspace(u8(c))) {
                    if (!arg.empty() && arg.back() != ' ') arg += ' ';
                } else {
                    arg += c;
                }
            }
            while (!arg.empty() && arg.back() == ' ') arg.pop_back();
            found.push_back(arg);
        }
    }
    return found;
}

// Every call of the game's code that prints a text by id has its entry in the list of print
// calls, and every entry names a call the code still makes: a new print call cannot go unlisted.
// A placed call's ids all have their rooms among the print places (which the test above holds
// every placeholder text to); a call left open or handed on says why.
TEST(PlaceholderContent, EveryPrintCallIsListedAndItsPlacedIdsHaveRooms) {
    const std::filesystem::path top = source_top();
    std::set<std::pair<std::string, std::string>> made;
    for (const char* folder : {"engine", "game", "battle", "minigames", "calendar", "scripts"}) {
        ASSERT_TRUE(std::filesystem::is_directory(top / folder)) << top / folder;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(top / folder)) {
            if (entry.path().extension() != ".cpp") continue;
            std::ifstream in(entry.path());
            std::ostringstream text;
            text << in.rdbuf();
            const std::string file = entry.path().lexically_relative(top).string();
            for (std::string& arg : printed_arguments(text.str())) made.emplace(file, arg);
        }
    }
    ASSERT_GT(made.size(), 100u) << "the sources' print calls under " << top;

    std::set<std::pair<std::string, std::string>> listed;
    for (const TextPrintCall& call : text_print_calls()) {
        SCOPED_TRACE(std::string(call.file) + ": " + call.argument);
        listed.emplace(call.file, call.argument);
        EXPECT_TRUE(made.count({call.file, call.argument})) << "no such call in the code";
        if (call.room != TextCallRoom::placed) {
            EXPECT_NE(std::string(call.why), "") << "an unplaced call says why";
            continue;
        }
        ASSERT_LE(call.first, call.last);
        ASSERT_GT(call.first, 0);
        for (s32 id = call.first; id <= call.last; ++id) {
            const bool held =
                std::any_of(text_print_places().begin(), text_print_places().end(),
                            [id](const TextPlace& p) { return id >= p.first && id <= p.last; });
            EXPECT_TRUE(held) << id << " has no print place";
        }
    }
    for (const auto& [file, arg] : made)
        EXPECT_TRUE(listed.count({file, arg}))
            << file << ": a print call of " << arg << " has no entry in text_print_calls()";
    std::printf("print calls listed: %zu, print places: %zu\n", listed.size(),
                text_print_places().size());
}

// Each quiz-maze question shows its id and names the one door that answers it, on one line of the
// post's bubble.
TEST(PlaceholderContent, QuizQuestionsNameTheirRightDoorOnOneBubbleLine) {
    std::map<s32, std::string> texts;
    for (const TextSource& t : text_placeholder_sources()) texts.emplace(t.first, t.second);
    for (s32 n = 0; n < QUIZ_QUESTION_COUNT; ++n) {
        const s32 id = QUIZ_TEXT_BASE + n;
        const std::string& text = texts.at(u16(id));
        SCOPED_TRACE(id);
        EXPECT_NE(text.find(std::to_string(id)), std::string::npos) << text;
        const bool right_hand = text.find(TEXT_QUIZ_DOOR[0]) != std::string::npos;
        const bool left_hand = text.find(TEXT_QUIZ_DOOR[1]) != std::string::npos;
        EXPECT_NE(right_hand, left_hand) << text;
        EXPECT_EQ(left_hand ? 1 : 0, quiz_answer_bit(n)) << text;
        s32 chars = 0; // a Big5 pair or a single byte is one character of the line
        for (size_t i = 0; i < text.size(); i += u8(text[i]) >= 0x80 ? 2 : 1) ++chars;
        EXPECT_LE(chars, DIALOG_LINE_CHARS) << text;
    }
}

// Each line that asks a spot question of the ingredient course shows its id and ends with the
// point it asks for, which the spot figure numbers: the drill's and the visits' alike.
TEST(PlaceholderContent, SpotQuestionsEndWithThePointTheyAsk) {
    std::map<s32, std::string> texts;
    for (const TextSource& t : text_placeholder_sources()) texts.emplace(t.first, t.second);
    std::vector<SpotAsk> asks(std::begin(SPOT_ASKS), std::end(SPOT_ASKS));
    for (s32 q = 0; q < SPOT_DRILL_QUESTIONS; ++q) asks.push_back({SPOT_DRILL_ASK + q, q});
    for (const SpotAsk& a : asks) {
        const std::string& text = texts.at(u16(a.text));
        SCOPED_TRACE(a.text);
        EXPECT_NE(text.find(std::to_string(a.text)), std::string::npos) << text;
        const std::string mark = TEXT_SPOT_MARK + std::to_string(a.point);
        ASSERT_GE(text.size(), mark.size()) << text;
        EXPECT_EQ(text.substr(text.size() - mark.size()), mark) << text;
    }
    // A line that asks nothing names no point.
    EXPECT_EQ(texts.at(u16(SPOT_DRILL_ASK + SPOT_DRILL_QUESTIONS)).find(TEXT_SPOT_MARK),
              std::string::npos);
}

} // namespace
