/*
 * Fills in the parts of the pre-game screen that depend on the current encounter: the buff popup,
 * the groups for elite locations, and the collection lock that can take the place of the lineup
 * and play controls. SetupCollectionLock shows the lock and hands over a callback; that callback
 * records the unlock and starts a routine which brings the lineup back after a delay.
 */
#include "content/tuning/BuffConfig.h"
#include "content/world/LocationConfig.h"
#include "core/engine/RenderUtil.h"
#include "core/time/TimeManager.h"
#include "engine/scene/Node.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/pregame/screens/PreGameLineupHeader.h"
#include "features/pregame/screens/PreGameMenu.h"
#include "features/pregame/screens/PreGameMenuUnitSelector.h"
#include "features/pvp/screens/PvpLeagueStyle.h"
#include "progress/UserProgressionData.h"
#include "progress/buffs/BuffsProgressionData.h"
#include "progress/buffs/SimpleBuffEffect.h"
#include "progress/encounters/Encounter.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/popups/StingerPopUp.h"
#include "ui/widgets/utils/UIUtilsBuffs.h"
#include "ui/widgets/utils/UIUtilsLocks.h"

namespace grix {

using engine::Wait;

// The popup shows one of two groups, picked by whether the overload below finds an effect. Without
// a popup root neither group is touched.
void PreGameMenu::SetupPlayerBuffs() {
    if (!buffOnPopupRoot) {
        return;
    }
    const bool hasBuffs = SetupPlayerBuffs(*buffOnPopupRoot);
    if (buffPopupHasBuffsGroup) {
        buffPopupHasBuffsGroup->SetActive(hasBuffs);
    }
    if (buffPopupNoBuffsGroup) {
        buffPopupNoBuffsGroup->SetActive(!hasBuffs);
    }
}

bool PreGameMenu::SetupPlayerBuffs(Node& root) {
    // Old icons go first, so repeated calls do not stack them and the early returns below leave
    // the root empty.
    RenderUtil::DestroyChildren(&root);
    if (encounter == nullptr || userProgressionData == nullptr) {
        return false;
    }
    const BuffsProgressionData::Buffs buffs = userProgressionData->buffs.GetAvailableBuffs(
        encounter->location, encounter->location->GetGameMode(), TimeManager::ServerTimeUtc());
    const BuffEffectConfig total = BuffConfig::GetTotalEffect(buffs);
    const SimpleBuffEffect effect(total);
    // The test is on the total effect, so a list of buffs that adds up to no effect counts as
    // having none.
    if (!effect.HasEffect()) {
        return false;
    }
    // The screen's own blueprint wins over the shared icon from the menu setup. With neither, no
    // icons are built but the result is still true, because it reports the effect and not the
    // drawing.
    const Node* icon =
        regularStatBuffIconBlueprint ? regularStatBuffIconBlueprint.Get() : menuSetup->statBuffIcon.Get();
    if (icon != nullptr) {
        UIUtils::SetupBuffEffects(&effect, root, *menuSetup, *icon);
    }
    return true;
}

void PreGameMenu::OnBuffInfoPressed(Node& target) {
    if (!buffPopup) {
        return;
    }
    buffPopup->GetNode().SetActive(true);
    buffPopup->SetStingerTarget(target.FindRect());
    if (encounter != nullptr && encounter->location != nullptr && encounter->location->type == LocationType::Pvp &&
        userProgression != nullptr && menuSetup != nullptr) {
        PvpLeagueStyle::UpdateStyleWithCurrentLeague(userProgression->userProgressionData, GetNode(), *menuSetup, true);
    }
}

void PreGameMenu::ToggleBoostsAndRestrictions(bool value) {
    if (buffsAndRestrictionsRoot) {
        buffsAndRestrictionsRoot->SetActive(value);
    }
}

void PreGameMenu::SetupHardCampaign() {
    const bool elite = encounter->location->elite;
    const LocationType type = encounter->location->type;
    const auto setAll = [](std::vector<Ref<Node>>& nodes, bool active) {
        for (Ref<Node>& node : nodes) {
            node->SetActive(active);
        }
    };
    setAll(hardCampaignDisabledObjects, !elite);
    setAll(hardCampaignEnabledObjects, elite);
    // The type picks at most one of these lists: CampaignBoss turns on the boss list and turns off
    // the other two.
    if (elite) {
        setAll(hardCampaignNormalEnabledObjects, type == LocationType::Campaign);
        setAll(hardCampaignEliteEnabledObjects, type == LocationType::CampaignElite);
        setAll(hardCampaignBossEnabledObjects, type == LocationType::CampaignBoss);
    }
}

void PreGameMenu::SetupCollectionLock() {
    if (!collectionLockRoot || userProgression == nullptr) {
        return;
    }
    // The local shared pointer keeps a found event alive while the call below uses its raw
    // pointer; an empty id passes null instead.
    const std::shared_ptr<LiveEventProgressionData> liveEvent =
        encounter->liveEventId.empty() ? nullptr
                                       : userProgressionData->liveEvents.GetLiveEvent(encounter->liveEventId, false);
    bool canBeUnlocked = false;
    const bool locked = UIUtils::SetupCollectionLock(
        true, liveEvent.get(), encounter->collectionLockId, Bind(this, [this] { OnCollectionLockUnlocked(); }),
        *collectionLockRoot, *userProgression, *gameConfig, *menuSetup, canBeUnlocked);
    ShowLineupAndPlay(!locked);
    collectionLockRoot->SetActive(locked);
}

void PreGameMenu::ShowLineupAndPlay(bool show) {
    if (lineupHeader) {
        lineupHeader->ShowTeamPowerGroup(show);
    }
    unitSelector->GetNode().SetActive(show);
    if (playGroup) {
        playGroup->SetActive(show);
    }
}

// Progression changes at once, while the screen follows when the routine ends. The running flag
// goes up before the routine starts and comes down as its last step, so it covers the whole wait.
void PreGameMenu::OnCollectionLockUnlocked() {
    LockProgression::UnlockCollectionLock(*userProgression, encounter->collectionLockId);
    collectionLockUnlockSequenceRunning = true;
    StartRoutine(CollectionLockUnlockSequence());
}

engine::Routine PreGameMenu::CollectionLockUnlockSequence() {
    static constexpr float kUnlockSeconds = 1;
    co_await Wait::Seconds(kUnlockSeconds);
    unitSelector->GetNode().SetActive(true);
    unitSelector->UpdateShow(false, encounter);
    ShowLineupAndPlay(true);
    if (collectionLockRoot) {
        collectionLockRoot->SetActive(false);
    }
    collectionLockUnlockSequenceRunning = false;
}

}  // namespace grix
