// The walkthrough's calendar toward route 3: the opening as its own plan plays it, then, from date
// 36 on, the dashboard days of a player heading for the city's trials after turn 85 (the guide in
// the hall of candidates tests four of the player's arts, growth values 10 to 13, and takes only a
// player with 30 in each; passed trials are what route 3 first asks for): the senior sister's
// regard as on the way to route 1, visits to the master's house and to the lessons it opens, and
// rests spent on the four arts instead of plain rests. The map episodes the calendar comes to:
// the morning on the home map after turn 65, the contest after turn 75, the day in the city after
// turn 85, where the player passes the trials, and the test of the practice piece on map 67 after
// turn 95 (which a visit to the master's house set), the free walk in town A after turn 100, the
// episode against the clock after turn 120, the table scene on map 93 after turn 165. From the city
// on the turns train for the band's challenge, which a journey from date 200 can bring (after turn
// 199, with the trials passed and chivalry below 80); it is fought and won. Then rests up to the
// band's land after turn 233, where the game is saved on the map before the gate, the deal the won
// challenge brings is taken, and its way leads to the deal's finale; the calendar hands over to
// route 3's open world, whose story begins at once.

#include "tests/walkthrough/calendar_parts.h"
#include "tests/walkthrough/plan.h"

#include "data/battle_tables.h"
#include "game/pick_screens.h"

#include <algorithm>

