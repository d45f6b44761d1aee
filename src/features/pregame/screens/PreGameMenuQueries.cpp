/*
 * Answers questions about the encounter on show from its data, the player's progression and the
 * nodes that are switched on. Queries that read the encounter take a missing one as a no, except
 * the season check, which answers yes. The collection lock queries build on one another, so a
 * change to one condition reaches the next. Of the last two methods, one rebuilds the text
 * parameters that the tutorial popups are given, and the other brings the menu back after a
 * level-up.
 */
#include "content/settings/Locks.h"
#include "content/world/LocationConfig.h"
#include "core/text/StringReplaceParameters.h"
#include "engine/scene/Node.h"
#include "features/guildboss/screens/PreGameMenuGuildBossContent.h"
#include "features/guildchallenge/screens/PreGameMenuGuildChallengeContent.h"
#include "features/pregame/screens/PreGameMenu.h"
#include "progress/LockProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/pvp/PvpEncounter.h"
#include "progress/pvp/PvpProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalManager.h"
#include "ui/widgets/locks/CollectionLock.h"
#include "ui/widgets/templates/BlueprintPlaceholderUtil.h"
#include "ui/widgets/utils/UIUtilsText.h"

namespace grix {

// Null stands for no encounter, an encounter without a live event, or progression that is not set,
// so callers have to test the result.
std::shared_ptr<LiveEventProgressionData> PreGameMenu::GetLiveEvent() const {
    if (encounter == nullptr || encounter->liveEventId.empty() || userProgressionData == nullptr) {
        return nullptr;
    }
    return userProgressionData->liveEvents.GetLiveEvent(encounter->liveEventId, false);
}

bool PreGameMenu::IsTreasureHunt() const {
    return encounter != nullptr && encounter->treasureHuntEncounter != nullptr;
}

bool PreGameMenu::IsRainbow() const {
    return encounter != nullptr && encounter->location != nullptr &&
           encounter->location->type == LocationType::RainbowEvent;
}

bool PreGameMenu::IsFestivalBossArena() const {
    return encounter != nullptr && encounter->location != nullptr &&
           encounter->location->type == LocationType::BossArena;
}

bool PreGameMenu::IsShowingGuildBoss() const {
    return encounter != nullptr && encounter->guildBoss != nullptr;
}

// Looks at the content's node rather than the encounter, so the answer can differ from
// IsShowingGuildBoss while the content is switched off.
bool PreGameMenu::IsShowingGuildBossContent() const {
    const PreGameMenuGuildBossContent* content = GetGuildBossContent();
    return content != nullptr && content->GetNode().IsActive();
}

bool PreGameMenu::IsShowingGuildChallengeContent() const {
    return guildChallengeContent && guildChallengeContent->GetNode().IsActive();
}

bool PreGameMenu::HasLockedCollectionLock() const {
    if (encounter == nullptr || userProgressionData == nullptr) {
        return false;
    }
    const std::shared_ptr<LiveEventProgressionData> liveEvent = GetLiveEvent();
    // The lock pointer reaches into the live event, so the shared pointer above has to stay in
    // scope for as long as the lock is read.
    const LockConfig* lock =
        liveEvent != nullptr && liveEvent->availabilityLockConfig ? &*liveEvent->availabilityLockConfig : nullptr;
    // As the lock view counts it: the full requirement with its simple form, and not opened yet.
    return lock != nullptr && lock->collectionRequirements && lock->simpleCollectionRequirements &&
           !LockProgression::IsCollectionLockUnlocked(*userProgressionData, encounter->collectionLockId);
}

// A yes from HasLockedCollectionLock proves that the progression, the live event, its lock and the
// full requirement exist. The dereferences below rest on that, so the two methods must change
// together.
bool PreGameMenu::HasUnlockableCollectionLock() const {
    if (!HasLockedCollectionLock()) {
        return false;
    }
    const std::shared_ptr<LiveEventProgressionData> liveEvent = GetLiveEvent();
    return userProgressionData->units.HasReachedCollectionRequirement(
        &*liveEvent->availabilityLockConfig->collectionRequirements);
}

// Not the plain opposite of HasLockedCollectionLock: without an encounter both answer no.
bool PreGameMenu::IsCollectionLockUnlocked() const {
    return encounter != nullptr && userProgressionData != nullptr &&
           LockProgression::IsCollectionLockUnlocked(*userProgressionData, encounter->collectionLockId);
}

// Null when the lock view is hidden, holds no lock component, or its lock has no unlockable group.
const Node* PreGameMenu::GetCollectionLockUnlock() const {
    const Node* view = GetCollectionLockView();
    const CollectionLock* lock = view != nullptr ? view->GetComponent<CollectionLock>() : nullptr;
    return lock != nullptr && lock->unlockableGroup ? &lock->unlockableGroup->GetNode() : nullptr;
}

const Node* PreGameMenu::GetCollectionLockView() const {
    // The whole chain of parents counts: a root that is switched on under a hidden parent gives no
    // view.
    if (!collectionLockRoot || !collectionLockRoot->IsActiveInHierarchy()) {
        return nullptr;
    }
    const CollectionLock* lock = collectionLockRoot->GetComponentInChildren<CollectionLock>();
    return lock != nullptr ? &lock->GetNode() : nullptr;
}

bool PreGameMenu::ShouldShowCreatureRestrictionTutorial() const {
    return encounter != nullptr && encounter->HasLineupRestrictions() && encounter->bounty != nullptr;
}

bool PreGameMenu::IsInCorrectPvpSeason() const {
    // Whatever is not a PvP encounter passes, so callers need not check the kind first.
    if (encounter == nullptr || encounter->location->type != LocationType::Pvp || encounter->pvp == nullptr) {
        return true;
    }
    const PvpProgressionData& pvp = userProgressionData->pvp;
    // An ending season fails even when the numbers match. An encounter of season 12 passes while
    // the actual season is 12 and not ending, and fails once it is 13.
    return !pvp.IsSeasonEnding() && pvp.GetActualSeasonNumber() == encounter->pvp->pvpSeason;
}

void PreGameMenu::SetupStringReplaceParameters() {
    // A fresh object drops what the previous encounter left, including the UNIT and COLOR entries
    // of SetSwitchUnitParameters. Without restrictions it stays empty but is not null.
    stringReplaceParameters = std::make_shared<StringReplaceParameters>();
    if (!encounter->HasLineupRestrictions()) {
        return;
    }
    const LineupRestriction& restriction = encounter->simpleLineupRestriction;
    // The single space remains when the restriction names neither roles nor races, for example
    // rarities alone.
    std::string eligible = " ";
    // Roles come before races: a restriction with both lists puts just its roles into the text.
    if (!restriction.eligibleUnitRoles.empty()) {
        eligible = UIUtils::GetCreatureRoleString(restriction.eligibleUnitRoles, *menuSetup, UIUtils::ListType::And);
    } else if (!restriction.eligibleUnitRaces.empty()) {
        eligible = UIUtils::GetCreatureRaceString(restriction.eligibleUnitRaces, *menuSetup, UIUtils::ListType::And);
    }
    stringReplaceParameters->AddParameter("eligible_creatures", eligible);
    // The same rarities are registered twice, joined once with "and" and once with "or", so that a
    // text can take the form its sentence needs.
    stringReplaceParameters->AddParameter(
        "eligible_rarities_and", UIUtils::GetCreatureRarityStringLowercase(restriction.eligibleUnitRarities, *menuSetup,
                                                                           UIUtils::ListType::And));
    stringReplaceParameters->AddParameter(
        "eligible_rarities_or",
        UIUtils::GetCreatureRarityStringLowercase(restriction.eligibleUnitRarities, *menuSetup, UIUtils::ListType::Or));
}

void PreGameMenu::OnLevelUpComplete() {
    GetNode().SetActive(true);
    menuSystems->modalManager.Show(*this, std::string(kTrackingId), kModalDepth, true, false, false, false,
                                   ModalGroup::SlideUps);
}

}  // namespace grix
