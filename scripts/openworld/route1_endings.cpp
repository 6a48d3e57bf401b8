#include "scripts/openworld/route1_endings.h"

#include "engine/image.h"
#include "engine/kanji_print.h"
#include "engine/mssw.h"
#include "engine/rect.h"
#include "engine/screen.h"
#include "engine/shell.h"
#include "engine/world/staging.h"
#include "platform/platform.h"
#include "scripts/episode_kit.h"

void caption_slide(s32 picture, u32 wait, s32 box_x, s32 box_w, s32 text_x, s32 text) {
    draw_image(0, 0, picture, 0);
    fade_in();
    wait_ms(wait);
    text_style(5);
    text_colour(0, 0, 15);
    text_size(16);
    text_reveal_limit = CAPTION_REVEAL;
    box_blend(box_x, CAPTION_Y, box_w, CAPTION_BOX_H, 0, 6);
    print_text_vertical_seen(text_x, CAPTION_Y, text);
    wait_button();
}

// Being written: the endings themselves.
void ending_trial() {
    game_end(false);
}

void ending_tournament() {
    game_end(false);
}
