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
    // Mini-game gates and ranking tellers
    {21300, 21311, 1}, // the ranking tellers idling and turned
    {46200, 46227, 1}, // the fishing contest host idling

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
    {39300, 39349, 1}, // the walker 1064
    // The open world's walkers: person 71 on map 94, 151 on map 57, 118 in town A, 68 on map 101
    {37700, 37749, 1},
    {6850, 6899, 1},
    {6400, 6449, 1},
    {10650, 10699, 1},
    {39530, 39544, 1}, // 1116 of map 231
    {41740, 41796, 1}, // 1119 of map 231
    {41828, 41856, 1}, // the pair 1117, 1118
    {41900, 41928, 1},

    // The contest hall
    {30636, 30653, 1}, // the contest master of map 16 idling and turned
    {30654, 30684, 2}, // the dice partner idling
    {5900, 5949, 1},   // the dice partner walking out
    {33932, 33980, 2}, // the archery teacher waiting on map 41
    {30900, 30970, 2}, // the hall resident idling and turned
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
    {39236, 39236, 1}, // the figure at the passage of map 121
    // Shopkeepers of the home region
    {2051, 2073, 1},   // the shop-9 keeper of map 10
    {2074, 2087, 1},   // the shop-7 keeper of map 10
    {2023, 2045, 1},   // the shop-8 keeper of map 10
    {2559, 2599, 1},   // the shop-0 keeper of map 19
    {30214, 30268, 2}, // the smith of map 14 at its anvil
    {30356, 30358, 2}, // the smith turned to the player
    {20007, 20007, 1}, // the smith's glow
    {33364, 33374, 1}, // the shop-1 keeper of map 18 and its turns
    {31700, 31768, 2}, // the shop-2 keeper of map 11 and its turns
    {31024, 31066, 2}, // the shop-3 keeper of map 15 and its turn
    {30972, 31022, 2}, // the shop-5 keeper of map 13 and its turns

    // Town A residents
    {21250, 21298, 1}, // the resident of map 125 idling and turned
    {21330, 21336, 1}, // the gate guards of map 102 and their refusal
    {21547, 21592, 1}, // the resident of map 102 at (1788, 1413)
    {21622, 21635, 1}, // the resident of map 119
    {21764, 21793, 1}, // the two of map 114
    {21800, 21828, 1}, // the walker of map 124
    {21950, 21993, 1}, // two residents of map 102
    {22030, 22094, 1}, // the resident of map 115 and the pairs of maps 120 and 102
    {22270, 22358, 1}, // the pair of map 113 and two residents of map 102
    {22476, 22494, 1}, // a resident of map 102 at (1369, 917)
    {37330, 37348, 1}, // the resident of map 102 with the gift
    {38450, 38489, 1}, // the figures of maps 103, 106 and 126
    {41320, 41388, 1}, // the search for person 89
    {52920, 52931, 1}, // the figure of map 102 at (3250, 1332)

    // The couple of map 10 and the guest house
    {2600, 2644, 2}, // person 180 of map 10
    {2744, 2788, 2}, // person 179 of map 10
    {2234, 2250, 1}, // the room keeper of map 24
    {2260, 2271, 1}, // a guest of map 24
    {2285, 2285, 1}, // the room keeper turned
    {2291, 2297, 1}, // the guests turned
    {2299, 2299, 1}, // a guest turned

    {2498, 2532, 1}, // the guest at the table and the cook of map 22
    // Shops of the two towns (the keepers of maps 105 and 108, 1019, 1025 and the walking keeper
    // 1029 show frames that other blocks already supply)
    {37240, 37292, 1}, // the shop-35 keeper of map 102 idling and turned
    {43140, 43190, 1}, // keeper 1011 idling and turned
    {41800, 41826, 1}, // keeper 1012 idling and turned
    {41200, 41210, 1}, // keeper 1020 idling and turned
    {44400, 44414, 1}, // keeper 1030 idling
    {44600, 44610, 1}, // keeper 1031 idling and turned
    {39400, 39458, 1}, // keeper 1032 idling and turned
    {47150, 47174, 1}, // keeper 1034 idling
    {44680, 44687, 1}, // keeper 1035 idling
    {44872, 44882, 1}, // keeper 1037 (mirrored) idling
    {44500, 44513, 1}, // keeper 1038 idling
    {44430, 44448, 1}, // keeper 1057 idling and turned

    // Eastern map 10 and map 51
    {32080, 32186, 2}, // the group of four of map 10: idle loops, turns and their quarrel
    {32200, 32244, 2}, // the third of the group
    {32246, 32292, 2}, // the resident of map 10 near the group
    {32304, 32410, 2}, // the three residents of map 51
    {32450, 32488, 2}, // resident 202 of map 10
    {32500, 32530, 2}, // resident 203 of map 10
    {32600, 32658, 2}, // the pair of map 10
    {32660, 32716, 2}, // the crowd and the two who stay
    {32718, 32762, 2}, // resident 216 of map 10
    {4900, 5149, 1},   // the crowd walking off
    {6000, 6049, 1},   // the resident of map 10 near the group turning
    // Town A day director
    {38080, 38086, 1}, // the player's bow at the arrival
    {38150, 38174, 1}, // the guest's bow at the arrival
    {38200, 38249, 1}, // person 87 walking and standing
    {38302, 38322, 1}, // the guest standing and walking
    {38350, 38370, 1}, // the two of the 11:00 scene and the player among them
    {38454, 38471, 1}, // the hosts at home
    {38490, 38492, 1}, // the guest in the yard
    {38500, 38534, 1}, // the crowd of the presentation
    {64620, 64622, 1}, // the figure of the 11:00 scene
    {10578, 10582, 1}, // its three frames before and after the fight
    // Stations and beds
    {34100, 34124, 2}, // the player at the aptitude spot of map 51
    {32300, 32300, 1}, // person 14 of map 51 turned toward the player
    {32342, 32342, 1},
    // City item errands
    {46360, 46388, 1}, // 1065 idling and turned
    {47100, 47140, 1}, // 1066 idling and turned
    {39800, 39849, 1}, // 1066 walking out of the city
    {43350, 43380, 1}, // 1111 of map 231
    {43400, 43424, 1}, // 1112 of map 231
    {39500, 39628, 1}, // 1113, 1114 and 1115 of map 231
    {44124, 44180, 1}, // 1120
    {39750, 39796, 1}, // 1137 at its two stages
    {46300, 46328, 1}, // 1139
    {46400, 46428, 1}, // 1138 at its stages
    {46760, 46788, 1}, // 1140
    // Paid practice and the dining room
    {31244, 31316, 2}, // the waiter of map 22 idling
    {31100, 31110, 2}, // the waiter setting out and clearing the dishes
    {4550, 4699, 1},   // the waiter walking and turning
    {31114, 31152, 1}, // the food-shop keeper of map 21
    {31450, 31510, 1}, // the server of map 21 idling and serving
    {4700, 4849, 1},   // the server walking and turning
    {4050, 4099, 1},   // object 4 walking and turning at the practice spot
    {31577, 31599, 2}, // object 4 showing the exercise
    {2790, 2830, 1},   // object 4 stepping up and back
    {31643, 31683, 1}, // object 4 stepping away and back
    {31090, 31090, 1}, // the player seated in the dining room, looking up
    {31536, 31536, 1}, // the player seated at the served table, looking up
    // City residents, picture trail and walkers
    {45650, 45753, 1}, // the gang of map 208
    {43002, 43050, 1}, // the residents of map 200 idling and turned
    {43200, 43232, 1}, // the seller of item 2375
    {43300, 43348, 1}, // the fortune teller
    {43500, 43557, 1},
    {43589, 43594, 1}, // the pair of map 209
    {40569, 40585, 1},
    {43700, 43742, 1},
    {43800, 43859, 1}, // the pair of map 208
    {41278, 41316, 1}, // the idler of map 200
    {44000, 44033, 1}, // the pair that invites to the fishing contest
    {43900, 43935, 1}, // the pair of map 214
    {39153, 39187, 1},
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
    {31322, 31392, 1}, // the pair of map 12 who tell the hour
    {31400, 31448, 2}, // the resident of map 33
    {30440, 30476, 2}, // the gossip of map 10
    {4202, 4239, 1},   // object 6 walking and standing
    {33004, 33034, 2}, // object 6 in the morning
    {4502, 4539, 1},   // the pacer of map 17 walking and standing
    {30108, 30142, 2}, // the pacer at its two ends
    {33300, 33344, 2}, // the teacher of list 12
    {32568, 32594, 2}, // the resident of map 40
    {2924, 2964, 2},   // the guest of map 28
    {30184, 30212, 2}, // the idler of map 10, first segment
    {30304, 30354, 2}, // its second segment and its turns
    {30362, 30393, 1}, // the bench sitter of map 10
    // City search errand
    {45350, 45424, 1}, // the giver and its family
    {45500, 45565, 1}, // the three sought
    {45600, 45649, 1}, // the companion at the finds, standing and walking
    {39100, 39114, 1}, // the person of map 213
    // Teachers of growth 23
    {21340, 21362, 1}, // the teacher of map 102 at its training spot, idling
    {42600, 42649, 1}, // the teachers of maps 102, 115 and 208 walking
    {5300, 5349, 1},   // the teacher of map 102 by the prop 456, walking
    // City scenes and the cave exit
    {45222, 45222, 1}, // the companions standing at the group meeting
    {45322, 45322, 1},
    {44630, 44630, 1}, // the person met at the cave exit
    {44660, 44660, 1}, // person 46 outside the caves
    {1900, 1949, 1},   // person 163 walking and standing
    {46700, 46700, 1}, // the ferryman
    // Residents of maps 10 and 40
    {32708, 32716, 2}, // the watcher of map 10 and its remark loop
    {32882, 32892, 1}, // the bystander and the performer's two neighbours
    {33100, 33184, 2}, // the performer's act and its turns
    {33278, 33284, 1}, // the pair of map 10
    {33896, 33898, 1}, // the sitter of map 10
    {34126, 34136, 1}, // the master of map 40
    {34137, 34195, 1}, // the first pupil: idle, turn and demonstration
    {34197, 34255, 1}, // the second pupil
    {4000, 4049, 1},   // the companion walking
    // City finale and director
    {39630, 39650, 2}, // the performer of map 227
    // Paid practice of the towns
    {21200, 21239, 1}, // the practice teachers of maps 120 and 215 idling
    {2010, 2010, 1},   // the player's last practice pose
    // City trials
    {39700, 39749, 1}, // the guide walking (its standing and turned frames are in the archive)
    {46642, 46659, 1}, // person 234's two gestures and its pose after them
    // Teachers of the interiors
    {31770, 31826, 1}, // the teacher of map 42: idle and turns
    {31828, 31837, 1}, // the dish teacher tasting
    {31851, 31893, 1}, // the fee teacher of map 40
    {31900, 31950, 1}, // its companion
    {31952, 32008, 1}, // the walking teacher standing and turning
    {32010, 32028, 1}, // the board teacher at work
    {32034, 32078, 1}, // the dish teacher
    {32412, 32449, 1}, // the teacher of map 36
    {32532, 32566, 1}, // the riddle teacher of map 40
    {33982, 34034, 1}, // the walking teacher at the end of its walk
    {4850, 4899, 1},   // the board teacher walking
    {5950, 5999, 1},   // the walking teacher walking
    // Crossing of maps 130-139
    {21012, 21012, 1}, // the person of zone 358 turned
    {21014, 21020, 1}, // the player in the light and the light itself
    {21021, 21044, 1}, // the gate of the passage opening
    {21047, 21072, 1}, // the player's long animation at zone 358
    {21079, 21079, 1}, // person 193 at the final
    {21082, 21082, 1}, // the barrier of map 130 opened
    {21084, 21084, 1}, // the gate of map 138 opened
    {21089, 21091, 2}, // the final pair beaten
    {4002, 4002, 1},   // the companion turned
    {4022, 4022, 1},
    {1902, 1902, 1}, // person 163 standing and walking
    {1922, 1922, 1},
    // Caves
    {39002, 39081, 1}, // the sentries of maps 99 and 98: their runs
    {44726, 44770, 1},
    // Camps of maps 61-66
    {6222, 6222, 1},   // a man of the camps, turned
    {6250, 6290, 10},  // the crowd standing still; person 200 beaten
    {6322, 6322, 1},   // person 112, turned
    {6402, 6402, 1},   // person 118
    {6422, 6422, 1},   // person 118, turned
    {39822, 39822, 1}, // person 200, turned
    {10572, 10576, 2}, // person 233 arriving
    {10210, 10228, 2}, // the fall on map 62
    {23738, 23747, 1}, // the effect of the finale
    {52532, 52568, 1}, // the cheering crowd
    {52653, 52661, 1},
    {1902, 1902, 1}, // person 163 visiting
    // Town A quest of the four gifts
    {38458, 38471, 1}, // the pair that asks for the gifts, idling in its house
    {21500, 21546, 1}, // the two who send the player on: idle and turns
    {21700, 21761, 1}, // the two who trade item 2382
    {22000, 22029, 1}, // the two gossips of map 116
    {21121, 21190, 1}, // the two of map 113 (drawn mirrored)
    {22440, 22474, 1}, // the finder of the last gift
    {21692, 21696, 1}, // the collector of map 106 turned
    {37150, 37196, 1}, // person 118
    {37200, 37236, 1}, // its neighbour
    {37350, 37380, 1}, // the trader of map 107
    {38422, 38422, 1}, // person 132 stepping out
    // Route-2 ending and ambush
    {64816, 64872, 2}, // the figures of map 252 as the ending places them
    {64446, 64446, 1},
    {10352, 10352, 1},
    {8684, 8684, 1},
    {7030, 7050, 2}, // the four of the last fights stepping in
    {1466, 1476, 2},
    {7010, 7020, 2},
    {64144, 64146, 2}, // the spectators, present and gone
    {64304, 64310, 2},
    {64340, 64342, 2},
    {64352, 64354, 2},
    {64360, 64370, 2},
    {64476, 64482, 2},
    {64644, 64646, 2},
    {64656, 64658, 2},
    {64672, 64674, 2},
    {1360, 1361, 1}, // a gathering spot, unused and used

    // Route-2 story
    {9047, 9095, 2},   // the two persons of the first scene turning
    {64872, 64872, 1}, // person 207 on maps 92 and 64
    // Route-1 endings, final tournament and epilogue
    {9310, 9330, 2},   // the judge of the trial's hall
    {64876, 64878, 2}, // the companion and the elder at the endings
    // Route-2 duels and challengers
    {64000, 64012, 4}, // the crowd of the series on map 94 (drawn mirrored)
    {64280, 64280, 1},
    {8010, 8018, 2}, // the two figures of map 6 idling
    {8032, 8044, 2},
    {64876, 64876, 1}, // the two challengers
    {4002, 4002, 1},
    // Open-world clock and day end
    {9292, 9302, 2}, // the schools' masters and pupils at their gatherings
    // Quiz-maze contest
    {64046, 64046, 1}, // contestants waiting at the finish
    {64614, 64614, 1},
    // The valley of maps 185-189
    {37880, 37898, 2}, // person 146 fading away
    {37860, 37876, 2}, // person 146 parting (drawn mirrored)
    {37640, 37647, 1}, // the wanderer at his three places
    {37650, 37658, 1},
    {37660, 37663, 1},
    {37822, 37822, 1}, // person 146 and the companion at the meeting
    {37852, 37852, 1},
    // The house of maps 69 and 70
    {10864, 10876, 2}, // person 3 stepping up for the item
    {10672, 10672, 1}, // person 68 waiting
    {10602, 10602, 1}, // persons 77 and 55, also mirrored
    {10252, 10252, 1},
    // The deadline episode of maps 186 and 173-175
    {10850, 10890, 2}, // persons 26 and 238 turning, falling and leaving
    {10924, 10938, 2}, // person 28's poses and loop
    {10822, 10822, 1},
    {64100, 64100, 1}, // person 26 at the confrontation
    {64032, 64040, 8}, // the gathering's dispersed frames
    {64130, 64130, 1},
    {64280, 64280, 1},
    {64308, 64308, 1},
    {64480, 64480, 1},
    {64664, 64664, 1},
    {64716, 64716, 1},
    {64738, 64738, 1},
    // The morning episode of map 10
    {10560, 10595, 1}, // the companions leaving; the intruders coming and going, with shadows
    {10336, 10341, 1},
    {15002, 15009, 1}, // the sparring leader, persons 156 and 143 idling
    {10540, 10559, 1},
    // The two bands of maps 100 and 101, the lights room of maps 71-163 and the detour of maps
    // 78 and 5
    {10560, 10564, 2}, // the companion leaving after the final
    {1406, 1416, 1},   // the puzzle stand lighting up
    {64768, 64768, 1}, // the figure of the first scene turned
    {64360, 64360, 1}, // the figure of the last fight
    {7100, 7174, 1},   // the player, the man on the ground and person 1072 on map 5
    {7180, 7248, 1},   // the two who step in on map 78 and the crowd of map 5 cheering
    {64392, 64392, 1}, // the person of map 78 turned
    // The village of maps 80-88 and the floor tiles of maps 90-91
    {6755, 6764, 1},   // the person of map 85 getting ready to leave
    {41472, 41472, 1}, // the asker at the meeting (drawn mirrored)
    {32500, 32500, 1}, // the villager of map 84 at the meeting
    {6964, 6979, 1},   // the sign of the floor tiles
    // The episode on map 67
    {6770, 6786, 2}, // person 75 recoiling, also mirrored
    {6790, 6796, 2}, // person 75 and the player after the fight
    {6910, 6918, 2},
    {6920, 6936, 2}, // the hand-to-hand lesson, also mirrored
    {6950, 6956, 2},
    {6522, 6522, 1}, // the walkers at their points
    {6572, 6572, 1},
    {6622, 6622, 1},
    {6822, 6828, 2},   // the animated figure
    {10952, 10952, 1}, // person 75 turned
    {10972, 10972, 1},
    // The episode on maps 94-97 and 8
    {7000, 7066, 1}, // the band's figures stepping in and falling, the patrols beaten
    {7068, 7090, 1}, // the figure on map 8
    {64836, 64866, 1},
    // Route-1 story events
    {46460, 46472, 1}, // the three residents of map 213 idling
    {46480, 46496, 1},
    {46540, 46587, 1},
    {46598, 46598, 1}, // resident 2346 in the opening scene
    {1365, 1369, 1},   // the clues of town A, the marked spot and the click area over it
    {7922, 7942, 2},   // the person of map 143 idling (drawn mirrored)
    {64168, 64172, 4}, // the residents on maps 198 and 29, and the persons of map 199 at the end
    {64178, 64182, 2},
    {64186, 64186, 1},
    // The episodes of map 192 and maps 93 and 180
    {10880, 10890, 2}, // the band's leader arriving and leaving
    {1430, 1454, 2},   // the other two of the band
    {1417, 1425, 1},   // the sign shown at the end of the quarrel
    {1456, 1488, 2},   // the figures dashing off and the shadow rising and sinking
    {64070, 64070, 1}, // a guest of the table seated on map 180
    // Route-1 opening: persons 206 and 205 of map 2 idling, the heap of goods taken and the
    // work spot, the townsperson brought to map 176
    {8771, 8789, 2},
    {8800, 8820, 2},
    {1360, 1362, 1},
    {7650, 7650, 1},
    // Common quests: scenes, fights and practice: the fighter of map 89 idling, the struggle of
    // map 110 and the elder's frames on maps 0 and 206, the school senior of map 103 idling and
    // seated on map 123
    {8366, 8382, 2},
    {9047, 9097, 2},
    {38466, 38471, 1},
    {21099, 21099, 1},
    // Townsfolk with decisions: the idle figures, the walkers and the still trainer as created,
    // person 149 on the journey and the ferry at either shore
    {7430, 7448, 2},
    {7346, 7376, 2},
    {8862, 8880, 2},
    {8032, 8042, 2},
    {8474, 8490, 2},
    {8068, 8082, 2},
    {7806, 7848, 2},
    {8348, 8364, 2},
    {8152, 8164, 2},
    {8448, 8472, 2},
    {8742, 8758, 2},
    {37722, 37722, 1},
    {6872, 6872, 1},
    {6402, 6402, 1},
    {38422, 38422, 1},
    {39822, 39822, 1},
    {10672, 10672, 1},
    {64594, 64594, 1},
    {64874, 64874, 1},
    // The two schools and the recruitable fighters: the masters, houses, seniors and pupils
    // idling, school B's senior walking, and the five fighters idling
    {8846, 8860, 2},
    {8834, 8844, 2},
    {8258, 8282, 2},
    {8144, 8150, 2},
    {8820, 8832, 2},
    {8900, 8926, 2},
    {8928, 8974, 2},
    {38202, 38202, 1},
    {9220, 9242, 2},
    {8284, 8322, 2},
    {9200, 9218, 2},
    {9244, 9266, 2},
    // The open world's townsfolk: the idle cycles (mirrored ones drawn mirrored) and the walkers'
    // steps in their blocks of 50 (offsets 4..19 and 24..39), with the walkers' first frames
    {7300, 7320, 2},
    {7450, 7498, 2},
    {7500, 7534, 2},
    {7550, 7604, 2},
    {7610, 7628, 2},
    {7378, 7402, 2},
    {7650, 7682, 2},
    {7792, 7804, 2},
    {7868, 7896, 2},
    {7994, 8016, 2},
    {8044, 8050, 2},
    {8084, 8098, 2},
    {8132, 8142, 2},
    {8166, 8254, 2},
    {8396, 8426, 2},
    {8428, 8446, 2},
    {8492, 8546, 2},
    {8714, 8740, 2},
    {8760, 8770, 1},
    {8882, 8888, 2},
    {9002, 9028, 2},
    {5202, 5202, 1},
    {5204, 5219, 1},
    {5224, 5239, 1},
    {6204, 6219, 1},
    {6222, 6239, 1},
    {10254, 10269, 1},
    {10272, 10289, 1},
    {10704, 10719, 1},
    {10722, 10739, 1},
    {38004, 38019, 1},
    {38022, 38039, 1},
    // Common quests: the figures of maps 130, 71, 101, 102, 103 and 40 idling (drawn mirrored
    // where their rows say), the figure of map 251 idling and its partner showing itself
    {8580, 8658, 2},
    {7942, 7958, 2},
    {7974, 7994, 2},
    {8976, 9002, 2},
    {9101, 9153, 2},
    {38458, 38466, 2},
    {9030, 9047, 1},
    {1466, 1474, 2},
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