namespace {

using namespace calendar_parts;
using namespace walkthrough;

// The contest takes three turns.
constexpr s32 AFTER_THE_CONTEST = CONTEST_DATE + 3;
// The city takes three turns; the episode on map 67 follows turn 95 and takes one.
constexpr s32 AFTER_THE_CITY = CITY_DATE + 3;
constexpr s32 MASTERY_DATE = 95;
// The board course's final won (its teacher's line), and the art it teaches, as its name stands
// on the arts' grid.
constexpr s32 BOARD_FINAL_WON = 11823;
constexpr s32 BOARD_ART = PICK_NAME_TEXT + 100 * 2 + 59;
// As this run's boards fall, the ninth is solved before turn 163, which closes the course's place
// until turn 169 reopens it for the final.
constexpr s32 BOARD_CLOSED_FROM = 163, BOARD_REOPENED = 170;
// After turn 199 the band's challenge is among the pool-B outings (trials passed, chivalry below
// 80); the episode of the band's land follows turn 233.
constexpr s32 BAND_OUTINGS_FROM = 200;
// As this run's draws fall, the fourth journey (date 203) brings the band's challenge: three bouts,
// then the choice to fight beside two of the band against the other two (battle 50), which the
// deal at turn 233 needs won. The protagonist trained as below (life 433, inner power 81, the board
// course's art at its top level) helps his side win it.
constexpr s32 CHALLENGE_DATE = 203;

// The outings menu's places (the top bar's seventh button, then the place set and the place).
HubOrder place(s32 set, s32 at, std::vector<s32> answers = {}) {
    HubOrder o = activity({6, set, at}, std::move(answers));
    o.what = "a visit to place " + std::to_string(set) + "." + std::to_string(at);
    return o;
}
// The outings menu's fourth: a journey whose events come by lot from pool B.
HubOrder journey(std::vector<s32> answers) {
    HubOrder o = activity({6, 3}, std::move(answers));
    o.what = "a journey";
    return o;
}
// The rest menu (the top bar's fifth button): a rest spent on one of the scholar's four arts
// (its first four buttons: growth values 10 to 13); it gives the stamina back as a rest does.
HubOrder rest_on_art(s32 art) {
    HubOrder o = activity({4, art});
    o.what = "a rest spent on the scholar's art " + std::to_string(art);
    return o;
}

// The training menu's sixth: inner power over the first method the protagonist knows (picked on
// its grid).
HubOrder inner_power() {
    HubOrder o = activity({1, 5});
    o.what = "train inner power over the first method";
    o.grid = PICK_NAME_TEXT + ART_FIRST_ID;
    return o;
}
// The training menu's fourth: the frame (its own attribute only; the one the third trains falls
// back for it).
HubOrder frame() {
    HubOrder o = activity({1, 3});
    o.what = "train the frame";
    return o;
}

// From date 36: three afternoons with the senior sister in six turns (her regard takes the
// protagonist into the contest at once), a visit to the master's house (place 0.0, whose events
// come by lot: as this run's draws fall, an outing with two questions, sparring bouts, the
// picture-pair board, which opens the tile board of place 1.3, the visit that sets the episode
// after turn 95, and after the morning of turn 65 the invitation to the board lessons of place
// 1.1 and the lesson that opens the rest on art 2), the practised art, and a rest: plain before
// the music trial of date 51, then on art 0 (growth 10), which the trial opens. From date 65: the
// tile board (growth 13), the board lessons' introduction (it opens the rest on art 1, growth 11),
// and rests on arts 1 and 2, with an afternoon with the sister every fifth turn; after the contest
// up to the city, rests on arts 1 and 2.
std::vector<DashboardStep> calendar() {
    std::vector<DashboardStep> days = {{1, 35, {rest()}}};
    for (s32 date = 36; date <= 64; ++date) {
        const s32 day = (date - 36) % 6;
        const HubOrder order =
            day == 0 || day == 2 || day == 4 ? sister()
            : day == 1  ? place(0, 0, date == 37 ? std::vector<s32>{2, 1} : std::vector<s32>{})
             : day == 3 ? practise(OPENING_ART)
            : date < 52 ? rest()
                        : rest_on_art(0);
        days.push_back({date, date, {order}});
    }
    const HubOrder to_the_contest[] = {
        rest_on_art(0), place(0, 0),    place(1, 3),    place(0, 0), sister(),       place(1, 1),
        rest_on_art(1), rest_on_art(2), rest_on_art(1), sister(),    rest_on_art(2),
    };
    for (s32 date = 65; date <= CONTEST_DATE; ++date)
        days.push_back({date, date, {to_the_contest[date - 65]}});
    for (s32 date = AFTER_THE_CONTEST; date <= CITY_DATE; ++date)
        days.push_back({date, date, {rest_on_art(1 + date % 2)}});
    // From the city on, the turns go to the band's challenge in a round of seven: inner power
    // twice (its method picked: inner power is life, defence and the breath every blow costs),
    // the frame (defence and life), the art, the next board of the board course (each board
    // solved leaves the protagonist in the best of moods, which trains best; the course's final
    // teaches the strongest art of the bare hand), and two rests, which give back about what
    // the rest costs. While the course's place is closed (after its ninth board until turn 169
    // reopens it for the final), footwork and the body by turns. Once the final is won, the
    // round practises the course's art five times and rests twice (the battle takes the art
    // of the highest level, which is to be the course's).
    s32 rounds = 0;
    for (s32 date = AFTER_THE_CITY; date < BAND_OUTINGS_FROM; ++date) {
        const s32 day = (date - AFTER_THE_CITY) % 7;
        if (day == 0) ++rounds;
        const HubOrder body = rounds % 2 ? footwork() : build_up();
        const bool board_closed = date >= BOARD_CLOSED_FROM && date < BOARD_REOPENED;
        const HubOrder to_the_final[] = {inner_power(),
                                         frame(),
                                         inner_power(),
                                         rest(),
                                         practise(OPENING_ART),
                                         board_closed ? body : place(1, 3),
                                         rest()};
        const HubOrder after_the_final[] = {practise(BOARD_ART),
                                            practise(BOARD_ART),
                                            practise(BOARD_ART),
                                            rest(),
                                            practise(BOARD_ART),
                                            practise(BOARD_ART),
                                            rest()};
        days.push_back({date, date, {after_the_final[day]}});
        days.push_back({date, date, {to_the_final[day]}, BOARD_FINAL_WON});
    }
    // The journeys up to the challenge, as this run's draws fall: the teacher's offer (declined),
    // the challenge of the fighter from the west (declined), an offer of a fight (declined).
    days.push_back({BAND_OUTINGS_FROM, BAND_OUTINGS_FROM, {journey({1})}});
    days.push_back({BAND_OUTINGS_FROM + 1, BAND_OUTINGS_FROM + 1, {journey({0})}});
    days.push_back({BAND_OUTINGS_FROM + 2, BAND_OUTINGS_FROM + 2, {journey({1})}});
    // The challenge: to fight (its first option). Then rests up to the band's land.
    days.push_back({CHALLENGE_DATE, CHALLENGE_DATE, {journey({0})}});
    days.push_back({CHALLENGE_DATE + 1, BAND_DATE, {rest()}});
    return days;
}

// The events of the calendar, in the order they ask.
std::vector<Decision> decisions() {
    std::vector<Decision> d = decisions_to_the_morning();
    // The picture-pair board comes up at the home place before the music trial.
    constexpr s32 PICTURE_PAIR_DATE = 49;
    const auto after = std::find_if(d.begin(), d.end(),
                                    [](const Decision& x) { return x.date > PICTURE_PAIR_DATE; });
    d.insert(after, {PICTURE_PAIR_DATE, Decide::RedPoint, 0,
                     "the picture-pair board: the pair that differs (marked red)"});
    // The trial station in the city: the pieces the music question's options name, in order.
    const std::vector<Decision> trials = {
        {CITY_DATE,
         Decide::ByPieceHeard,
         0,
         "the trials' music question: the piece heard",
         0,
         {10021, 10027, 10060, 10011, 10051, 10050}},
        {CITY_DATE, Decide::RedPoint, 0, "the first grid board: its point"},
        {CITY_DATE, Decide::RedPoint, 0, "the second grid board: its point"},
        {CITY_DATE, Decide::RedPoint, 0, "the third grid board: its point"},
        {CITY_DATE, Decide::Option, 2, "the picture question: the third answer (marked red)"},
    };
    d.insert(d.end(), trials.begin(), trials.end());
    d.push_back({MASTERY_DATE, Decide::Option, 2, "the challenger's arrival: the demonstration"});
    const std::vector<Decision> quiz = visitor_quiz();
    d.insert(d.end(), quiz.begin(), quiz.end());
    const std::vector<Decision> later = {
        {135, Decide::Option, 1, "the request after turn 135: declined (no episode)"},
        {TABLE_DATE, Decide::Option, 0, "the table scene: the first way"},
        {BAND_DATE, Decide::Option, 0, "the gate: the band's deal, which the won challenge brings"},
    };
    d.insert(d.end(), later.begin(), later.end());
    return d;
}

// ---- The day in the city after turn 85 ----------------------------------------------------------

// The door of the hall of candidates at the city's north-east (map 200 to map 230); in the hall
// the guide who tests the candidates and the door he opens to the trial room (map 225); there the
// trial station, and the room's exit to the hall of honour (map 224), where the ceremony's spot
// lies at the west end.
constexpr Target DOOR_TO_THE_HALL = {-1, 5120, 1240}; // the hall's door, on the city's map
constexpr s32 HALL = 230, TRIAL_ROOM = 225, HALL_OF_HONOUR = 224;
constexpr Target GUIDE = {1121}; // a person: the guide, in the hall, then in the trial room
constexpr Target DOOR_TO_THE_TRIAL_ROOM = {-1, 161, 326}; // a door, barred until he opens it
// The station: a mark of the room's picture (the pointer shows it can be clicked), never a figure.
constexpr Target STATION = {1122};
constexpr Target EXIT_TO_THE_HALL_OF_HONOUR = {-1, 350, 172}; // a door at the room's north
constexpr Target CEREMONY = {-1, 84, 318}; // a mark on the floor at the hall's west end
// The guide's first line when he sets the trials out at the station.
constexpr s32 STATION_SET_OUT = 33040;

const Episode CITY = {
    CITY_DATE,
    "the day in the city after turn 85",
    {
        {"the city's gate: the day begins at 9:00", Walk::Wait, {}, Until::Quiet},
        {"across the city to the hall of candidates", Walk::Enter, DOOR_TO_THE_HALL, Until::OnMap,
         HALL},
        {"ask the guide for the trials: he tests the four arts and leads the way", Walk::TalkTo,
         GUIDE, Until::SaidAgain},
        {"after him through the door he opens into the trial room", Walk::Enter,
         DOOR_TO_THE_TRIAL_ROOM, Until::OnMap, TRIAL_ROOM},
        {"talk to the guide", Walk::TalkTo, GUIDE, Until::SaidAgain},
        {"again until he stands by the station and sets the trials out",
         Walk::Again,
         {},
         Until::Heard,
         STATION_SET_OUT,
         1},
        {"the station's first trial: name the piece played", Walk::TalkTo, STATION,
         Until::SaidAgain},
        {"the second: the right point of three grid boards", Walk::TalkTo, STATION,
         Until::SaidAgain},
        {"the third: the picture question", Walk::TalkTo, STATION, Until::SaidAgain},
        {"the fourth: the tile-swap picture", Walk::TalkTo, STATION, Until::SaidAgain},
        {"out through the exit the guard no longer keeps, into the hall of honour", Walk::Enter,
         EXIT_TO_THE_HALL_OF_HONOUR, Until::OnMap, HALL_OF_HONOUR},
        {"step onto the ceremony's spot at the hall's west end", Walk::GoTo, CEREMONY,
         Until::SaidAgain},
        {"the ceremony, then the day's close at 15:00 with the companions",
         Walk::Wait,
         {},
         Until::Dashboard},
    },
};

// ---- The episode on map 67 after turn 95 --------------------------------------------------------

// The elder who closes the day (person 5), the tester of the practice piece (person 151): both
// persons standing on the ground.
constexpr Target ELDER = {3698};
constexpr Target TESTER = {3699};

const Episode MASTERY = {
    MASTERY_DATE,
    "the test of the practice piece on map 67 after turn 95",
    {
        {"the ground of map 67: the day begins", Walk::Wait, {}, Until::Quiet},
        {"greet the elder at the north-east first", Walk::TalkTo, ELDER, Until::SaidAgain},
        {"then the tester at the north-west", Walk::TalkTo, TESTER, Until::SaidAgain},
        {"and again for the test: the challenger arrives; ask for the demonstration, after "
         "which the elder closes the day",
         Walk::TalkTo, TESTER, Until::Dashboard},
    },
};

} // namespace

