/*
 * Fills and refreshes the card of one running tournament. Init stores the menu's shared pointers
 * and must run before Setup, which otherwise returns after storing the event. Setup builds what
 * changes with the event (decoration, tier reward, featured creature and items) and ends with a
 * forced UpdateInternal. From then on OnFrame calls UpdateInternal on every frame; it applies the
 * lock each time but recomputes the remaining state only when its timer is due. The flag
 * lacksTeams joins the two halves: UpdateInternal sets it, and ShowLockedText reads it to pick the
 * message.
 */
#include "features/gamemodes/screens/GameModesMenuPvpTournamentSection.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "core/text/StringReplaceParameters.h"
#include "core/time/TimeManager.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "features/gamemodes/screens/GameModesMenu.h"
#include "features/gamemodes/screens/GameModesMenuSectionUtil.h"
#include "features/units/screens/UnitViewChanging.h"
#include "progress/UserProgressionData.h"
#include "progress/cooldowns/TimeUntilTimerReady.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/herochallenge/HeroChallengeProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/scores/ScoreRewardsProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/rewards/RewardContainer.h"
#include "ui/widgets/templates/BlueprintPlaceholderUtil.h"
#include "ui/widgets/timers/CooldownClock.h"
#include "ui/widgets/units/MenuUnitView.h"
#include "ui/widgets/utils/TimeStringUtil.h"

