// The walkthrough's calendar toward route 3: the opening as its own plan plays it, then, from date
// 36 on, the dashboard days of a player heading for the city's trials after turn 85 (the guide in
// the hall of candidates tests four of the player's arts, growth values 10 to 13, and takes only a
// player with 30 in each; passed trials are what route 3 first asks for): the senior sister's
// regard as on the way to route 1, visits to the master's house until the events that open the
// arts' lessons have come, the lessons they open, and rests spent on the four arts instead of
// plain rests. The map episodes the calendar comes to: the morning on the home map after turn 65,
// the contest after turn 75, the day in the city after turn 85, where the player passes the
// trials and plays on (tests/walkthrough/city_played.cpp) to the day's close with the finale, the
// test of the practice piece on map 67 after turn 95 when a visit to the master's house has set
// it, the free walk in town A after turn 100, the chase against the clock after turn 120, won (the
// strongest protagonist beats the leaders with the man of map 173 beside him), the table scene on
// map 93 after turn 165. From the city on the turns train for the band's challenge, which a journey
// from date 200 can bring (after turn 199, with the trials passed and chivalry below 80): journeys
// until it comes; it is fought and won (when it is lost, the game saved after the table scene is
// loaded and the turns since played again). Then rests up to the band's land after turn 233, where
// the game is saved on the map before the gate, the deal the won challenge brings is taken, and its
// way leads to the deal's finale; the calendar hands over to route 3's open world, whose story
// begins at once.
//
// What the visits, the journeys and the board course bring is the game's draw: the plan waits for
// the events it wants by the lines that open them, answers the others from the book, and takes the
// rests and the places the game has opened, and others where it has not. The game is saved on the
// first day's map; when the draws of the visits leave the senior sister's regard short of the
// contest or an art short of the city's trials, that save is loaded and the calendar played again.

#include "tests/walkthrough/calendar_parts.h"
#include "tests/walkthrough/chase_won.h"
#include "tests/walkthrough/city_played.h"
#include "tests/walkthrough/contest_won.h"
#include "tests/walkthrough/plan.h"

#include "data/battle_tables.h"
#include "game/pick_screens.h"

#include <algorithm>

