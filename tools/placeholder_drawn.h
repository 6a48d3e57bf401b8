// Placeholder pictures for the frames the game draws that no table of the archive builder names:
// the figures' shadows and the frames of the scripts' own loops and steps.
#pragma once

class ArcBuilder;

// Figure boxes (tools/placeholder_world.h) for the frames that scripts show on their own timers
// and steps (idle loops, walking steps, poses) and that no other part of the archive holds: found
// by playing the whole walkthrough on the placeholder archive with the engine counting the image
// loads that found no entry (engine/image.h). Ids the builder holds already are left alone.
void image_put_placeholder_drawn(ArcBuilder& builder);

// A shadow for every standing figure of the archive: the engine draws an object's shadow as the
// image after its frame, so a figure whose next image is absent takes the shared shadow band (an
// alias of the player's). Goes after every other picture, so that a frame of its own is never
// taken for a shadow.
void image_put_placeholder_shadows(ArcBuilder& builder);
