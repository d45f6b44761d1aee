/*
 * Registers the effects types before a test and puts the static effects switches back after it, so
 * that a test which turns effects or prewarming off leaves the next one unchanged.
 */
#include "core/engine/RenderUtil.h"
#include "presentation/effects/EffectPool.h"
#include "presentation/effects/EffectsPlayer.h"
#include "presentation/effects/EffectsTypes.h"
#include "support/TestHook.h"

namespace grix {
namespace {

void ResetEffectSwitches() {
    EffectsPlayer::settings = nullptr;
    RenderUtil::disableEffects = false;
    EffectsPlayer::disableEffects = false;
    EffectPool::disabled = false;
    EffectPool::disablePrewarm = false;
}

const TestHook effects({.before = RegisterEffectsTypes, .after = ResetEffectSwitches});

}  // namespace
}  // namespace grix
