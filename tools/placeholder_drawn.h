// Placeholder pictures for the frames the scripts show on their own timers and steps, and for the
// figures' shadows.
#pragma once

class ArcBuilder;

// Figure boxes (tools/placeholder_world.h) for every frame that the scripts' tables show
// (scripts/frame_lists.h: turns, idle loops, poses, scenes and the steps of the walks their
// figures take). Ids the builder holds already are left alone.
void image_put_placeholder_drawn(ArcBuilder& builder);

// A shadow for every standing figure of the archive: the engine draws an object's shadow as the
// image after its frame, so a figure whose next image is absent takes the shared shadow band (an
// alias of the player's). Goes after every other picture, so that a frame of its own is never
// taken for a shadow.
void image_put_placeholder_shadows(ArcBuilder& builder);
