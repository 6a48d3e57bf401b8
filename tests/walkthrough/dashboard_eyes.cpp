// The hub player's eyes: what the dashboard and its screens show, read off the transcript.
#include "tests/walkthrough/dashboard_eyes.h"
#include "tests/walkthrough/hands.h"

#include "calendar/companion_picker.h"
#include "calendar/pool_routines.h"
#include "calendar/recipe_screen.h"
#include "data/item_tables.h"
#include "engine/shell.h"
#include "engine/text.h"
#include "engine/world/object.h"
#include "engine/world_state.h"
#include "game/companion_visit.h"
#include "game/dashboard.h"
#include "game/hub_dialog.h"
#include "game/info_screen.h"
#include "game/inventory.h"
#include "game/meal.h"
#include "game/pick_screens.h"
#include "game/shop.h"
#include "game/slot_list.h"
#include "platform/harness.h"

#include <algorithm>
#include <utility>

#include "tests/walkthrough/dashboard_layout.h"

namespace walkthrough {

using namespace hub_layout;

// ---- Eyes ---------------------------------------------------------------------------------------

const SeenDraw* SeenFrame::drawn(s32 image) const {
    for (const SeenDraw& d : draws)
        if (d.image == image) return &d;
    return nullptr;
}

const SeenDraw* SeenFrame::drawn_at(s32 x, s32 y) const {
    for (const SeenDraw& d : draws)
        if (d.x == x && d.y == y) return &d;
    return nullptr;
}

const SeenPrint* SeenFrame::printed(s32 text) const {
    for (auto it = prints.rbegin(); it != prints.rend(); ++it)
        if (it->text == text) return &*it;
    return nullptr;
}

std::string SeenBar::describe() const {
    std::string s = place ? "place bar " : "menu bar ";
    s += std::to_string(level) + " [";
    for (s32 i = 0; i < BAR_BUTTONS; ++i) s += shown[i] ? std::to_string(i) : std::string("-");
    return s + "]";
}

void HubEyes::see(const TranscriptEntry& e) {
    switch (e.kind) {
    case TRANSCRIPT_DRAW:
        building_.draws.push_back({e.id, e.x, e.y});
        break;
    case TRANSCRIPT_PRINT:
        building_.prints.push_back({e.text[0], 0, e.x, e.y});
        break;
    case TRANSCRIPT_PRINT_NUMBER:
        building_.prints.push_back({-1, e.number, e.x, e.y});
        break;
    case TRANSCRIPT_WAIT:
        waiting_ = true;
        wait_draws_ = building_.draws.size();
        wait_prints_ = building_.prints.size();
        break;
    case TRANSCRIPT_HUB_CHOOSE:
        choice_ = e;
        break;
    case TRANSCRIPT_CHOSEN:
        choice_.reset();
        break;
    case TRANSCRIPT_CHANGE_MAP:
        ++map_changes_;
        break;
    case TRANSCRIPT_LOG_TEXT:
    case TRANSCRIPT_LOG_TEXT_NUMBER:
    case TRANSCRIPT_LOG_TEXT_TEXT:
        log_.push_back(e.text[0]);
        break;
    default:
        break;
    }
}

void HubEyes::presented() {
    // While the hub waits for a click, its frames draw the blinking mark and nothing else: a frame
    // that draws anything more after the wait began shows that the wait has ended (whoever's
    // click ended it).
    for (size_t k = wait_draws_; k < building_.draws.size(); ++k) {
        const s32 image = building_.draws[k].image;
        if (image < HUB_MARK_IMAGE || image >= HUB_MARK_IMAGE + HUB_MARK_PICTURES) waiting_ = false;
    }
    if (building_.prints.size() > wait_prints_) waiting_ = false;
    wait_draws_ = wait_prints_ = 0;
    frame_ = std::move(building_);
    building_ = SeenFrame{};
}

std::optional<SeenBar> HubEyes::bar() const {
    std::optional<SeenBar> bar;
    for (const SeenDraw& d : frame_.draws) {
        if (d.image < MENU_BUTTON_IMAGE || d.image > MENU_BUTTON_LAST || d.y != MENU_BUTTON_Y)
            continue;
        const bool place = d.image >= MENU_THIRD_IMAGE;
        const s32 rel = d.image - (place ? MENU_THIRD_IMAGE : MENU_BUTTON_IMAGE);
        // Sixteen pictures a bar: the buttons, then the same under the pointer.
        const s32 level = rel / 16, i = rel % BAR_BUTTONS;
        // A bar drawn again later in the frame replaces the one before.
        if (!bar || bar->place != place || bar->level != level) bar = SeenBar{place, level};
        bar->shown[i] = true;
        bar->x[i] = d.x;
        bar->y[i] = d.y;
    }
    return bar;
}

std::string HubEyes::date() const {
    // Each dashboard drawn starts its date with the year's label; the last one drawn stands.
    std::string date;
    for (const SeenPrint& p : frame_.prints) {
        if ((p.x != DATE_YEAR_X && p.x != DATE_MONTH_X) || p.y < DATE_TOP_Y) continue;
        if (p.x == DATE_YEAR_X && p.text == DATE_YEAR_TEXT) date.clear();
        date += p.text >= 0 ? 't' : 'n';
        date += std::to_string(p.text >= 0 ? p.text : p.value);
        date += ' ';
    }
    return date;
}

std::pair<s32, s32> HubEyes::player_on_screen() {
    return {attr_get(0, ATTR_X) - world_state.camera_x, attr_get(0, ATTR_Y) - world_state.camera_y};
}

} // namespace walkthrough
