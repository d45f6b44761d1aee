/*
 * Decides from an encounter's level and the battle's configuration whether a boss gets an opening
 * and a closing scene.
 */
#include "progression/encounters/BossIntro.h"

#include "battle/definitions/levels/Level.h"
#include "battle/flow/BattleConfig.h"
#include "core/assets/AssetBundleReference.h"
#include "progress/encounters/Encounter.h"

namespace grix::BossIntro {

bool ShouldShowBossIntro(const Encounter& encounter) {
    return !encounter.skipIntro && encounter.encounterIndex == 0 && encounter.level != nullptr &&
           !AssetReferenceExtension::IsNullOrEmpty(&encounter.level->bossCameraAnimationClip);
}

// The intro's answer is read from the configuration, so showBossIntro must be stored there before
// this is called.
bool ShowBossOutro(const BattleConfig& battleConfig) {
    return battleConfig.showBossIntro && battleConfig.level != nullptr && !battleConfig.level->bossOutroDialogs.empty();
}

}  // namespace grix::BossIntro
