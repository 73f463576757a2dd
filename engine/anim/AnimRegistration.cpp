/*
 * Registers the two animation components for scene files, tying each key to the member or setter
 * that receives it.
 */
#include "engine/anim/AnimRegistration.h"

#include "engine/anim/AnimFields.h"
#include "engine/anim/Animator.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/TweenPlayer.h"

namespace varunel {

void RegisterAnimationComponents() {
    ComponentRegistry::Register<TweenPlayer>("TweenPlayer")
        .Field("duration", &TweenPlayer::duration)
        .Field("style", &TweenPlayer::style)
        .Field("ignoreTimeScale", &TweenPlayer::ignoreTimeScale)
        .Field("tracks", &TweenPlayer::tracks);
    // The controller goes through SetController, not straight into a member, because its keys must
    // be sorted and the layers reset.
    ComponentRegistry::Register<Animator>("Animator")
        .Property("controller", &Animator::controller, &Animator::SetController)
        .Field("speed", &Animator::speed)
        .Field("ignoreTimeScale", &Animator::ignoreTimeScale);
}

}  // namespace varunel
