// The frames every script's tables show, for the tools that give each one a picture (the
// placeholder archive) and the checks that every one has one.
#pragma once
#include "engine/types.h"

#include <span>

// A script file's frame visitor: passes every frame its tables show (turns, idle cycles, poses,
// scenes, the walks its figures take) to `visit`; mirrored frames are negative.
using ScriptFramesVisitor = void (*)(void (*visit)(s32 frame, void* ctx), void* ctx);

// The visitors of every script file whose objects show frames of their own.
std::span<const ScriptFramesVisitor> script_frame_visitors();
// Every frame of every visitor, passed to `visit`.
void script_frames(void (*visit)(s32 frame, void* ctx), void* ctx);
