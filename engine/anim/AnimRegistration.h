#pragma once
// Makes "TweenPlayer" and "Animator" nameable in scene files (field spellings in AnimFields.h). Call once
// at start-up, before the first scene load; calling again is harmless.
//
//   TweenPlayer: duration, style, ignoreTimeScale, tracks
//   Animator:    controller (clips, states, defaultState), speed, ignoreTimeScale

namespace varunel {

void RegisterAnimationComponents();

}  // namespace varunel
