// Placeholder figures for the frames that the residents, teachers and walkers of the home region
// show on their timers and in their talks (idle loops, turns, walking steps, arrival frames), so
// that on the placeholder archive such a figure keeps its size and can still be clicked after its
// first frame change. The population only names each figure's first frame.
#include "tools/arcbuild.h"
#include "tools/placeholder_images.h"
#include "tools/placeholder_world.h"

#include "engine/gisk.h"

namespace {

// Image ids first..last in steps of `step`.
struct FrameRun {
    s32 first, last, step;
};

// Our own content: the frames the scripts of these residents show (mirrored frames are the same
// images). Walking figures show the frames of their 50-image block (first + 2 .. first + 37).
constexpr FrameRun RESIDENT_FRAMES[] = {
    // City residents
    {44700, 44724, 1}, // the pair's member 1061 at the city's west edge
    {44900, 45144, 1}, // the three hidden figures of the city
    {45880, 45898, 1}, // the figures of map 230
    {45970, 45986, 1},
    {46070, 46133, 1}, // the hidden 1087 and the three of map 230
    {46230, 46354, 1}, // the residents of map 230
    {46430, 46618, 1}, // the group of map 213
    {46660, 46698, 1}, // the resident with the remark
    {46800, 46884, 1}, // 1100 and the pair 1104, 1105
    {46900, 46986, 1}, // 1106 and 1107
    {47000, 47097, 1}, // 1108, 1109 and 1110
    {47200, 47238, 1}, // the quiz-giver
    // The open world's walkers: person 71 on map 94, 151 on map 57, 118 in town A, 68 on map 101
    {37700, 37749, 1},
    {6850, 6899, 1},
    {6400, 6449, 1},
    {10650, 10699, 1},
    {41740, 41796, 1}, // 1119 of map 231
    {41828, 41856, 1}, // the pair 1117, 1118
    {41900, 41928, 1},

    // The contest hall
    {5900, 5949, 1}, // the dice partner walking out
    // Town A northern chase and duel
    {37900, 37935, 1}, // person 121's long animation and the fallen object
    {38002, 38022, 1}, // person 121 on map 190
    {38102, 38122, 1}, // person 122
    {39900, 39980, 1}, // the watcher 411 idling and turned
    {21105, 21107, 1}, // the watcher 412 turned
    {37500, 37538, 1}, // person 120 idling and turned
    {21113, 21115, 1}, // 422 of the pair turned
    {21240, 21244, 1}, // the seller 405
    {21900, 21902, 1}, // 423 of the pair turned

    // Town A residents
    {21250, 21298, 1}, // the resident of map 125 idling and turned
    {21330, 21336, 1}, // the gate guards of map 102 and their refusal
    {21547, 21592, 1}, // the resident of map 102 at (1788, 1413)
    {21622, 21635, 1}, // the resident of map 119
    {21800, 21828, 1}, // the walker of map 124
    {21950, 21993, 1}, // two residents of map 102
    {22030, 22094, 1}, // the resident of map 115 and the pairs of maps 120 and 102
    {22270, 22358, 1}, // the pair of map 113 and two residents of map 102
    {37330, 37348, 1}, // the resident of map 102 with the gift
    {41320, 41388, 1}, // the search for person 89

    // Shops of the two towns (the keepers of maps 105 and 108, 1019, 1025 and the walking keeper
    // 1029 show frames that other blocks already supply)
    {37240, 37292, 1}, // the shop-35 keeper of map 102 idling and turned
    {43140, 43190, 1}, // keeper 1011 idling and turned
    {41800, 41826, 1}, // keeper 1012 idling and turned
    {44400, 44414, 1}, // keeper 1030 idling
    {39400, 39458, 1}, // keeper 1032 idling and turned
    {44430, 44448, 1}, // keeper 1057 idling and turned

    // Eastern map 10 and map 51
    {6000, 6049, 1}, // the resident of map 10 near the group turning
    // Town A day director
    {38080, 38086, 1}, // the player's bow at the arrival
    {64620, 64622, 1}, // the figure of the 11:00 scene
    {10578, 10582, 1}, // its three frames before and after the fight
    // Stations and beds
    // City item errands
    {46360, 46388, 1}, // 1065 idling and turned
    {47100, 47140, 1}, // 1066 idling and turned
    {43350, 43380, 1}, // 1111 of map 231
    {43400, 43424, 1}, // 1112 of map 231
    {39500, 39628, 1}, // 1113, 1114 and 1115 of map 231
    {44124, 44180, 1}, // 1120
    {39750, 39796, 1}, // 1137 at its two stages
    {46300, 46328, 1}, // 1139
    {46760, 46788, 1}, // 1140
    // Paid practice and the dining room
    {4550, 4699, 1},   // the waiter walking and turning
    {31114, 31152, 1}, // the food-shop keeper of map 21
    {31450, 31510, 1}, // the server of map 21 idling and serving
    {4700, 4849, 1},   // the server walking and turning
    {4050, 4099, 1},   // object 4 walking and turning at the practice spot
    {2790, 2830, 1},   // object 4 stepping up and back
    {31643, 31683, 1}, // object 4 stepping away and back
    // City residents, picture trail and walkers
    {45650, 45753, 1}, // the gang of map 208
    {43002, 43050, 1}, // the residents of map 200 idling and turned
    {43200, 43232, 1}, // the seller of item 2375
    {43300, 43348, 1}, // the fortune teller
    {43500, 43557, 1},
    {43700, 43742, 1},
    {43800, 43859, 1}, // the pair of map 208
    {41278, 41316, 1}, // the idler of map 200
    {44000, 44033, 1}, // the pair that invites to the fishing contest
    {40740, 40780, 1}, // the resident of map 212
    {44450, 44489, 1}, // the pair of map 200
    {39350, 39362, 1},
    {42940, 42946, 1}, // the city gate's guards and their refusal
    {41602, 41628, 1}, // the walker turned
    {45800, 45868, 1}, // the street fight
    {45900, 45936, 1},
    {45200, 45349, 1}, // the companions walking and standing
    // Residents of map 16 and the resident pairs
    {30478, 30898, 1}, // the five of map 16: their phases and turns
    {31156, 31243, 1}, // the pair of map 10
    {4202, 4239, 1},   // object 6 walking and standing
    {4502, 4539, 1},   // the pacer of map 17 walking and standing
    {30304, 30354, 2}, // its second segment and its turns
    // City search errand
    {45350, 45424, 1}, // the giver and its family
    {45500, 45565, 1}, // the three sought
    // Teachers of growth 23
    // City scenes and the cave exit
    // Residents of maps 10 and 40
    {34137, 34195, 1}, // the first pupil: idle, turn and demonstration
    // City finale and director
    // Paid practice of the towns
    {21200, 21239, 1}, // the practice teachers of maps 120 and 215 idling
    // City trials
    {39700, 39749, 1}, // the guide walking (its standing and turned frames are in the archive)
    // Teachers of the interiors
    {33982, 34034, 1}, // the walking teacher at the end of its walk
    // Crossing of maps 130-139
    // Caves
    {44726, 44770, 1},
    // Camps of maps 61-66
    {52532, 52568, 1}, // the cheering crowd
    // Town A quest of the four gifts
    {21500, 21546, 1}, // the two who send the player on: idle and turns
    {21700, 21761, 1}, // the two who trade item 2382
    {22000, 22029, 1}, // the two gossips of map 116
    {22440, 22474, 1}, // the finder of the last gift
    {21692, 21696, 1}, // the collector of map 106 turned
    {37150, 37196, 1}, // person 118
    {37200, 37236, 1}, // its neighbour
    {37350, 37380, 1}, // the trader of map 107
    // Route-2 ending and ambush
    {64816, 64872, 2}, // the figures of map 252 as the ending places them
    {64360, 64370, 2},

    // Route-2 story
    // Route-1 endings, final tournament and epilogue
    // Route-2 duels and challengers
    // Open-world clock and day end
    // Quiz-maze contest
    // The valley of maps 185-189
    // The house of maps 69 and 70
    // The deadline episode of maps 186 and 173-175
    {10924, 10938, 2}, // person 28's poses and loop
    // The morning episode of map 10
    {10560, 10595, 1}, // the companions leaving; the intruders coming and going, with shadows
    {10336, 10341, 1},
    // The two bands of maps 100 and 101, the lights room of maps 71-163 and the detour of maps
    // 78 and 5
    {7100, 7174, 1}, // the player, the man on the ground and person 1072 on map 5
    {7180, 7248, 1}, // the two who step in on map 78 and the crowd of map 5 cheering
    // The village of maps 80-88 and the floor tiles of maps 90-91
    // The episode on map 67
    // The episode on maps 94-97 and 8
    {7000, 7066, 1}, // the band's figures stepping in and falling, the patrols beaten
    {7068, 7090, 1}, // the figure on map 8
    {64836, 64866, 1},
    // Route-1 story events
    // The episodes of map 192 and maps 93 and 180
    // Route-1 opening: persons 206 and 205 of map 2 idling, the heap of goods taken and the
    // work spot, the townsperson brought to map 176
    // Common quests: scenes, fights and practice: the fighter of map 89 idling, the struggle of
    // map 110 and the elder's frames on maps 0 and 206, the school senior of map 103 idling and
    // seated on map 123
    // Townsfolk with decisions: the idle figures, the walkers and the still trainer as created,
    // person 149 on the journey and the ferry at either shore
    // The two schools and the recruitable fighters: the masters, houses, seniors and pupils
    // idling, school B's senior walking, and the five fighters idling
    // The open world's townsfolk: the idle cycles (mirrored ones drawn mirrored) and the walkers'
    // steps in their blocks of 50 (offsets 4..19 and 24..39), with the walkers' first frames
    {6222, 6239, 1},
    {10272, 10289, 1},
    {10722, 10739, 1},
    {38022, 38039, 1},
    // Common quests: the figures of maps 130, 71, 101, 102, 103 and 40 idling (drawn mirrored
    // where their rows say), the figure of map 251 idling and its partner showing itself
    {8580, 8658, 2},
};

// Our own content: pictures that scripts draw over the field or the screen, by size (ids
// first..last in steps of 1).
struct PictureRun {
    s32 first, last, w, h;
};
constexpr PictureRun SCRIPT_PICTURES[] = {
    // The city trail's picture, drawn at (250, 170) over the field.
    {42501, 42501, 140, 140},
    // The second clue picture of town A, drawn at (250, 170) like the one before it.
    {42515, 42515, 140, 140},
    // Caves: the picture room's question and pictures, at (200, -20) and (200, 0)
    {63300, 63315, 240, 240},
    // City trials: the hover mark on a grid point
    {60051, 60051, 11, 11},
    // Route-2 ending and ambush: the closing caption's still
    {63506, 63506, 640, 480},
    // Route-1 endings, final tournament and epilogue: the caption slides and the epilogue's
    // slides (full screen); the composite's frame at x 150 and the friends' pictures, each at an
    // x of `epilogue_final_x` (-150..400), 240 wide; the arena with its overlays at (492, 24),
    // (357, 322), (203, 298) and (540, 211); the frame runs at (0, 0), (0, 107) and (4, 108).
    {63501, 63502, 640, 480},
    {63504, 63504, 640, 480},
    {63510, 63523, 640, 480},
    {63530, 63543, 640, 480},
    {63544, 63544, 340, 480},
    {63545, 63550, 240, 480},
    {63600, 63620, 640, 480},
    {63621, 63644, 640, 373},
    {63645, 63645, 100, 150},
    {63646, 63646, 148, 150},
    {63647, 63648, 140, 150},
    {63649, 63649, 640, 480},
    {63651, 63668, 632, 372},
    {63700, 63771, 640, 480},
    // The episode on map 67: the quiz's pictures, drawn at (180, 0)
    {63482, 63485, 280, 280},
};

} // namespace

void image_put_placeholder_residents(ArcBuilder& builder) {
    for (const FrameRun& run : RESIDENT_FRAMES)
        for (s32 image = run.first; image <= run.last; image += run.step) {
            const u32 id = u32(ARC_IMAGE_BASE + image);
            if (builder.entries().count(id) || builder.aliases().count(id)) continue;
            builder.put(id, placeholder_world_sprite(image, false));
        }
    for (const PictureRun& run : SCRIPT_PICTURES)
        for (s32 image = run.first; image <= run.last; ++image) {
            const u32 id = u32(ARC_IMAGE_BASE + image);
            if (builder.entries().count(id) || builder.aliases().count(id)) continue;
            builder.put(id, placeholder_box_sprite(image, run.w, run.h));
        }
}
