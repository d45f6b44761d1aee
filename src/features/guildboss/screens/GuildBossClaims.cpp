/*
 * Puts claimed loot on screen and carries a season reset claim from request to answer. ShowLoot
 * covers the screen with the backdrop, and the callback it gives the loot screen undoes that.
 * ClaimSeasonReset ends in a lambda that sorts the answer, and only a successful one with a result
 * reaches the caller's callback.
 */
#include "features/guildboss/screens/GuildBossClaims.h"

#include <optional>

#include "core/logging/GrixLogger.h"
#include "features/guildboss/logic/GuildBossProgression.h"
#include "features/guildboss/screens/GuildBossSeasonResetPopup.h"
#include "features/postgame/screens/LootOpeningMenu.h"
#include "features/postgame/screens/PostGameBackdrop.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/topbar/TopBar.h"

namespace grix {

void GuildBossClaims::ShowLoot(MenuSystems& menuSystems, const std::shared_ptr<RewardResult>& rewardResult,
                               bool showFreeLootAsRecovered) {
    LootOpeningMenu* loot = menuSystems.GetLootOpeningMenu();
    // Checked before the backdrop and the top bar are touched, because without a loot screen
    // nothing would run the callback that restores them.
    if (loot == nullptr) {
        return;
    }
    if (PostGameBackdrop* backdrop = menuSystems.GetPostGameBackdrop()) {
        backdrop->ShowModal(false, {}, std::nullopt, true, ModalGroup::SlideUps, 450);
    }
    if (TopBar* topBar = MenuOf(menuSystems.topBar, false)) {
        topBar->Close();
    }
    // The callback holds only a reference to the menu systems, which must outlive the loot screen.
    // It looks up both menus again and skips one that is not there.
    loot->Show(
        rewardResult,
        [&menuSystems] {
            if (PostGameBackdrop* backdrop = menuSystems.GetPostGameBackdrop(false)) {
                backdrop->Close();
            }
            if (TopBar* topBar = MenuOf(menuSystems.topBar, false)) {
                topBar->Show();
            }
        },
        true, showFreeLootAsRecovered, ModalGroup::SlideUps, true, false);
}

void GuildBossClaims::ClaimSeasonReset(GuildBossProgression& guildBoss, MenuSystems& menuSystems,
                                       std::function<void(const std::shared_ptr<RewardResult>&)> showLoot) {
    guildBoss.ClaimSeasonReset(
        [&menuSystems, showLoot = std::move(showLoot)](bool success, const std::shared_ptr<RewardResult>& result) {
            // Closed ahead of the checks below, so the popup also goes away after a refusal or an
            // empty result.
            if (GuildBossSeasonResetPopup* popup = menuSystems.GetGuildBossSeasonResetPopup(false)) {
                popup->Close();
            }
            if (!success) {
                // A warning, not an error: the refusal is told to the player as every refused claim is.
                GrixLogger::LogWarning("Failed to claim season reset");
                return;
            }
            if (result == nullptr) {
                GrixLogger::LogError("Failed to get season end reset");
                return;
            }
            if (showLoot) {
                showLoot(result);
            }
        });
}

}  // namespace grix
