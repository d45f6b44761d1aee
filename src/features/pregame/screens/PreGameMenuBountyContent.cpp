/*
 * Fills the pre-game block of a bounty with the villain's title, line-up, power and reward
 * preview. Init has to run first: it keeps the menu's shared data and prepares the card view, and
 * Show then reads that data for the encounter it is given. Show stores nothing of the encounter in
 * this component, so a changed encounter needs another call.
 */
#include "features/pregame/screens/PreGameMenuBountyContent.h"

#include <string>

#include "base/Archive.h"
#include "content/catalogue/modes/BountyConfiguration.h"
#include "engine/ui/canvas/Label.h"
#include "features/units/screens/FilteredUnitView.h"
#include "features/units/screens/UnitCard.h"
#include "progress/encounters/BountyEncounter.h"
#include "progress/encounters/Encounter.h"
#include "progress/rewards/RewardUtil.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/rewards/RewardList.h"

namespace grix {

void PreGameMenuBountyContent::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, bountyUnitCards, bountyRewardContainer, bountyRewardList, bountyVillainName,
                bountyLineupPower);
}

// The pointers are borrowed, so their targets must outlive the last Show. They are stored even
// when null, and the cards are initialised only once each object that they take by reference
// exists.
void PreGameMenuBountyContent::Init(const MenuReference& menuReference, const std::string& group) {
    universe = menuReference.universe;
    gameConfig = menuReference.gameConfig;
    menuSetup = menuReference.menuSetup;
    assetBundleGroup = group;
    if (FilteredUnitView* cards = bountyUnitCards.Get();
        cards != nullptr && menuSetup != nullptr && gameConfig != nullptr && menuReference.userProgression != nullptr) {
        // A tap on a villain's creature opens its information.
        cards->Init(*menuSetup, *menuReference.userProgression, *gameConfig, menuReference.menuSystems, true);
    }
}

// An encounter without a bounty, or a call before Init, leaves the widgets as they were.
void PreGameMenuBountyContent::Show(const Encounter& encounter) {
    const BountyEncounter* bounty = encounter.bounty.get();
    if (bounty == nullptr || menuSetup == nullptr || gameConfig == nullptr) {
        return;
    }

    // A missing list, container or universe skips just the preview; title and cards are still
    // filled.
    if (RewardList* rewards = bountyRewardList.Get();
        rewards != nullptr && bountyRewardContainer && universe != nullptr) {
        const RewardPreviewInfo preview =
            RewardUtil::GetRewardPreviewInfo(*universe, *gameConfig, encounter.GetReward(false).get());
        rewards->Setup(preview.guaranteedLoot, *menuSetup, assetBundleGroup, false);
    }
    bountyVillainName->SetText(bounty->villain != nullptr ? bounty->villain->GetTitle() : std::string());
    if (FilteredUnitView* cards = bountyUnitCards.Get()) {
        UnitCardConfig options;
        options.showShardProgress = false;
        options.assetGroup = assetBundleGroup;
        options.hideRedDot = true;
        options.whiteGlow = true;
        cards->Populate(bounty->GetUnitConfigs(), options, true);
    }
    if (engine::Label* power = bountyLineupPower.Get()) {
        power->SetText(std::to_string(bounty->teamPower));
    }
}

}  // namespace grix
