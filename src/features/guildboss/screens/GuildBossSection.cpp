/*
 * Drives the panel that sums up the guild boss raid: the current boss and its hit points, a chest
 * waiting to be claimed, or the result of the last season. Init stores the services and starts
 * listening if the node is already active; otherwise OnEnable does. Guild and boss updates lead to
 * Setup, which rebuilds the panel from the progression data and records in currentState whether a
 * season runs. OnFrame refreshes the timers and calls Setup again when that record no longer
 * matches the clock. CanPlayNow decides from the progression passed to it whether a fight can
 * start now.
 */
#include "features/guildboss/screens/GuildBossSection.h"

#include <algorithm>
#include <typeindex>

#include "base/Archive.h"
#include "battle/definitions/levels/Level.h"
#include "content/GameConfig.h"
#include "content/catalogue/Chest.h"
#include "content/catalogue/Universe.h"
#include "content/loot/Reward.h"
#include "content/world/LocationConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "core/engine/SceneNodeExtensions.h"
#include "core/text/LocalizationUtil.h"
#include "core/text/StringReplaceParameters.h"
#include "core/time/TimeManager.h"
#include "core/time/TimeSpanExtensions.h"
#include "engine/render/images/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/Button.h"
#include "features/gamemodes/screens/GameModeUnlockSequence.h"
#include "features/gamemodes/screens/GameModesMenu.h"
#include "features/gamemodes/screens/GameModesMenuSectionUtil.h"
#include "features/guild/logic/GuildProgression.h"
#include "features/guild/screens/GuildMenu.h"
#include "features/guildboss/logic/GuildBossBombProgression.h"
#include "features/guildboss/logic/GuildBossProgression.h"
#include "features/units/screens/UnitViewChanging.h"
#include "features/worldmap/screens/WorldMap.h"
#include "progress/LockProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/cooldowns/SchedulerAndCooldownManager.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/StartEncounterContext.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/guild/GuildState.h"
#include "progress/locations/LocationState.h"
#include "progress/locations/LocationStateResolver.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progress/rewards/RewardResult.h"
#include "progression/UserProgression.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/input/ForceNavigation.h"
#include "ui/widgets/locks/GameModeLockedContent.h"
#include "ui/widgets/templates/BlueprintPlaceholderUtil.h"
#include "ui/widgets/timers/CooldownClock.h"
#include "ui/widgets/utils/TimeStringUtil.h"