// The battles met, in the order they come: the sparring bouts two visits to the master's house
// bring, the morning's (its closing scene's three: the protagonist holds out), the scene after
// turn 70, the contest, town A, the deadline, the household's three bouts, the table, the band's
// challenge (three bouts, then battle 50 beside two of the band), and by the deal the two patrols
// of map 95 and the finale. And the mini-games: the boards of place 1.3 (the first of them, one
// each round of the training to the ninth, the final) and the trial station's tile-swap picture.
std::vector<Meeting> meetings() {
    return {
        {43, "a visit to the master's house: a sparring bout"},
        {55, "a visit to the master's house: a sparring bout"},
        morning_battles(3),
        {70, "the scene after turn 70: its bout"},
        {CONTEST_DATE, "the contest: the final's first bout"},
        {TOWN_A_DATE, "town A: the fight of 11:00"},
        {DEADLINE_DATE, "after turn 120: the episode's fight"},
        {140, "the household's three bouts before turn 140", 3},
        {TABLE_DATE, "the table: the fight of the way chosen"},
        {CHALLENGE_DATE, "the band's challenge: three bouts, then battle 50 beside two of the band",
         4},
        {BAND_DATE, "the band's land by the deal: the two patrols of map 95, the finale's fight",
         3},
        {67, "place 1.3: the first board", 1, Minigame::TileSwap},
        {CITY_DATE, "the trial station's fourth trial: the tile-swap picture", 1,
         Minigame::TileSwap},
        {100, "place 1.3: a board of the course each round, to the ninth", 8, Minigame::TileSwap,
         BOARD_CLOSED_FROM - 1},
        {BOARD_REOPENED, "place 1.3: the course's final", 1, Minigame::TileSwap},
    };
}

