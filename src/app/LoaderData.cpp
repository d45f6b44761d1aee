/*
 * Hands every field of the loader's data asset to the archive in one call, so a new list or
 * blueprint added to the class stays out of the archive until it is also named in this list.
 */
#include "app/LoaderData.h"

#include "base/Archive.h"

namespace grix {

void LoaderData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, loadingScreensOskavel, loadingScreensJutonheim, loadingScreensVanaheim, loadingScreensHelheim,
                loadingScreensNiflheim, loadingScreensRagnarok, loadingScreenBossArena, loadingScreenBounties,
                loadingScreenCrusade, loadingScreenDwarvenDwellings, loadingScreenGuildBoss, loadingScreenHeroChallange,
                loadingScreenPVP, loadingScreenTeamChallange, loadingScreenTreasureHunt,
                appStartLoadingScreenBlueprint2, appStartLoadingScreenBlueprintWithoutText, googlePlayHintBlueprint2,
                gameCenterHintBlueprint2);
}

}  // namespace grix