namespace grix {
namespace {

// Lets callers switch optional nodes without testing each one: a node that the template leaves out
// is skipped.
void SetActive(const OptionalRef<Node>& node, bool active) {
    if (node) {
        node->SetActive(active);
    }
}

}  // namespace

void GameModesMenuPvpTournamentSection::Describe(Archive& archive) {
    GRIX_FIELDS(archive, lockedGroup, lockedText, notStartedGroup, activeGroup, onCooldownGroup, endedGroup, endsInText,
                tierRewardChestRoot, tierProgressImage, progressText, rewardsLeftGroup, allRewardsClaimedGroup,
                canPlayWithPassesGroup, playPassIcon, eventDecorationRoot, cooldownClockLockHolder,
                boostedUnitContainer, featuredItemsRoot, featuredItems, eventRewardChestContainer);
    GRIX_METHODS(archive, OnButtonPressed);
}

void GameModesMenuPvpTournamentSection::Init(const MenuReference& menuReference, const std::string& group) {
    menuSetup = menuReference.menuSetup;
    userProgression = menuReference.userProgression;
    universe = menuReference.universe;
    gameConfig = menuReference.gameConfig;
    menuSystems = menuReference.menuSystems;
    assetBundleGroup = group;
    if (cooldownClockLockHolder) {
        cooldownClock = cooldownClockLockHolder->Get<CooldownClockLock>();
    }
    // Hidden until UpdateInternal finds the player's lineups exhausted, so that no clock without a
    // time shows in between.
    if (cooldownClock) {
        cooldownClock->GetNode().SetActive(false);
    }
}

// The root is emptied before the menu setup is tested, so a null result still leaves it without
// children. Callers must be ready for null, as ShowTierProgress is by testing tierRewardContainer.
RewardContainer* GameModesMenuPvpTournamentSection::SetupChestContainer(Node& root) {
    RenderUtil::DestroyChildren(&root);
    if (menuSetup == nullptr) {
        return nullptr;
    }
    auto* container = RenderUtil::InstantiateBlueprint<RewardContainer>(menuSetup->rewardContainer.Get(), &root);
    if (container != nullptr) {
        container->Init(*menuSetup, 1);
    }
    return container;
}

// The event is stored before the checks, so GetCurrentEvent returns null after a call with null,
// while the visible parts keep their last look.
void GameModesMenuPvpTournamentSection::Setup(std::shared_ptr<LiveEventProgressionData> event) {
    liveEvent = std::move(event);
    if (liveEvent == nullptr || userProgression == nullptr || menuSetup == nullptr) {
        return;
    }
    // Cleared so that a result from the previous event does not choose the text for this one. The
    // forced refresh at the end works it out again.
    lacksTeams = false;
    ShowLockedText();
    GameModesMenuSectionUtil::DecorateForSeasons(userProgression->userProgressionData, universe,
                                                 LocationType::PvpTournament, eventDecorationRoot.Get());
    // The container is made once and kept over later calls; ShowTierProgress only gives it a new
    // reward. Making it again would destroy the children of the chest root each time.
    if (!tierRewardContainer) {
        tierRewardContainer = SetupChestContainer(*tierRewardChestRoot);
    }
    ShowTierProgress();

    // Unlike the reward container, the creature view is rebuilt on each call, because the new
    // event may feature another creature. Without a challenge or a featured creature the container
    // stays empty.
    if (boostedUnitContainer) {
        RenderUtil::DestroyChildren(boostedUnitContainer.Get());
        const UnitTypeConfig* featured =
            liveEvent->heroChallenge ? liveEvent->heroChallenge->featuredCreature : nullptr;
        if (featured != nullptr) {
            if (auto* view = RenderUtil::InstantiateBlueprint<MenuUnitView>(
                    menuSetup->menuUnitViewScalableBlueprint.Get(), boostedUnitContainer.Get())) {
                view->Init(featured->GetUnitAsset(), assetBundleGroup);
            }
        }
    }
    // The root is hidden both for an event without meta and for an empty list, so no empty frame
    // remains. The item view receives the address of the event's own list, not a copy.
    if (liveEvent->meta) {
        const std::vector<const ItemConfig*>& featuredItemsCache = liveEvent->meta->featuredItemsCache;
        SetActive(featuredItemsRoot, !featuredItemsCache.empty());
        if (featuredItems && !featuredItemsCache.empty() && menuSystems != nullptr) {
            featuredItems->Setup(&featuredItemsCache, *menuSystems, *menuSetup);
        }
    } else {
        SetActive(featuredItemsRoot, false);
    }
    UpdateInternal(true);
}

// The lack of teams takes precedence over the event's level lock. With neither, the label itself
// is hidden; with a lock whose minHeroLevel is 12, the text is built with 12 as its hero_level
// parameter.
void GameModesMenuPvpTournamentSection::ShowLockedText() {
    if (!lockedText || liveEvent == nullptr) {
        return;
    }
    if (lacksTeams) {
        lockedText->GetNode().SetActive(true);
        lockedText->SetText(LocalizationUtil::GetString("term:gamemodes/tournament_needs_teams"));
        return;
    }
    const std::optional<LockConfig>& lock = liveEvent->availabilityLockConfig;
    lockedText->GetNode().SetActive(lock.has_value());
    if (lock) {
        StringReplaceParameters parameters;
        parameters.AddParameter("hero_level", lock->minHeroLevel);
        lockedText->SetText(LocalizationUtil::GetString("term:ui/gamemode_unlocks_at_hero_level", parameters));
    }
}

// Only the event's first reward lane is shown. Callers must make sure that liveEvent is set, since
// it is read here without a test.
void GameModesMenuPvpTournamentSection::ShowTierProgress() {
    const ScoreRewardsProgressionData* lane =
        liveEvent->scoreRewardLanes.empty() ? nullptr : &liveEvent->scoreRewardLanes.front();
    const auto fill = [this](float amount) {
        if (tierProgressImage) {
            tierProgressImage->SetFillAmount(std::clamp(amount, 0.0f, 1.0f));
        }
    };
    const auto showReward = [this](bool shown) {
        if (tierRewardContainer) {
            tierRewardContainer->GetNode().SetActive(shown);
        }
    };
    if (lane == nullptr || lane->tiers.empty()) {
        fill(0);
        if (progressText) {
            progressText->SetText("");
        }
        showReward(false);
        return;
    }
    const HeroChallengeProgressionData* challenge = liveEvent->heroChallenge.get();
    // No challenge record means no points yet, so the goal is that of the first tier: with a first
    // score of 50 the text reads "0/50" over an empty bar.
    if (challenge == nullptr) {
        fill(0);
        if (progressText) {
            progressText->SetText(fmt::format("0/{}", lane->tiers.front().score));
        }
        showReward(false);
        return;
    }

    int pointsOnTier = 0;
    int tierIndex = 0;
    bool overflow = false;
    lane->GetPointsOnTier(challenge->score.points, pointsOnTier, tierIndex, overflow);
    // The index is held to the last tier, so one past the end still reads a valid entry: with five
    // tiers, index 5 reads tiers[4].
    const int tierScore = lane->tiers[std::min<size_t>(tierIndex, lane->tiers.size() - 1)].score;
    // With 30 points on a tier of score 120, the bar fills to 0.25 and the text reads "30/120". A
    // score of zero counts as a full bar, which also avoids dividing by zero.
    fill(tierScore > 0 ? static_cast<float>(pointsOnTier) / static_cast<float>(tierScore) : 1.0f);
    // Past the last tier there is no reward to ask for. A null reward, from here or from the lane,
    // switches the card to its all-claimed look, where the points stand without a goal.
    const std::shared_ptr<const Reward> reward = overflow ? nullptr : lane->GetRewardOnTier(tierIndex);
    const bool rewardsLeft = reward != nullptr;
    if (rewardsLeft && tierRewardContainer) {
        tierRewardContainer->Init(reward.get(), assetBundleGroup);
    }
    showReward(rewardsLeft);
    SetActive(rewardsLeftGroup, rewardsLeft);
    SetActive(allRewardsClaimedGroup, !rewardsLeft);
    if (progressText) {
        progressText->SetText(rewardsLeft ? fmt::format("{}/{}", pointsOnTier, tierScore)
                                          : fmt::format("{}", pointsOnTier));
    }
}

void GameModesMenuPvpTournamentSection::OnFrame() {
    UpdateInternal(false);
}

bool GameModesMenuPvpTournamentSection::IsUnlocked() const {
    return liveEvent == nullptr || liveEvent->IsAvailableToPlay();
}

void GameModesMenuPvpTournamentSection::UpdateInternal(bool force) {
    // Without an event this is true, so the lock branch is passed over and the null check further
    // down ends the refresh.
    const bool available = IsUnlocked();
    // A card that falls back to the event's own lock must drop the message about teams, or the
    // label would go on naming the wrong reason.
    if (!available && lacksTeams) {
        lacksTeams = false;
        ShowLockedText();
    }
    SetActive(lockedGroup, !available || lacksTeams);
    if (!available) {
        // A locked card shows none of the four state groups. These references are required ones
        // and are used without a null check, unlike the optional nodes.
        for (Node* group : {notStartedGroup.Get(), activeGroup.Get(), onCooldownGroup.Get(), endedGroup.Get()}) {
            group->SetActive(false);
        }
        return;
    }
    // Asked before `force` is looked at, so a forced refresh also counts toward the interval. A
    // locked card returns earlier, so its timer stands still.
    const bool due = updateTimer.IsScheduled(engine::Time::Delta());
    if (!force && !due) {
        return;
    }
    if (liveEvent == nullptr || userProgression == nullptr || gameConfig == nullptr) {
        return;
    }

    // An event without a time slot gets the longest possible span and so never counts as ended.
    // With a slot, the event is over only once the span is negative; at exactly zero it still
    // runs.
    const TimeSpan timeLeft = liveEvent->activeTimeSlot ? liveEvent->activeTimeSlot->end - TimeManager::ServerTimeUtc()
                                                        : TimeSpan::MaxValue();
    const bool ended = timeLeft < TimeSpan::Zero();
    const bool joined = liveEvent->heroChallenge != nullptr && liveEvent->heroChallenge->HasJoined();
    const UserProgressionData& record = userProgression->userProgressionData;
    // Counts the lineups that the unlocked units can still form without the exhausted ones. If the
    // event reports no exhausted list, an empty one stands in and no unit is ruled out.
    const int lineupsLeft = UnitProgressionData::GetNumAvailableLineups(
        *gameConfig, record.units.GetAllUnlockedUnits(),
        liveEvent->GetExhaustedUnitsNow().value_or(std::vector<std::string>{}));
    const bool exhausted = lineupsLeft < 1;
    // A pass matters only once no lineup is left, so the player's items are not checked before
    // that.
    const bool passes =
        exhausted && record.items.CanAffordProduct(gameConfig->standardProducts.heroChallengePlayPass, 1);
    // The join screen refuses a player with too few creatures for three teams: the card says what is lacking where it
    // would ask them to join, as the card of a locked mode names the level it waits for.
    const bool needsTeams =
        !ended && !joined && !HeroChallengeProgressionData::HasEnoughUnitsToJoin(*gameConfig, record.units.units);
    // The text is rewritten only when the answer changes. The locked group was set above from the
    // previous value, so the change has to be applied to it here as well.
    if (needsTeams != lacksTeams) {
        lacksTeams = needsTeams;
        ShowLockedText();
        SetActive(lockedGroup, lacksTeams);
    }

    // The clock's holder keeps its place in the row only while the clock shows.
    if (cooldownClockLockHolder) {
        cooldownClockLockHolder->GetNode().SetActive(exhausted && !ended);
    }
    if (cooldownClock) {
        cooldownClock->GetNode().SetActive(exhausted && !ended);
        if (exhausted && !ended) {
            cooldownClock->UpdateTime(liveEvent->GetGlobalCreatureAttemptsResetTime(),
                                      &CooldownClockLock::SingleLineFormat);
        }
    }
    SetActive(canPlayWithPassesGroup, passes);
    GameModesMenuSectionUtil::ShowItemIcon(playPassIcon.Get(), gameConfig->standardItems.heroChallengePlayPass);

    // At most one of these four groups is active, and exactly one unless the player lacks teams.
    // For example, a player who has joined and has no lineup left sees only the cooldown group;
    // once the event ends, only the ended group.
    notStartedGroup->SetActive(!ended && !joined && !lacksTeams);
    activeGroup->SetActive(!ended && !exhausted && joined);
    onCooldownGroup->SetActive(exhausted && !ended && joined);
    endedGroup->SetActive(ended);

    if (endsInText) {
        StringReplaceParameters parameters;
        parameters.AddParameter("time", TimeStringUtil::GetPrimaryTimeLeft(timeLeft));
        endsInText->SetText(LocalizationUtil::GetString("term:ui/event_ends_in", parameters));
    }
}

void GameModesMenuPvpTournamentSection::OnButtonPressed() {
    // Each step to the screen may yield null, and then the tap does nothing.
    MainNavigationMenus* navigation = menuSystems != nullptr ? menuSystems->MainNavigationMenus() : nullptr;
    if (GameModesMenu* screen = navigation != nullptr ? navigation->GetPlayArea() : nullptr) {
        screen->ToPvpTournament(liveEvent);
    }
}

}  // namespace grix