const Plan& route3_plan() {
    static const Plan plan = {
        "route3",
        opening_first_day(),
        calendar(),
        decisions(),
        0,
        {morning_on_the_home_map(), contest(), CITY, MASTERY, town_a(), deadline(), table(),
         band_deal(), route_three_story()},
        {{CONTEST_DATE, 96, 2, "the contest after turn 75: the maze run, the final's bout lost"},
         {CITY_DATE, 97, 1, "the day in the city after turn 85: the trials passed"},
         {MASTERY_DATE, 85, 2, "the test on map 67 after turn 95: the piece not yet mastered"},
         {TOWN_A_DATE, 84, 2, "the free walk in town A after turn 100: closed without the gift"},
         {DEADLINE_DATE, 90, 2, "the episode against the clock after turn 120: closed at 11:00"},
         {TABLE_DATE, 77, 3, "the table scene after turn 165: the first way chosen"}},
        OPEN_WORLD_DATE,
        // The honourable answer's line, the music trial passed, the senior sister pleased, her
        // taking the protagonist along at once after turn 75, the host opening the contest.
        // In the city the guide's test of the four arts passed, the trials passed, the ceremony.
        // On map 67 the demonstration asked for and the elder's close of a piece not mastered.
        // In town A the welcome, the fight of 11:00 and the close without the gift; the three
        // questions of turn 117 answered right; the three journeys' offers declined.
        {15028, 55035, 26109, 13868, 14000, 33036, 33039, 25455, 25456, 33050, 61760, 61793,
         25850, 58657, 16610, 26143, 56274, 31027, 59470, 61850, 61970, 62070, 26920, 26935},
        0, // the route is read by the run's own check, from the map's save before the gate
        false,
        FightMode::Win,
        meetings(),
    };
    return plan;
}
