// Registers the mini-games in the launch table (game/launch.h): the hub's commands, the calendar's
// handlers and the object scripts start them there by their ids.
#pragma once

// Installs every mini-game's row; safe to call again.
void minigames_register();