namespace grix {

namespace {

/// The HP text of the boss: what is left of its health, never below none.
std::string HpText(const GuildBossEncounterProgressionData& encounter) {
    // With -20 left of 500 this reads 0/500.
    return std::to_string(std::max(0, encounter.enemyHpLeft)) + "/" + std::to_string(encounter.enemyHp);
}

}  // namespace

void GuildBossSection::Describe(Archive& archive) {
    Component::Describe(archive);
    // cooldownClock is not in this list: Init takes it from cooldownClockHolder.
    GRIX_FIELDS(archive, hpProgressText, setProgressText, bossNameText, resetText, nextSeasonTimerText, hpProgressFill,
                cooldownClockHolder, unlockSequence, defeatedRoot, inProgressRoot, seasonEndedRoot, noGuildRoot,
                contentRoot, waitingForGuildState, seasonEndedChestText, seasonEndedNoChestText, chestLocator,
                stylesRoot, eventDecorationRoot, avatarLocator, boostedCreaturesView, gameModeLockedContent, goButton,
                defaultStateLevel, defaultStateTierVisualsId);
    GRIX_METHODS(archive, OnClicked);
}

void GuildBossSection::Init(const MenuReference& menuReference, const std::string& group) {
    userProgression = menuReference.userProgression;
    gameConfig = menuReference.gameConfig;
    universe = menuReference.universe;
    menuSystems = menuReference.menuSystems;
    menuSetup = menuReference.menuSetup;
    if (cooldownClockHolder) {
        cooldownClock = cooldownClockHolder->Get<CooldownClockLock>();
        // The clock starts hidden; UpdateState shows it once a season runs and no attempt is free.
        cooldownClockHolder->GetNode().SetActive(false);
    }
    if (gameModeLockedContent) {
        // The locked content gets a callback to run the setup again, so isUnlocked and the panel
        // are refreshed together.
        gameModeLockedContent->Init(menuReference, Bind(this, [this] { SetupWithLockedContent(); }));
    }
    assetBundleGroup = group;
    initialized = true;
    // If the node was enabled before Init, OnEnable found initialized false and did not subscribe,
    // so it is made good here. If the node is still inactive, this does nothing and OnEnable
    // subscribes later.
    Listen(GetNode().IsActiveInHierarchy());
}

void GuildBossSection::SetupWithLockedContent() {
    if (gameModeLockedContent) {
        // Show reports whether the mode is open. Without locked content isUnlocked keeps its
        // value.
        isUnlocked = gameModeLockedContent->Show();
    }
    Setup();
}

void GuildBossSection::OnEnable() {
    Listen(initialized);
}

void GuildBossSection::OnDisable() {
    Listen(false);
}

void GuildBossSection::Listen(bool on) {
    // Init and OnEnable can both ask to listen; a request that matches the present state is
    // dropped, so the handlers are not subscribed twice.
    if (userProgression == nullptr || on == listening) {
        return;
    }
    listening = on;
    if (on) {
        userProgression->guildProgression->onRefreshGuildState.Subscribe(this,
                                                                         &GuildBossSection::OnGuildStateRefreshed);
        // This event is a static of GuildBossProgression, while the one above belongs to the
        // player's own guildProgression. Both have to be dropped together when the section is
        // disabled.
        GuildBossProgression::onBossEncounterStateUpdated.Subscribe(this,
                                                                    &GuildBossSection::OnBossEncounterStateUpdated);
    } else {
        userProgression->guildProgression->onRefreshGuildState.Unsubscribe(this);
        GuildBossProgression::onBossEncounterStateUpdated.Unsubscribe(this);
    }
}

void GuildBossSection::OnGuildStateRefreshed() {
    Setup();
}

// The state passed in is not used: Setup reads the guild's state from userProgression.
void GuildBossSection::OnBossEncounterStateUpdated(const GuildState&) {
    Setup();
}

void GuildBossSection::ShowHeaderStyle(const std::string& visualsId) {
    if (!stylesRoot || stylesRoot->ChildCount() == 0 || menuSetup == nullptr) {
        return;
    }
    // The style index picks a child of stylesRoot and is capped at the last one: with three
    // children, a style index of 5 shows child 2. A template with fewer styles than the setup
    // therefore still shows a header.
    const int shown =
        std::min(menuSetup->GetGuildBossTierVisuals(visualsId).headerStyleIndex, stylesRoot->ChildCount() - 1);
    for (int index = 0; index < stylesRoot->ChildCount(); ++index) {
        stylesRoot->GetChild(index).SetActive(index == shown);
    }
}

void GuildBossSection::ShowChest(const Reward* reward) {
    if (!chestLocator) {
        return;
    }
    // Setup can run many times, so the old chest goes first; otherwise chests would pile up in the
    // locator. Passing a null reward is the way to clear it.
    RenderUtil::DestroyChildren(chestLocator.Get(), true);
    const Chest* chest = reward != nullptr ? RewardExtension::GetChestVisuals(*reward) : nullptr;
    const Node* placed =
        chest != nullptr && chest->blueprintReference.HasReference()
            ? RenderUtil::InstantiateBlueprint(chest->blueprintReference, assetBundleGroup, chestLocator.Get())
            : nullptr;
    // The locator shows only if a chest was really placed; a reward without a chest, or a chest
    // without a blueprint, hides it.
    chestLocator->SetActive(placed != nullptr);
}

// Starts by hiding the state groups and clearing the chest, then takes the first case that fits:
// data missing, season running, old boss reward to claim, season over. Each case switches on just
// what it needs, so a new group has to be hidden at the top as well.
void GuildBossSection::Setup() {
    if (userProgression == nullptr) {
        return;
    }
    const GuildProgressionData& guild = userProgression->userProgressionData.guild;
    // In a guild whose data has not arrived yet the content is hidden. The early return below
    // keeps it so, because SetDefaultState does not touch contentRoot. A player without a guild is
    // not waiting and sees the default content together with noGuildRoot.
    const bool waiting = guild.IsInGuild() && !guild.HasGuildStateAndGuildBossData();
    SceneNodeExtensions::SetActiveNullSafe(waitingForGuildState.Get(), waiting);
    contentRoot->SetActive(!waiting);
    noGuildRoot->SetActive(!guild.IsInGuild());
    defeatedRoot->SetActive(false);
    inProgressRoot->SetActive(false);
    seasonEndedRoot->SetActive(false);
    ShowChest(nullptr);
    GameModesMenuSectionUtil::DecorateForSeasons(userProgression->userProgressionData, universe,
                                                 LocationType::GuildBoss, eventDecorationRoot.Get());

    GuildBossProgression& raid = *userProgression->guildBossProgression;
    const DateTime now = TimeManager::ServerTimeUtc();
    // Recorded before any return. Were it set later, a return for missing data could leave it out
    // of step, and OnFrame would call Setup again on every tick.
    currentState = raid.HasActiveSeason(now) ? State::InSeason : State::NotInSeason;
    const GuildState* state = guild.GetGuildState();
    const GuildBossProgressionData* boss = state != nullptr ? state->guildBoss.get() : nullptr;
    if (boss == nullptr || !guild.HasGuildStateAndGuildBossData()) {
        SetDefaultState();
        return;
    }
    if (currentState == State::InSeason) {
        const CurrentGuildBossSet* set = boss->currentSet.get();
        // The tier index comes from the progression data and is checked against the list; a set
        // pointing outside it falls back to the default state instead of reading past the end.
        const GuildBossTier* tier = set != nullptr && set->tier >= 0 && set->tier < static_cast<int>(boss->tiers.size())
                                        ? &boss->tiers[static_cast<size_t>(set->tier)]
                                        : nullptr;
        if (set == nullptr || tier == nullptr) {
            SetDefaultState();
            return;
        }
        ShowHeaderStyle(tier->visualsId);
        if (const GuildBossEncounterProgressionData* encounter = set->GetEncounter(GuildBossEncounterType::Boss)) {
            // 250 left of 1000 fills 0.25. Health below zero counts as zero, and a maximum of 0 is
            // divided as 1, so there is no division by zero.
            hpProgressFill->SetFillAmount(static_cast<float>(std::max(0, encounter->enemyHpLeft)) /
                                          static_cast<float>(std::max(1, encounter->enemyHp)));
            hpProgressText->SetText(HpText(*encounter));
            SetupBoss(encounter->levelId, "CurrentGuildBossEncounter");
            // A waiting reward decides between the two groups: either the chest with defeatedRoot,
            // or inProgressRoot without a chest. If the set has no boss encounter, both stay
            // hidden.
            const bool rewardWaits = guild.CanClaimBossReward();
            ShowChest(rewardWaits ? set->rewardConfig.get() : nullptr);
            defeatedRoot->SetActive(rewardWaits);
            inProgressRoot->SetActive(!rewardWaits);
        }
        StringReplaceParameters parameters;
        parameters.AddParameter("tier_name",
                                LocalizationUtil::GetString(menuSetup->GetGuildBossTierVisuals(tier->visualsId).name));
        // Sets count from zero in the data: set 0 of a tier with four sets is shown as 1 of 4.
        parameters.AddParameter("current_set", set->set + 1);
        parameters.AddParameter("num_sets", static_cast<int>(tier->sets.size()));
        setProgressText->SetText(LocalizationUtil::GetString("term:guild_boss/guild_boss_set_progress", parameters));
        UpdateState();
        ShowBoostedCreatures(*boss);
        return;
    }
    // Between seasons an unclaimed reward for the last boss comes before the season's result, so
    // seasonEndedRoot stays hidden until it is claimed. Both the reward and the permission to
    // claim it are needed.
    if (const std::optional<OldGuildBossReward> old = raid.GetClaimableOldBossReward();
        old && raid.CanClaimOldBossReward()) {
        defeatedRoot->SetActive(true);
        ShowChest(old->rewardConfig.get());
        SetupBoss(old->bossLevelId, "GetClaimableOldBossReward");
        return;
    }
    // Has to come before the next line, since it hides seasonEndedRoot. It also fills in a default
    // boss, which stays if there are no last results and is replaced by SetupBoss otherwise.
    SetDefaultState();
    seasonEndedRoot->SetActive(true);
    SceneNodeExtensions::SetActiveNullSafe(seasonEndedChestText.Get(), false);
    SceneNodeExtensions::SetActiveNullSafe(seasonEndedNoChestText.Get(), false);
    if (raid.HasSeasonResultsForLastSeason()) {
        // An unclaimed result selects the text about the chest, any other the text without one.
        // With no results for the last season both texts stay hidden.
        const bool chest = raid.GetUnclaimedSeasonResults().has_value();
        SceneNodeExtensions::SetActiveNullSafe(seasonEndedChestText.Get(), chest);
        SceneNodeExtensions::SetActiveNullSafe(seasonEndedNoChestText.Get(), !chest);
        if (const std::optional<SimpleGuildSeasonResults> results = raid.GetLastSeasonResults()) {
            SetupBoss(results->bossLevelId, "LastSeasonResults");
        }
    }
}

void GuildBossSection::SetupBoss(const std::string& levelId, const std::string& context) {
    // The context becomes part of the label passed with the lookup, which tells the calls from
    // Setup apart.
    const Level* level =
        universe != nullptr ? universe->GetLevel(levelId, true, "GuildBossSection:" + context) : nullptr;
    if (level == nullptr) {
        // An unknown level hides the whole content, so the name and picture of an earlier boss are
        // not shown for the wrong one. The next call that finds its level shows it again.
        contentRoot->SetActive(false);
        return;
    }
    contentRoot->SetActive(true);
    bossNameText->SetText(level->GetDisplayName());
    ShowBossIcon(level);
}

void GuildBossSection::ShowBossIcon(const Level* level) {
    if (!avatarLocator) {
        return;
    }
    // Loaded under the group given to Init, the same one the chest blueprint uses. With no icon
    // the image is emptied and its node hidden.
    const engine::Sprite* icon = level != nullptr && level->icon.HasReference()
                                     ? GrixAssets::LoadAsset<engine::Sprite>(level->icon, assetBundleGroup)
                                     : nullptr;
    avatarLocator->SetSprite(icon);
    avatarLocator->GetNode().SetActive(icon != nullptr);
}

void GuildBossSection::ShowBoostedCreatures(const GuildBossProgressionData& boss) {
    if (!boostedCreaturesView || menuSystems == nullptr || menuSetup == nullptr || gameConfig == nullptr) {
        return;
    }
    // A missing season, a missing list and an empty list are treated alike: the view is hidden and
    // the carousel is not set up.
    const bool shown =
        boss.currentSeason && boss.currentSeason->boostedCreatures && !boss.currentSeason->boostedCreatures->empty();
    boostedCreaturesView->GetNode().SetActive(shown);
    if (shown) {
        if (UnitViewChanging* carousel = boostedCreaturesView->Get<UnitViewChanging>()) {
            carousel->Setup(*boss.currentSeason->boostedCreatures, *menuSystems, *menuSetup, *gameConfig);
        }
    }
}

void GuildBossSection::SetDefaultState() {
    defeatedRoot->SetActive(false);
    inProgressRoot->SetActive(false);
    seasonEndedRoot->SetActive(false);
    // Without a configured default level the texts and header keep what they last showed; only the
    // three state groups have been hidden.
    if (defaultStateLevel.empty() || universe == nullptr) {
        return;
    }
    if (const Level* level = universe->GetLevel(defaultStateLevel, false)) {
        bossNameText->SetText(level->GetDisplayName());
        ShowBossIcon(level);
    }
    ShowHeaderStyle(defaultStateTierVisualsId);
    StringReplaceParameters parameters;
    parameters.AddParameter(
        "tier_name", LocalizationUtil::GetString(menuSetup->GetGuildBossTierVisuals(defaultStateTierVisualsId).name));
    // Fixed numbers for the text that Setup otherwise fills from real data: it reads as set 1 of
    // 4.
    parameters.AddParameter("current_set", "1");
    parameters.AddParameter("num_sets", "4");
    setProgressText->SetText(LocalizationUtil::GetString("term:guild_boss/guild_boss_set_progress", parameters));
}

void GuildBossSection::UpdateState() {
    if (userProgression == nullptr || gameConfig == nullptr || !cooldownClock) {
        return;
    }
    TimeUntilTimerReady wait = TimeUntilTimerReady::MaxValue();
    const bool canPlay = CanPlayNow(wait, *userProgression, *gameConfig);
    // Depends on currentState, so Setup has to record the season before it calls this. Outside a
    // season the clock stays hidden even though CanPlayNow returns false then too.
    cooldownClockHolder->GetNode().SetActive(currentState == State::InSeason && !canPlay);
    if (!canPlay) {
        cooldownClock->UpdateTime(wait, &CooldownClockLock::SingleLineFormat);
    }
}

void GuildBossSection::OnFrame() {
    if (goButton) {
        // Placed ahead of the checks below, so the button follows isUnlocked on every frame, even
        // without progression data.
        goButton->SetInteractable(isUnlocked);
    }
    // The scheduler limits how often the timers are rewritten. It is asked last, so it is not
    // advanced while the progression or config is missing.
    if (userProgression == nullptr || gameConfig == nullptr || !scheduler.IsScheduled(engine::Time::Delta())) {
        return;
    }
    const DateTime now = TimeManager::ServerTimeUtc();
    const GuildBossProgression& raid = *userProgression->guildBossProgression;
    const bool active = raid.HasActiveSeason(now);
    const LocationConfig* location = gameConfig->standardLocations.guildBoss;
    // A location without a scheduler has no attempts that reset: no clock, rather than one counting below zero.
    const bool resets = location != nullptr && location->scheduler != nullptr &&
                        LockProgression::IsLocationUnlocked(userProgression->userProgressionData, location);
    if (resetText) {
        resetText->GetNode().SetActive(resets);
    }
    if (resetText && resets) {
        const TimeSpan left = SchedulerTools::GetTimeToNextSlotStart(location->scheduler.get(), now).timeLeft;
        StringReplaceParameters parameters;
        // A slot that has just passed can give a negative rest; -2 seconds is shown as zero.
        parameters.AddParameter(
            "time", TimeSpanExtensions::FastHourMinuteSecondFormat(left < TimeSpan::Zero() ? TimeSpan::Zero() : left));
        resetText->SetText(LocalizationUtil::GetString("term:ui/resets_in", parameters));
    }
    const GuildProgressionData& guild = userProgression->userProgressionData.guild;
    // The wait comes from the guild's data, so the label is left alone until that data is there.
    if (nextSeasonTimerText && !active && guild.HasGuildStateAndGuildBossData()) {
        StringReplaceParameters parameters;
        parameters.AddParameter("time", TimeStringUtil::GetPrimaryTimeLeft(guild.GetTimeUntilNextSeasonStarts(now)));
        nextSeasonTimerText->SetText(LocalizationUtil::GetString("term:guild_boss/guild_boss_next_season", parameters));
    }
    // Catches a season that starts or ends while the panel is open. If it ends, active is false
    // while currentState is still InSeason; Setup then records NotInSeason, so the next tick does
    // not rebuild again.
    if ((active && currentState == State::NotInSeason) || (!active && currentState == State::InSeason)) {
        Setup();
    }
}

void GuildBossSection::OnClicked() {
    // A locked mode does not open the raid: the click goes to the locked content, if there is one,
    // and ends here.
    if (!isUnlocked) {
        if (gameModeLockedContent) {
            gameModeLockedContent->DebugGoToGameMode();
        }
        return;
    }
    if (menuSystems != nullptr) {
        menuSystems->ToGameMode(GameMode::GuildBoss);
    }
}

void GuildBossSection::OnPlay(std::shared_ptr<StartEncounterContext> context, std::shared_ptr<Encounter> encounter) {
    // The guild menu is set as the navigation target before the level load begins. The context and
    // encounter are then moved away, so nothing after the load may use them.
    ForceNavigation::ForceNavigate(std::type_index(typeid(GuildMenu)), nullptr);
    WorldMap::LoadLevel(std::move(context), std::move(encounter));
}

bool GuildBossSection::CanPlayNow(TimeUntilTimerReady& timeUntilCanPlay, UserProgression& userProgression,
                                  const GameConfig& gameConfig) {
    // The wait means something only when the result is false. It stays at the maximum on every
    // path but the last, so a caller that gets it back knows no time until the next attempt.
    timeUntilCanPlay = TimeUntilTimerReady::MaxValue();
    const DateTime now = TimeManager::ServerTimeUtc();
    if (!userProgression.guildBossProgression->HasActiveSeason(now)) {
        return false;
    }
    // Asked before the location's attempts, so an available bomb allows play even during a
    // cooldown.
    if (userProgression.guildBossProgression->bombProgression.GetNumAvailableBombs() > 0) {
        return true;
    }
    const LocationConfig* location = gameConfig.standardLocations.guildBoss;
    if (location == nullptr) {
        return false;
    }
    UserProgressionData& record = userProgression.userProgressionData;
    // No state for the location, or one not marked as on cooldown, means an attempt is free.
    const std::shared_ptr<LocationState> state = record.locationStateResolver.GetLocationState(*location, now, false);
    if (state == nullptr || !state->showOnCooldown) {
        return true;
    }
    const GuildState* guild = record.guild.GetGuildState();
    if (guild != nullptr && guild->guildBoss != nullptr && guild->guildBoss->currentSet != nullptr) {
        if (const auto* boss = guild->guildBoss->currentSet->GetEncounter(GuildBossEncounterType::Boss);
            boss != nullptr && boss->enemyHpLeft < 0) {
            return true;
        }
    }
    const std::shared_ptr<GeneralCooldownData> cooldown =
        record.locations.GetStartEncounterCooldown(location, {}, nullptr, nullptr);
    // This is the wait UpdateState hands to the clock. Without cooldown data it is the maximum
    // rather than zero, which would look as if play were possible.
    timeUntilCanPlay = cooldown != nullptr ? SchedulerAndCooldownManager::TimeUntilTimerIsAvailable(cooldown.get(), now)
                                           : TimeUntilTimerReady::MaxValue();
    return false;
}

}  // namespace grix
