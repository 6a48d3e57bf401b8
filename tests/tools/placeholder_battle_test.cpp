// The placeholder archive's battle pictures: every picture the battle draws by number and every
// image of the animations that the martial arts name is there, sized and anchored as drawn, and
// every one of them loads as a valid image; a player tells the fighters apart by them, finds the
// command bar's buttons and reads a hovered fighter's name on the ground.
#include "tools/placeholder_battle.h"

#include "data/battle_tables.h"
#include "data/roster.h"
#include "engine/anim.h"
#include "engine/gisk.h"
#include "engine/image.h"
#include "engine/screen.h"
#include "engine/shell.h"
#include "engine/sprite.h"
#include "game/party.h"
#include "platform/harness.h"
#include "scripts/openworld/route1_epilogue.h"
#include "scripts/openworld/route2_ending.h"
#include "scripts/openworld/route3_story.h"
#include "tests/support/battle_screen_fixture.h"
#include "tests/support/sprite_decode.h"
#include "tests/support/world_harness.h"
#include "tools/arcbuild.h"
#include "tools/placeholder_images.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace {

struct Header {
    s32 w = 0, h = 0, hot_x = 0, hot_y = 0;
};

// ---- Reading the pictures as a player does --------------------------------------------------

struct Rgb {
    s32 r, g, b; // 0..255
};
Rgb rgb_555(u16 c) {
    return {(c >> 10 & 31) * 255 / 31, (c >> 5 & 31) * 255 / 31, (c & 31) * 255 / 31};
}
Rgb rgb_565(u16 c) {
    return {(c >> 11 & 31) * 255 / 31, (c >> 5 & 63) * 255 / 63, (c & 31) * 255 / 31};
}
double luminance(Rgb c) {
    const auto linear = [](s32 v) {
        const double x = v / 255.0;
        return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}
double contrast(Rgb a, Rgb b) {
    const double la = luminance(a), lb = luminance(b);
    return la > lb ? (la + 0.05) / (lb + 0.05) : (lb + 0.05) / (la + 0.05);
}
double distance(Rgb a, Rgb b) {
    return std::sqrt(
        double((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b)));
}

// A picture's pixels as 5-5-5 colours (-1 see-through), as stored or mirrored as the battle
// draws a fighter facing the other way.
struct Picture {
    s32 w = 0, h = 0;
    std::vector<s32> px;
    s32 at(s32 x, s32 y) const { return px[size_t(y * w + x)]; }
};
Picture picture(const std::vector<u8>& bytes, bool mirrored = false) {
    const SpriteSource s = sprite_decode(bytes.data());
    Picture p{s.width, s.height, std::vector<s32>(size_t(s.width * s.height), -1)};
    for (s32 y = 0; y < s.height; ++y)
        for (s32 x = 0; x < s.width; ++x) {
            const s16 cell = s.cells[size_t(y * s.width + (mirrored ? s.width - 1 - x : x))];
            if (cell != SPRITE_CLEAR) p.px[size_t(y * s.width + x)] = s.palettes[0][size_t(cell)];
        }
    return p;
}
// The colour most pixels have, and the darkest and lightest colours.
s32 dominant(const Picture& p) {
    std::map<s32, s32> n;
    for (s32 c : p.px)
        if (c >= 0) ++n[c];
    s32 best = -1;
    for (const auto& [c, count] : n)
        if (best < 0 || count > n[best]) best = c;
    return best;
}
s32 extreme(const Picture& p, bool darkest) {
    s32 found = -1;
    for (s32 c : p.px) {
        if (c < 0) continue;
        const double l = luminance(rgb_555(u16(c)));
        if (found < 0 ||
            (darkest ? l < luminance(rgb_555(u16(found))) : l > luminance(rgb_555(u16(found)))))
            found = c;
    }
    return found;
}

// The numbers written in a picture's darkest colour inside its outer frame, line by line from the
// top: each as it reads ('?' for a shape that is no digit) and the height of its digits.
struct Line {
    std::string text;
    s32 height;
};
std::vector<Line> numbers(const Picture& p) {
    const s32 ink = extreme(p, true);
    const auto is_ink = [&](s32 x, s32 y) {
        return x > 0 && y > 0 && x < p.w - 1 && y < p.h - 1 && p.at(x, y) == ink;
    };
    const auto row_has_ink = [&](s32 y) {
        for (s32 x = 1; x < p.w - 1; ++x)
            if (is_ink(x, y)) return true;
        return false;
    };
    std::vector<Line> lines;
    for (s32 y = 1; y < p.h - 1;) {
        if (!row_has_ink(y)) {
            ++y;
            continue;
        }
        s32 end = y;
        while (end < p.h - 1 && row_has_ink(end)) ++end;
        const s32 scale = (end - y) / 5;
        s32 left = p.w;
        for (s32 yy = y; yy < end; ++yy)
            for (s32 x = 1; x < p.w - 1; ++x)
                if (is_ink(x, yy) && x < left) left = x;
        std::string text;
        for (s32 x = left; scale > 0 && x + 3 * scale <= p.w; x += 4 * scale) {
            bool any = false;
            for (s32 r = 0; r < 5; ++r)
                for (s32 c = 0; c < 3; ++c) any = any || is_ink(x + c * scale, y + r * scale);
            if (!any) break;
            char read = '?';
            for (s32 d = 0; d < 10; ++d) {
                bool same = true;
                for (s32 r = 0; r < 5; ++r)
                    for (s32 c = 0; c < 3; ++c)
                        same = same && is_ink(x + c * scale, y + r * scale) ==
                                           (placeholder_digit_rows[d][r][c] == '#');
                if (same) read = char('0' + d);
            }
            text += read;
        }
        lines.push_back({text, end - y});
        y = end;
    }
    return lines;
}

// Calls visit(frame, kind, id) for every part of every frame of animation `anim`.
template <typename Visit> void for_each_part(s32 anim, Visit visit) {
    u32 begin = 0, end = 0;
    if (!anim_slot_span(anim, &begin, &end)) return;
    const u8* lib = anim_library;
    u32 p = begin + 1;
    for (s32 f = 0; f < lib[begin]; ++f) {
        const u32 parts = u32(lib[p + 6] | lib[p + 7] << 8);
        p += 8;
        for (u32 k = 0; k < parts; ++k, p += 8) {
            const u32 kind_id =
                u32(lib[p + 4] | lib[p + 5] << 8 | lib[p + 6] << 16) | u32(lib[p + 7]) << 24;
            visit(f, anim_part_kind(kind_id), s32(anim_part_id(kind_id)));
        }
    }
}

// The image of the body that frame `frame` of animation `anim` draws; -1 when none.
s32 body_image(s32 anim, s32 frame) {
    s32 body = -1;
    for_each_part(anim, [&](s32 f, u32 kind, s32 id) {
        if (body < 0 && f == frame && (kind == ANIM_KIND_BODY || kind == ANIM_KIND_BODY_MIRRORED))
            body = id;
    });
    return body;
}

class PlaceholderBattleTest : public ::testing::Test {
  protected:
    void SetUp() override { arc_put_placeholder_content(builder); }

    // The entry bytes of image `id`, through its alias; empty when the archive lacks it.
    const std::vector<u8>* image(s32 id) const {
        u32 key = u32(ARC_IMAGE_BASE + id);
        const auto alias = builder.aliases().find(key);
        if (alias != builder.aliases().end()) key = alias->second;
        const auto it = builder.entries().find(key);
        return it == builder.entries().end() || it->second.empty() ? nullptr : &it->second.bytes();
    }
    Header header(s32 id) const {
        const std::vector<u8>* b = image(id);
        Header h;
        if (!b || b->size() < 8) return h;
        const auto u16_at = [&](size_t i) { return s32(u16((*b)[i] | (*b)[i + 1] << 8)); };
        h.w = u16_at(0);
        h.h = u16_at(2);
        h.hot_x = s32(s16(u16_at(4)));
        h.hot_y = s32(s16(u16_at(6)));
        return h;
    }
    // Every image id drawn by a part of slot `anim`.
    static std::set<s32> anim_images(s32 anim) {
        std::set<s32> ids;
        for_each_part(anim, [&](s32, u32 kind, s32 id) {
            if (kind != ANIM_KIND_SOUND) ids.insert(id);
        });
        return ids;
    }

    ArcBuilder builder;
};

TEST_F(PlaceholderBattleTest, EveryPictureTheBattleDrawsIsThereAtItsSize) {
    init_battle_tables();
    std::set<s32> grounds;
    for (const EncounterRecord& e : encounters)
        if (e.background > 0) grounds.insert(e.background);
    ASSERT_FALSE(grounds.empty());
    for (s32 id : grounds) {
        const Header h = header(id);
        EXPECT_EQ(h.w, 640) << id;
        EXPECT_EQ(h.h, 480) << id;
    }
    // The cell highlight: a 72 x 36 diamond centred on the cell's point.
    const Header cell = header(25765);
    EXPECT_EQ(cell.w, 73);
    EXPECT_EQ(cell.h, 37);
    EXPECT_EQ(cell.hot_x, 36);
    EXPECT_EQ(cell.hot_y, 18);
    std::vector<s32> ids;
    for (s32 id = 25735; id <= 25777; ++id)
        if (id != 25764) ids.push_back(id);
    for (s32 id = 20882; id <= 20898; ++id) ids.push_back(id);
    for (s32 c = 0; c < ROSTER_SIZE; ++c) ids.push_back(1000 + c);
    for (s32 id : ids) EXPECT_NE(image(id), nullptr) << id;
    // Gauge and panel cells fit their frames' insides.
    EXPECT_EQ(header(25756).w, 54);
    EXPECT_EQ(header(25769).w, 110);
    EXPECT_EQ(header(25755).h, 3);
    EXPECT_EQ(header(25772).h, 4);
    // Guard pictures stand on the protagonist's point.
    EXPECT_EQ(header(25777).hot_y, header(25777).h - 1);
}

// A portrait shows beside a dialogue box or over the hub as it is or mirrored: the number stands
// twice, the second copy mirrored, so that as drawn either way the same digits stand somewhere in
// the picture as they read.
TEST_F(PlaceholderBattleTest, APortraitsNumberReadsAsDrawnAndMirrored) {
    // The dialogues' portraits and the hub's large ones (62000 + person).
    for (s32 id : {1017, 1205, 1001, 62001, 62205}) {
        SCOPED_TRACE(id);
        const std::vector<u8>* bytes = image(id);
        ASSERT_NE(bytes, nullptr);
        const Picture straight = picture(*bytes), mirrored = picture(*bytes, true);
        // The number's 15 rows as the straight picture shows them at its top.
        const s32 top = id < 62000 ? 5 : 3, rows = 15;
        const auto band = [&](const Picture& p, s32 y0) {
            std::vector<s32> out;
            for (s32 y = y0; y < y0 + rows; ++y)
                for (s32 x = 2; x < p.w - 2; ++x) out.push_back(p.at(x, y));
            return out;
        };
        const std::vector<s32> reads = band(straight, top);
        bool found = false;
        for (s32 y = 2; y + rows < mirrored.h - 2 && !found; ++y)
            found = band(mirrored, y) == reads;
        EXPECT_TRUE(found);
    }
}

TEST_F(PlaceholderBattleTest, EveryArtsAnimationHasItsPicturesAndLoads) {
    HarnessTempDir dir;
    engine_start(builder);
    anim_reset();
    init_battle_tables();
    std::set<s32> slots;
    for (const ArtEntry& art : arts_table)
        for (s32 a : art.anim) slots.insert(a);
    std::set<s32> images;
    for (s32 slot : slots) {
        EXPECT_GT(anim_frame_count(slot), 2) << slot; // a step, the stance and a blow
        const s32 link = anim_link_frame(slot);
        if (slot != 0) {
            EXPECT_GT(link, 1) << slot; // the blow lands on a frame of its own
        }
        for (s32 id : anim_images(slot)) images.insert(id);
    }
    // The impact animations the blows link.
    for (s32 overlay = 80; overlay <= 101; ++overlay)
        for (s32 id : anim_images(overlay)) images.insert(id);
    ASSERT_GT(images.size(), 100u);
    for (s32 id : images) {
        const std::vector<u8>* b = image(id);
        ASSERT_NE(b, nullptr) << id;
        s32 size = 0;
        ASSERT_NE(image_load(id, &size), nullptr) << id; // a valid picture, or the load is fatal
    }
    // Fighters stand on their point: their pictures have the hotspot on their bottom row.
    for (s32 id : images)
        if (id >= 30000) {
            const Header h = header(id);
            EXPECT_EQ(h.hot_y, h.h - 1) << id;
        }
    anim_reset();
    shell_shutdown();
}

TEST_F(PlaceholderBattleTest, FiguresShowTheProtagonistInHisColourAndOthersByTheirNumbers) {
    init_battle_tables();
    init_roster();
    anim_reset();
    // The protagonist moves by the animations of the arts he learns; any other animation shows
    // the roster persons whose art moves by it, on either side.
    std::set<s32> own;
    for (const ArtEntry& a : arts_table)
        if (a.difficulty > 0) own.insert(std::begin(a.anim), std::end(a.anim));
    std::map<s32, std::vector<s32>> persons;
    for (s32 p = 1; p < ROSTER_SIZE; ++p) {
        const ArtEntry& a = arts_table[roster[p].art];
        for (s32 anim : std::set<s32>(std::begin(a.anim), std::end(a.anim)))
            persons[anim].push_back(p);
    }
    const auto frame = [&](s32 anim, s32 f, bool mirrored = false) {
        const std::vector<u8>* bytes = image(body_image(anim, f));
        return bytes ? picture(*bytes, mirrored) : Picture{};
    };
    const auto reads = [](const Picture& p, s32 person, s32 height) {
        for (const Line& l : numbers(p))
            if (l.text == std::to_string(person) && l.height >= height) return true;
        return false;
    };
    const Rgb gold = rgb_555(u16(dominant(frame(*own.begin(), 1))));
    for (s32 anim : own) {
        SCOPED_TRACE(anim);
        EXPECT_EQ(persons.count(anim), 0u); // no roster fighter moves so
        const Picture stand = frame(anim, 1);
        EXPECT_EQ(distance(rgb_555(u16(dominant(stand))), gold), 0.0);
        EXPECT_TRUE(reads(stand, 0, 15));
    }
    for (const auto& [anim, who] : persons) {
        SCOPED_TRACE(anim);
        const Picture stand = frame(anim, 1), mirrored = frame(anim, 1, true);
        EXPECT_GT(distance(rgb_555(u16(dominant(stand))), gold), 120.0);
        if (who.size() > 2) continue;
        // One person's number 15 px high, two persons' 10; as drawn and mirrored.
        for (s32 person : who) {
            EXPECT_TRUE(reads(stand, person, who.size() == 1 ? 15 : 10)) << person;
            EXPECT_TRUE(reads(mirrored, person, who.size() == 1 ? 15 : 10)) << person;
        }
    }
    // A striking fighter is framed in white, a standing one in dark ink.
    for (s32 anim : {*own.begin(), persons.begin()->first}) {
        const Picture stand = frame(anim, 1), blow = frame(anim, anim_link_frame(anim));
        EXPECT_EQ(stand.at(0, 0), extreme(stand, true)) << anim;
        EXPECT_EQ(blow.at(0, 0), extreme(blow, false)) << anim;
        EXPECT_GT(luminance(rgb_555(u16(blow.at(0, 0)))), 0.9) << anim;
    }
}

// The generic fighters, whom the battle never names, fight only against the protagonist: a move
// that only they make stands in red, apart from the protagonist's gold and the named persons'
// grey; so no fighter the player's side may field ever shows in red, by any line-up the game
// writes (the encounter records, the party, the final tournament's allies, the fighters who may
// join route 2's last fight, route 3's allies), at any level of his art and either facing.
TEST_F(PlaceholderBattleTest, OnlyTheGenericFightersMovesStandInTheOpponentsRed) {
    init_battle_tables();
    init_roster();
    anim_reset();
    const Rgb red = rgb_555(PLACEHOLDER_GENERIC_FIGHTER);
    const auto paper = [&](s32 anim) {
        const std::vector<u8>* bytes = image(body_image(anim, 1));
        return bytes ? rgb_555(u16(dominant(picture(*bytes)))) : Rgb{-1, -1, -1};
    };
    std::map<s32, std::set<s32>> movers; // animation -> roster persons whose art moves by it
    for (s32 p = 1; p < ROSTER_SIZE; ++p)
        for (s32 anim : arts_table[roster[p].art].anim) movers[anim].insert(p);
    s32 reds = 0;
    for (const auto& [anim, who] : movers) {
        SCOPED_TRACE(anim);
        const bool generic = *who.begin() >= PLACEHOLDER_FIRST_GENERIC;
        EXPECT_EQ(distance(paper(anim), red) == 0.0, generic);
        reds += generic;
    }
    EXPECT_GT(reds, 0);
    EXPECT_GT(distance(red, rgb_555(PLACEHOLDER_PROTAGONIST)), 120.0);

    std::set<s32> own_side;
    for (const EncounterRecord& e : encounters)
        for (s32 i = 1; i < ENCOUNTER_SIDE; ++i) own_side.insert(e.fighter[i]);
    for (const PartyPlace& p : party_places) own_side.insert(p.person);
    own_side.insert(tournament_allies.begin(), tournament_allies.end());
    own_side.insert(route2_split_fighters.begin(), route2_split_fighters.end());
    for (const auto& allies :
         {std::span<const s32>(route3_first_allies), std::span<const s32>(route3_early_allies),
          std::span<const s32>(route3_late_allies)})
        own_side.insert(allies.begin(), allies.end());
    own_side.erase(-1);
    ASSERT_GT(own_side.size(), 40u);
    for (s32 person : own_side) {
        SCOPED_TRACE(person);
        EXPECT_LT(person, PLACEHOLDER_FIRST_GENERIC);
        for (s32 anim : arts_table[roster[person].art].anim)
            EXPECT_GT(distance(paper(anim), red), 0.0) << anim;
    }
}

TEST_F(PlaceholderBattleTest, TheCommandBarOutlinesAndNamesEveryButtonWhereItIsClicked) {
    // The battle's button rectangles (the bar stands at x 396) and the pictures over them.
    struct Button {
        s32 x, y, w, h, hover, pressed;
    };
    const Button buttons[] = {{534, 17, 46, 20, 25762, 25763}, {506, 42, 46, 20, 25736, 25740},
                              {558, 42, 46, 20, 25738, 25742}, {506, 69, 46, 20, 25737, 25741},
                              {558, 69, 46, 20, 25739, 25743}, {434, 18, 24, 84, -1, -1}};
    const Picture bar = picture(*image(25735));
    const s32 ink = extreme(bar, true);
    EXPECT_NE(ink, dominant(bar)); // dark marks on the bar's paper
    for (const Button& b : buttons) {
        SCOPED_TRACE(b.x);
        const s32 x = b.x - 396;
        EXPECT_EQ(bar.at(x, b.y), ink);
        EXPECT_EQ(bar.at(x + b.w - 1, b.y + b.h - 1), ink);
        if (b.hover < 0) continue; // the art button: the battle prints the art's name inside
        bool named = false;
        for (s32 y = b.y + 3; y < b.y + b.h - 3; ++y)
            for (s32 xx = x + 3; xx < x + b.w - 3; ++xx) named = named || bar.at(xx, y) == ink;
        EXPECT_TRUE(named);
        for (s32 id : {b.hover, b.pressed}) {
            const Header h = header(id);
            EXPECT_GE(h.w, b.w) << id;
            EXPECT_GE(h.h, b.h) << id;
        }
    }
}

class PlaceholderBattleScreen : public BattleScreenTest {};

TEST_F(PlaceholderBattleScreen, AHoveredFightersNameReadsOnTheGroundInEitherSidesColour) {
    encounters[0].background = PLACEHOLDER_GROUND_FIRST;
    place(2, 71, 6, 8); // the own side
    place(8, 71, 6, 3); // the opponents
    // The battle prints the name in dark blue for the own side, in red for the opponents: four
    // glyphs of 16 px downward from its print point.
    const Rgb own_name = rgb_555(15), opponent_name = rgb_555(25 << 10 | 5 << 5);
    for (s32 slot : {2, 8}) {
        SCOPED_TRACE(slot);
        clear_records();
        battle_draw_background();
        ASSERT_EQ(battle_draw_portrait(slot), 1);
        screen_present();
        const std::vector<DrawRec> names = all(TRANSCRIPT_PRINT, 1071);
        ASSERT_EQ(names.size(), 1u);
        double worst = 100;
        for (s32 y = names[0].y; y < names[0].y + 64; ++y)
            for (s32 x = names[0].x; x < names[0].x + 16; ++x) {
                const Rgb ground = rgb_565(harness_screen()[y * 640 + x]);
                worst =
                    std::min({worst, contrast(ground, own_name), contrast(ground, opponent_name)});
            }
        EXPECT_GE(worst, 4.0);
    }
}

} // namespace