namespace {

using namespace calendar_parts;
using namespace walkthrough;

// The contest takes three turns.
constexpr s32 AFTER_THE_CONTEST = CONTEST_DATE + 3;
// The city takes three turns.
constexpr s32 AFTER_THE_CITY = CITY_DATE + 3;
// The events of the master's house (place 0.0) the player waits for, by their first lines: the
// picture pair test, which opens the board course of place 1.3; the invitation to the lessons of
// place 1.1; the lesson that opens the rest on art 2. The city closes the pair test's and the
// lesson's entries: they are to come before it.
constexpr s32 INVITATION = 11800, PICTURE_LESSON = 11125;
// The board course's first board (it opens the rest on art 3), the introduction of place 1.1's
// lessons (it opens the rest on art 1), and the course's final won (its teacher's line).
constexpr s32 FIRST_BOARD = 55600, LESSONS_OPENED = 55950, BOARD_FINAL_WON = 11823;
// What the draws before the city can spoil, and what a player does then: the senior sister's
// regard short of taking the protagonist into the contest at once (her line that there will be no
// contest for him; the test fight she asks for instead he cannot win), or an art short of what the
// city's guide asks (his refusal): the game saved on the first day's map is loaded and the
// calendar played again, its visits drawing other events. No save a player can make nearer would
// do better: the dashboard keeps only its autosave of the turn, and the first map he stands on
// after date 36 is the morning's after turn 65, when the afternoons that make the regard (three in
// six turns from date 36) are past and most of the lessons' events drawn. The regard and the arts
// mostly come at the first play; a play lost loads the first day's save again, so every play has
// the first's odds, and the bound is twice the most plays any of the seeds 0-24 has taken.
constexpr s32 CONTEST_DECLINED = 13871, FIRST_DAY_SLOT = 1, CALENDAR_PLAYS = 4;
// The art the board course's final teaches, as its name stands on the arts' grid.
constexpr s32 BOARD_ART_LIST = 2, BOARD_ART_ID = 59;
constexpr s32 BOARD_ART = PICK_NAME_TEXT + 100 * BOARD_ART_LIST + BOARD_ART_ID;
// After turn 199 the band's challenge is among the pool-B outings (trials passed, chivalry below
// 80); the episode of the band's land follows turn 233. The challenge: three bouts, then the
// choice to fight beside two of the band against the other two (battle 50), which the deal at turn
// 233 needs won; its first line, and the line that says it was lost. The protagonist trained as
// below (inner power, the board course's art at its top level) helps his side win it.
constexpr s32 BAND_OUTINGS_FROM = 200;
constexpr s32 CHALLENGE = 61819, CHALLENGE_LOST = 61890;
// The lines the calendar hears besides the ones it shares: the trial station's closing line after
// its trials; in town A the welcome, the fight of 11:00 and the close without the gift; the band's
// challenge won and the deal it brings.
constexpr s32 STATION_CLOSED = 25456, TOWN_A_WELCOME = 25850, TOWN_A_FIGHT = 58657,
              TOWN_A_NO_GIFT_CLOSE = 16610, CHALLENGE_WON = 61850, THE_DEAL = 61970;
// The plays of the contest's final from the dashboard of turn 75 when it is to be won (see
// contest_won_plan.cpp). Route 3's strength calendar comes to it with no medicine on every seed (it
// cooks none before the city) and climbs from the low place the maze's left-hand door earns, six
// to eight bouts, the last against the first-ranked: the bouts below let his art grow, which the
// maze answered right (two bouts from the second place) does not. A play lost is not a state made
// worse: each play loads the same dashboard of turn 75 (nothing spent before the contest, nothing
// more to be had there), so every play has the first's odds; the bound is twice the most plays
// any of the seeds 0-24 has taken.
constexpr s32 FINAL_PLAYS = 4;
// The chase after turn 120 saves the game on its maps before each of its fights (the map's own
// save, slot 1); a fight lost, it is loaded and the fight played again. The save before the last
// fight is the nearest a player can make and no worse a start than the first: each fight won
// leaves hp and mp full and the combat level higher, and no medicine is spent before it.
constexpr s32 CHASE_SAVED_SLOT = 1;
// The dashboard the run goes back to when the chase's plays all lose: the turn it starts from.
constexpr s32 ROUTE3_BACK_TO = 36;
// The stamina a practice of the art before the chase leaves room for (it spends about half).
constexpr s32 CHASE_PRACTICE_STAMINA = 300;
// The launcher of the table scene saves the game after it (slot 2): the last save before the
// challenge that the turns after it do not overwrite.
constexpr s32 AFTER_THE_TABLE_SLOT = 2;
// Bounds on what the draws bring: the sparring bouts of the visits before the city, and the boards
// of place 1.3 a stage takes (one not solved is played again at the next visit).
constexpr s32 SPARRING_MAX = 20, BOARDS_MAX = 30;

// A visit to a place of the outings menu.
HubOrder place(Place p) {
    HubOrder o = activity(place_path(p));
    o.what = "a visit to place " + std::to_string(p.set) + "." + std::to_string(p.at);
    return o;
}
// The rest menu: a rest spent on one of the scholar's four arts (growth values 10 to 13); it gives
// the stamina back as a rest does. Art 0 is open from the music trial of date 51 on; an art the
// game has not opened yet gives its turn to art 0, and while the protagonist is sick (the top bar
// offers only its fifth button and the rest) a plain rest is taken.
HubOrder rest_on_art(s32 art) {
    HubOrder o = activity({menus::REST, buttons::SCHOLARS_FIRST_ART + art});
    o.what = "a rest spent on the scholar's art " + std::to_string(art);
    return or_else(o, art == 0 ? rest() : rest_on_art(0));
}

// The frame trained (its own attribute only; the one the training menu's third trains falls back
// for it).
HubOrder frame() {
    HubOrder o = activity({menus::TRAINING, buttons::FRAME});
    o.what = "train the frame";
    return o;
}

// The orders that stand on `date` while the events of the master's house and the lessons they
// open are still to come, later ones first: the lessons' introduction once the invitation has
// come, the first board once the pair test has, and visits to the master's house until the
// pair test, the invitation and (unless `lesson` is false) the picture lesson have all come.
void wait_for_the_lessons(std::vector<DashboardStep>& days, s32 date, bool lesson = true) {
    for (s32 line : {PAIR_TEST, INVITATION, PICTURE_LESSON})
        if (lesson || line != PICTURE_LESSON)
            days.push_back({date, date, {or_rest(place(places::HOME))}, line});
    days.push_back({date, date, {or_rest(place(places::BOARDS))}, FIRST_BOARD, PAIR_TEST});
    days.push_back({date, date, {or_rest(place(places::LESSONS))}, LESSONS_OPENED, INVITATION});
}

// From date 36: three afternoons with the senior sister in six turns (her regard takes the
// protagonist into the contest at once), the practised art twice and a rest: plain before the music
// trial of date 51, then on art 0 (growth 10), which the trial opens. While the events of the
// master's house are still to come, its visits and the lessons they open take the practice's turns,
// and the rest's while the pair test or the invitation is to come; once a sparring bout a visit
// brings has been lost (the sister thinks less of him), the other rests go to afternoons with her.
// From date 65 up to the city the rests go round the four arts, most often to arts 1 and 2 (the
// lessons that open them come late), then to art 0 (its rests grow it least), once to art 3 (its
// rests grow it most), but for an afternoon with the sister every fifth turn; the visits and
// lessons still to come take their turns (with more of the rests on art 3, art 1 fell short at the
// city). With `body`, three of those rests before the contest (two on art 2, one on art 3, the arts
// that reach 30 first) go to the body twice and to footwork once: a protagonist who wins bouts of
// the contest comes out of it much stronger (every bout won adds to his attributes and his combat
// level).
std::vector<DashboardStep> to_the_city(bool body = false) {
    std::vector<DashboardStep> days = {{1, 35, {rest()}}};
    for (s32 date = 36; date <= 64; ++date) {
        const s32 day = (date - 36) % 6;
        const bool sister_day = day == 0 || day == 2 || day == 4;
        const HubOrder order = sister_day  ? or_rest(sister())
                               : day != 5  ? or_rest(practise(OPENING_ART))
                               : date < 52 ? rest()
                                           : rest_on_art(0);
        days.push_back({date, date, {order}});
        if (day == 5)
            days.push_back({.from = date,
                            .to = date,
                            .orders = {or_rest(sister())},
                            .after_said = SPARRING_LOST});
        if (day == 1 || day == 3 || day == 5) wait_for_the_lessons(days, date, day != 5);
    }
    // The contest's turn rests art 0 (with `body` it goes to footwork).
    const s32 arts_round[] = {0, 2, 1, 3, -1, 2, 0, 1, 2, -1, 0};
    for (s32 date = MORNING_DATE; date <= CONTEST_DATE; ++date) {
        const s32 art = arts_round[date - MORNING_DATE];
        if (body && (date == 66 || date == 70 || date == CONTEST_DATE)) {
            days.push_back({date, date, {or_rest(date == CONTEST_DATE ? footwork() : build_up())}});
            continue;
        }
        days.push_back({date, date, {art < 0 ? or_rest(sister()) : rest_on_art(art)}});
        if (art >= 0) wait_for_the_lessons(days, date);
    }
    // After the contest art 1 takes a turn of art 3's and the city's own of art 2's, but where the
    // body took turns of arts 2 and 3 before the contest.
    const s32 last_round[] = {2, 1, 0, body ? 3 : 1, 2, 1, 0, body ? 2 : 1};
    for (s32 date = AFTER_THE_CONTEST; date <= CITY_DATE; ++date) {
        days.push_back({date, date, {rest_on_art(last_round[date - AFTER_THE_CONTEST])}});
        if (date < CITY_DATE) wait_for_the_lessons(days, date);
    }
    return days;
}

// Journeys on every date from 200 until the band's challenge has come (its first line said).
DashboardStep journeys_to_the_challenge() {
    return {BAND_OUTINGS_FROM, BAND_DATE - 1, {or_rest(journey_order())}, CHALLENGE};
}

// From the city on, the turns go to the band's challenge in a round of seven: inner power twice
// (its method picked: inner power is life, defence and the breath every blow costs), the frame
// (defence and life), two boards of the board course (each board solved leaves the protagonist
// in the best of moods, which trains best; the course's final teaches the strongest art of the
// bare hand; its boards wait for skill 13 at 50 and at 80), a rest on art 3 (skill 13) and a
// plain rest, which give back about what the round costs. While the course's place is closed
// (after its ninth board until turn 169 reopens it for the final), the practised art and footwork
// or the body by turns. Once the final is won, the round practises the course's art four times
// and rests three times (the battle takes the art of the highest level, which is to be the
// course's; a practice tires more than a training). Up to the chase after turn 120 the rest on
// art 3 and the plain rest go to the practised art while the stamina gauge shows room for it: the
// chase's first leader, fought alone, hits hard and has to fall to the few blows the protagonist's
// breath allows, and a protagonist the early draws left short of practice did not beat him (the
// rest on art 3 alone leaves the art a few levels lower at turn 120).
// A training the game does not offer (the protagonist sick) is a rest. From date 200 journeys until
// the challenge comes; then rests up to the band's land.
std::vector<DashboardStep> calendar() {
    std::vector<DashboardStep> days = to_the_city();
    s32 rounds = 0;
    for (s32 date = AFTER_THE_CITY; date < BAND_OUTINGS_FROM; ++date) {
        const s32 day = (date - AFTER_THE_CITY) % 7;
        if (day == 0) ++rounds;
        const HubOrder body = or_rest(rounds % 2 ? footwork() : build_up());
        // Up to the chase after turn 120 a rest gives way to the practised art while the stamina
        // gauge shows enough for it: the first leader of the chase is fought alone, and the art's
        // level helps to beat him.
        const auto or_practice_before_the_chase = [date](const HubOrder& a_rest) {
            return date < DEADLINE_DATE ? with_stamina_over(CHASE_PRACTICE_STAMINA,
                                                            or_rest(practise(OPENING_ART)), a_rest)
                                        : a_rest;
        };
        const HubOrder to_the_final[] = {
            or_rest(inner_power()),
            or_rest(frame()),
            or_rest(inner_power()),
            or_practice_before_the_chase(rest_on_art(3)),
            or_else(place(places::BOARDS), or_rest(practise(OPENING_ART))),
            or_else(place(places::BOARDS), body),
            or_practice_before_the_chase(rest())};
        const HubOrder art = or_rest(practise(BOARD_ART));
        const HubOrder after_the_final[] = {art, art, rest(), art, art, rest(), rest()};
        days.push_back({date, date, {after_the_final[day]}});
        days.push_back({date, date, {to_the_final[day]}, BOARD_FINAL_WON});
    }
    days.push_back({BAND_OUTINGS_FROM, BAND_DATE, {rest()}});
    days.push_back(journeys_to_the_challenge());
    return days;
}

// What a player who knows the game answers to the events that a visit to the master's house or a
// journey may bring, whenever they come.
std::vector<Answer> book() {
    std::vector<Answer> b = home_place_book();
    const std::vector<Answer> journeys = journey_book();
    b.insert(b.end(), journeys.begin(), journeys.end());
    const std::vector<Answer> more = {
        {30296, Decide::Saying, 30296, "a quarrel's challenge: no fight"},
        {31294, Decide::Saying, 31295, "the toll's first question: the first answer"},
        {31299, Decide::Saying, 31296, "the toll's second question: the second answer"},
        {31304, Decide::Saying, 31298, "the toll's third question: the fourth answer"},
        {31309, Decide::Saying, 31297, "the toll's fourth question: the third answer"},
        {61842, Decide::Saying, 61842, "the band's challenge: to fight"},
        // The test on map 67, when a visit to the master's house has set it.
        {CHALLENGER_ARRIVES, Decide::Saying, THE_DEMONSTRATION,
         "the challenger's arrival: the demonstration"},
    };
    b.insert(b.end(), more.begin(), more.end());
    return b;
}

// The events of the calendar that come on their dates, in the order they ask.
std::vector<Decision> decisions() {
    std::vector<Decision> d = decisions_to_the_morning();
    // The trial station in the city: the pieces the music question's options name, in order.
    const std::vector<Decision> trials = {
        {CITY_DATE, Decide::ByPieceHeard, 0, "the trials' music question: the piece heard", 0,
         MUSIC_QUESTION_PIECES},
        {CITY_DATE, Decide::RedPoint, 0, "the first grid board: its point"},
        {CITY_DATE, Decide::RedPoint, 0, "the second grid board: its point"},
        {CITY_DATE, Decide::RedPoint, 0, "the third grid board: its point"},
        {CITY_DATE, Decide::Option, 2, "the picture question: the third answer (marked red)"},
    };
    d.insert(d.end(), trials.begin(), trials.end());
    const std::vector<Decision> city = city_played::decisions();
    d.insert(d.end(), city.begin(), city.end());
    const std::vector<Decision> quiz = visitor_quiz();
    d.insert(d.end(), quiz.begin(), quiz.end());
    const std::vector<Decision> chase = chase_decisions();
    d.insert(d.end(), chase.begin(), chase.end());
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
using maps::CITY_HALL;
constexpr s32 TRIAL_ROOM = 225, HALL_OF_HONOUR = 224;
constexpr Target GUIDE = {1121}; // a person: the guide, in the hall, then in the trial room
constexpr Target DOOR_TO_THE_TRIAL_ROOM = {-1, 161, 326}; // a door, barred until he opens it
// The station: a mark of the room's picture (the pointer shows it can be clicked), never a figure.
constexpr Target STATION = {1122};
constexpr Target EXIT_TO_THE_HALL_OF_HONOUR = {-1, 350, 172}; // a door at the room's north
constexpr Target CEREMONY = {-1, 84, 318}; // a mark on the floor at the hall's west end
// The guide's first line when he sets the trials out at the station.
constexpr s32 STATION_SET_OUT = 33040;
// The last line of the ceremony in the hall of honour.
constexpr s32 CEREMONY_OVER = 33078;

const Episode CITY = {
    CITY_DATE,
    "the day in the city after turn 85",
    {
        {"the city's gate: the day begins at 9:00", Walk::Wait, {}, Until::Quiet},
        {"across the city to the hall of candidates", Walk::Enter, DOOR_TO_THE_HALL, Until::OnMap,
         CITY_HALL},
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
        {"the ceremony to its end", Walk::Wait, {}, Until::Heard, CEREMONY_OVER},
        {"the ceremony over", Walk::Wait, {}, Until::Quiet},
    },
};

// The day in the city: the trials and the ceremony, then the errand and the caves' first maps,
// then its close at 15:00 with the companions and the finale.
Episode city_played_through() {
    Episode e = CITY;
    for (FieldStep& s : city_played::after_the_ceremony()) e.steps.push_back(s);
    e.steps.push_back({"the day's close at 15:00 with the companions, and the finale",
                       Walk::Wait,
                       {},
                       Until::Dashboard});
    return e;
}

// ---- The episode on map 67 after turn 95 --------------------------------------------------------

const Episode MASTERY =
    map67_test(MASTERY_DATE, "and again for the test: the challenger arrives; ask for the "
                             "demonstration, after which the elder closes the day");

} // namespace

// The battles met, in the order they come: the sparring bouts the visits to the master's house
// may bring, the morning's, the scene after turn 70, the contest, town A, the chase (three fights),
// the household's three bouts, the table, the band's challenge on the journey that brings it (three
// bouts, then battle 50 beside two of the band; played again when lost), and by the deal the two
// patrols of map 95 and the finale. And the mini-games: the boards of place 1.3 (the first of them
// before the city, and after the trial station's tile-swap picture those of the course, as many as
// the protagonist's skill opens them in the rounds and as are solved, to the ninth and the final).
std::vector<Meeting> meetings(bool board_course, bool chase_won) {
    std::vector<Meeting> m = {
        first_day_hand_game(),
        {.date = 36,
         .what = "visits to the master's house: the sparring bouts they bring",
         .count = 0,
         .until = CITY_DATE - 1,
         .at_most = SPARRING_MAX},
        morning_battles(),
        {70, "the scene after turn 70: its bout"},
        contest_bouts(),
        {TOWN_A_DATE, "town A: the fight of 11:00"},
        chase_won ? Meeting{DEADLINE_DATE,
                            "the chase after turn 120: the first leader, the attackers beside the "
                            "man of map 173, the two leaders beside him",
                            3}
                  : Meeting{DEADLINE_DATE, "after turn 120: the episode's fight"},
        {HOUSEHOLD_BOUTS_BY, "the household's three bouts before turn 140", 3},
        {TABLE_DATE, "the table: the fight of the way chosen"},
        {BAND_OUTINGS_FROM,
         "the band's challenge: three bouts, then battle 50 beside two of the band", 4,
         Minigame::None, BAND_DATE - 1},
        {BAND_DATE, "the band's land by the deal: the two patrols of map 95, the finale's fight",
         3},
        {36, "place 1.3: the first board", 1, Minigame::TileSwap, CITY_DATE - 1, BOARDS_MAX},
        {CITY_DATE, "the trial station's fourth trial: the tile-swap picture", 1,
         Minigame::TileSwap},
    };
    if (board_course)
        m.push_back({.date = AFTER_THE_CITY,
                     .what = "place 1.3: the course's boards, to the ninth, and its final",
                     .count = 0,
                     .game = Minigame::TileSwap,
                     .until = BAND_OUTINGS_FROM - 1,
                     .at_most = BOARDS_MAX});
    return m;
}

namespace {

Plan route3_run() {
    Plan p = {
        "route3",
        opening_first_day_saved(),
        calendar(),
        decisions(),
        0,
        {morning_on_the_home_map(), contest(), city_played_through(), MASTERY, town_a(),
         chase_won(), table(), band_deal(), route_three_story()},
        {{CONTEST_DATE, CONTEST_FLAG, CONTEST_LOST,
          "the contest after turn 75: the maze run, the final's bout lost"},
         {CITY_DATE, TRIALS_FLAG, TRIALS_DONE,
          "the day in the city after turn 85: the trials passed"},
         {MASTERY_DATE,
          MASTERY_FLAG,
          PIECE_NOT_MASTERED,
          "the test on map 67 after turn 95: the piece not yet mastered",
          {},
          true},
         {TOWN_A_DATE, TOWN_A_FLAG, TOWN_A_WITHOUT_GIFT,
          "the free walk in town A after turn 100: closed without the gift"},
         {DEADLINE_DATE, DEADLINE_FLAG, DEADLINE_WON, "the chase after turn 120: won",
          CHASE_WON_LINES},
         {TABLE_DATE, TABLE_FLAG, TABLE_FIRST_WAY,
          "the table scene after turn 165: the first way chosen"}},
        OPEN_WORLD_DATE,
        // The honourable answer's line, the music trial passed, the senior sister pleased,
        // her taking the protagonist along at once after turn 75, the host opening the
        // contest. In the city the guide's test of the four arts passed, the trials passed,
        // the ceremony. In town A the welcome, the fight of 11:00 and the close without the
        // gift; the three questions of turn 117 answered right; the band's challenge won;
        // the deal's finale and route 3's story.
        {HONOURABLE_ANSWER, MUSIC_TRIAL_PASSED, SISTER_PLEASED, TAKEN_ALONG_AT_ONCE,
         HOST_TALK_BEGINS, ARTS_PASSED, TRIALS_PASSED, STATION_RIGHT, STATION_CLOSED,
         CEREMONY_BEGINS, TOWN_A_WELCOME, TOWN_A_FIGHT, TOWN_A_NO_GIFT_CLOSE, QUIZ_ALL_RIGHT,
         CHALLENGE_WON, THE_DEAL, DEAL_FINALE, BANDS_TALK, THREES_CHALLENGE},
    };
    p.meetings = meetings(true, true);
    // The lines of the city played through come after the ceremony's.
    const std::vector<s32> city = city_played::lines();
    p.lines_heard.insert(std::find(p.lines_heard.begin(), p.lines_heard.end(), CEREMONY_BEGINS) + 1,
                         city.begin(), city.end());
    p.book = book();
    p.earned = {
        opening_art_known(),
        practice_raises(OPENING_ART_LIST, OPENING_ART_ID, "the practice of the opening's art"),
        practice_raises(BOARD_ART_LIST, BOARD_ART_ID, "the practice of the board course's art"),
        {AFTER_THE_CITY, learnt(BOARD_ART_LIST, BOARD_ART_ID, "the board course's final: its art"),
         BOARD_FINAL_WON}};
    for (const EarnedBy& e : course_recipes_learnt()) p.earned.push_back(e);
    p.retries = {
        {CONTEST_DECLINED, FIRST_DAY_SLOT, CALENDAR_PLAYS,
         "the contest: the senior sister's regard short of taking him at once"},
        {TRIALS_REFUSED, FIRST_DAY_SLOT, CALENDAR_PLAYS, "the city's guide: an art short of 30"},
        {CHASE_NOT_WON, CHASE_SAVED_SLOT, 3, "the chase after turn 120"},
        {CHALLENGE_LOST, AFTER_THE_TABLE_SLOT, 3, "the band's challenge"}};
    return p;
}

// The same gone back to the dashboard of the opening's turn 36 after the chase's plays all lost:
// each play from the chase's own save fights the first leader with the same protagonist, and one
// whose calendar left him too weak loses them all alike; the turns to the chase, played again,
// draw his growth anew.
const Plan& route3_again_plan() {
    static const Plan plan = [] {
        Plan p = route3_run();
        p.name = "route3, its turns from date 36 played again";
        return p;
    }();
    return plan;
}

} // namespace

const Plan& route3_plan() {
    static const Plan plan = [] {
        Plan p = route3_run();
        for (Retry& r : p.retries) {
            if (r.lost != CHASE_NOT_WON) continue;
            r.back_to = ROUTE3_BACK_TO;
            r.then = route3_again_plan;
        }
        return p;
    }();
    return plan;
}

namespace {

// The chase after turn 120 waited out on map 186 until 11:00 closes it in defeat, in place of its
// win: the strength calendar trains for the band's challenge from the city on, and the protagonist
// the early draws leave weakest does not beat the chase's first leader alone by turn 120.
void wait_out_the_chase(Plan& p) {
    for (Episode& e : p.episodes)
        if (e.date == DEADLINE_DATE) e = deadline();
    for (EpisodeOutcome& o : p.outcomes)
        if (o.date == DEADLINE_DATE)
            o = {DEADLINE_DATE, DEADLINE_FLAG, DEADLINE_CLOSED,
                 "the episode against the clock after turn 120: closed at 11:00"};
    std::erase_if(p.decisions, [](const Decision& d) { return d.date == DEADLINE_DATE; });
    std::erase_if(p.retries, [](const Retry& r) { return r.lost == CHASE_NOT_WON; });
}

} // namespace

// Route 3's way with the opening's rests from date 11 spent as the contest-won calendar spends
// them (inner power and the senior sister's afternoons), three rests before the contest spent on
// the body, the contest's final won and its prize taken as armour 1476 (worn from the round's first
// turn), the chase after turn 120 waited out, the turns after the city spent on strength as the
// strength calendar spends them (inner power, the weapon art, the smith's weapon and the
// ingredient course's medicines, in place of the board course) with a fourth course day in place
// of the second inner power, the journeys from date 200 until the band's challenge comes, and on to
// the band's land, whose deal takes route 3.
//
// Route 3's story is ten fights in three runs with no rest between them: what carries the
// protagonist through is his medicines of 800 hp (they give back breath too) and his guard.
// With the opening's rests and the contest's bouts left to chance the story was mostly lost where
// the contest's first bout was (the balance tool, from the save of turn 233); with the opening's
// rests trained the final is won, and the fourth course day gives the medicines the story needs
// (the round of nine left too few).
const Plan& strength_route3_plan() {
    static const Plan plan = [] {
        Plan route = route3_plan();
        route.meetings = meetings(false, false);
        wait_out_the_chase(route);
        route.dashboard = opening_rests_trained(to_the_city(true));
        // The contest's final won: its prize taken as the armour (put on at the round's first
        // turn).
        for (EpisodeOutcome& o : route.outcomes)
            if (o.date == CONTEST_DATE)
                o = {CONTEST_DATE, CONTEST_FLAG, CONTEST_WON,
                     "the contest after turn 75: the final won"};
        route.decisions = contest_prize_taken(route.decisions);
        route.retries.push_back(contest_final_played_again(FINAL_PLAYS));
        Plan p = strength_on(route, "strength-route3", AFTER_THE_CITY, BAND_DATE,
                             StrengthRound::Medicines);
        p.dashboard.push_back(journeys_to_the_challenge());
        return p;
    }();
    return plan;
}
