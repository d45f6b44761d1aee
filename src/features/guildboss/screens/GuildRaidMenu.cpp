/*
 * Runs the guild raid screen: a strip of tiers across the top, under it the sets of one tier, and
 * in the set being fought its boss, crystals, buffs and recent fights. Init stores the systems and
 * subscribes to events and must come before Show, which fills the strip; the strip's scroll
 * callback then leads through SwitchTierSequence to PopulateTier, which builds or refreshes the
 * sets. OnFrame keeps groups, timers, reward popups and colours current while the screen is open.
 * Changes of the guild's state arrive through OnRefreshGuildState and OnBossEncounterStateUpdated,
 * which choose between an update in place and a new Show. Set, tier and crystal elements are
 * matched to the state by position, so their lists must keep its order.
 */
#include "features/guildboss/screens/GuildRaidMenu.h"

#include <algorithm>
#include <cmath>
#include <typeindex>
#include <utility>

#include "base/Archive.h"
#include "base/Bind.h"
#include "base/Numbers.h"
#include "battle/definitions/levels/Level.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/world/LocationConfig.h"
#include "core/engine/RenderUtil.h"
#include "core/engine/SceneNodeExtensions.h"
#include "core/logging/GrixLogger.h"
#include "core/text/LocalizationUtil.h"
#include "core/text/StringReplaceParameters.h"
#include "core/time/TimeManager.h"
#include "engine/animation/Tween.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/layout/Layout.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "features/ftue/screens/WorldFtueTutorialManager.h"
#include "features/gamemodes/screens/GameModeMenu.h"
#include "features/guild/logic/GuildProgression.h"
#include "features/guildboss/logic/GuildBossProgression.h"
#include "features/guildboss/screens/GuildBossActivity.h"
#include "features/guildboss/screens/GuildBossClaims.h"
#include "features/guildboss/screens/GuildBossPlayerBuffsPopup.h"
#include "features/guildboss/screens/GuildBossRaidElements.h"
#include "features/guildboss/screens/GuildBossSeasonResetPopup.h"
#include "features/guildboss/screens/GuildBossTierColor.h"
#include "features/guildboss/screens/GuildBuffCard.h"
#include "features/leaderboards/screens/TierUpPopup.h"
#include "features/postgame/screens/LootOpeningMenu.h"
#include "features/pregame/screens/PreGameMenu.h"
#include "features/pregame/screens/PreGameMenuUnitSelector.h"
#include "features/pregame/screens/UnitSelectMenu.h"
#include "features/store/screens/BoosterOverviewButton.h"
#include "features/store/screens/ChestContainer.h"
#include "features/store/screens/GameModeStorePopup.h"
#include "features/store/screens/PurchasePopup.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/guild/GuildMember.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/guild/GuildState.h"
#include "progress/guildboss/GuildBossBuffProgression.h"
#include "progress/rewards/RewardResult.h"
#include "progression/UserProgression.h"
#include "services/events/GameEventService.h"
#include "settings/Settings.h"
#include "ui/collection/UnitInfoPopup.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalComponent.h"
#include "ui/framework/ModalManager.h"
#include "ui/input/ForceNavigation.h"
#include "ui/widgets/lists/SnappingScrollViews.h"
#include "ui/widgets/progress/ProgressBar2.h"
#include "ui/widgets/topbar/TopBar.h"
#include "ui/widgets/utils/TimeStringUtil.h"
#include "ui/widgets/utils/UIUtilsLayout.h"

namespace grix {

namespace {

/// How far the set list slides out and in as the tier on show changes.
constexpr float kTierSlideDistance = 2000;
constexpr float kTierSlideSeconds = 0.2F;
// Longer than the slide's 0.2 seconds, so the tween is over and the list is at rest before
// SwitchTierSequence swaps the sets or lets another switch begin.
constexpr float kTierSlideWait = 0.25F;
// Both the length of the scroll tween and the time its routine waits for it, so isFocusing stays
// true until the list has come to rest.
constexpr float kFocusSeconds = 0.5F;

}  // namespace

// The season-end panel

void GuildBossSeasonEndPanel::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, guildIconLocator, seasonEndedText, nextSeasonText, guildProgressText);
    GRIX_METHODS(archive, OnLeaderboardButton);
}

// Fills the texts that stay fixed while the panel is on show. The countdown to the next season is
// left to SetTimeUntilSeasonStarts, which the raid calls again and again from its timer.
void GuildBossSeasonEndPanel::Setup(const SimpleGuildSeasonResults& results, const std::string& guildIconId,
                                    const MenuSetup& menuSetup, std::function<void()> onLeaderboard) {
    onLeaderboardButton = std::move(onLeaderboard);
    const GuildBossTierVisuals visuals = menuSetup.GetGuildBossTierVisuals(results.finalTierVisualId);
    if (guildIconLocator) {
        if (auto* icon = guildIconLocator->GetComponent<engine::Label>()) {
            icon->SetText(guildIconId.empty() ? std::string("🛡") : std::string("🛡"));
        }
    }
    StringReplaceParameters ended;
    // Season and set are stored counting from zero and shown counting from one: a stored season of
    // 4 reads as 5, and a finalSet of 2 out of 6 reads as boss 3 of 6. The total is a count
    // already and is shown as it is.
    ended.AddParameter("season_num", results.season + 1);
    seasonEndedText->SetText(LocalizationUtil::GetString("term:guild_boss/guild_boss_season_has_ended", ended));
    StringReplaceParameters reached;
    reached.AddParameter("boss_num", results.finalSet + 1);
    reached.AddParameter("total", results.numSetsInTier);
    reached.AddParameter("dungeons_name", LocalizationUtil::GetString(visuals.name));
    guildProgressText->SetText(LocalizationUtil::GetString("term:guild_boss/guild_boss_season_end_reached", reached));
}

// Called from the scheduled part of OnFrame, so the text changes at that timer's pace and not with
// each frame.
void GuildBossSeasonEndPanel::SetTimeUntilSeasonStarts(TimeSpan timeLeft) {
    StringReplaceParameters parameters;
    parameters.AddParameter("time", TimeStringUtil::GetPrimaryTimeLeft(timeLeft));
    nextSeasonText->SetText(LocalizationUtil::GetString("term:guild_boss/guild_boss_next_season", parameters));
}

// The raid passes ToGuildLeaderboards here, which closes the raid and with it the screen this
// panel stands on.
void GuildBossSeasonEndPanel::OnLeaderboardButton() {
    if (onLeaderboardButton) {
        onLeaderboardButton();
    }
}

// The raid screen

void GuildRaidMenu::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, setElementBlueprint, tierElementBlueprint, encounterElementBlueprint, seasonEndPanelBlueprint,
                activityChatViewBlueprint, scrollingContentRoot, setRoot, tiersRoot, tierScroller,
                tierElementReferenceTransform, scroller, needUpdateGroup, guildOfflineStateGroup, noGuildStateGroup,
                hasGuildStateAndSeasonGroup, tierNavigationOverlayRoot, hasGuildStateAndNoSeasonGroup,
                noSeasonHeaderGroup, seasonIsEndingGroup, seasonHasEndedGroup, seasonEndsText,
                seasonIsEndingNextStartsInText, seasonTimerIcon, leftTierArrow, rightTierArrow, leftTierArrowButton,
                rightTierArrowButton, roundIndicators, debugTestActiveFightButton, storeButton);
    GRIX_METHODS(archive, Button_ToGuild, ToGuildLeaderboards, OnNextTierButton, OnPreviousTierButton,
                 OnTestActiveFights);
}

// Takes pointers without owning them. The progression may be null here, and then its refresh event
// is not subscribed to, but Show reads through it without a check. The subscriptions are made in
// this object's name, which is how OnMenuRelease finds the two progression events again.
void GuildRaidMenu::Init(MenuSystems& registry, const GameConfig* newGameConfig, const Universe* newUniverse,
                         UserProgression* newUserProgression, const MenuSetup* newMenuSetup, Settings* newSettings) {
    menuSystems = &registry;
    gameConfig = newGameConfig;
    universe = newUniverse;
    userProgression = newUserProgression;
    menuSetup = newMenuSetup;
    settings = newSettings;
    // The menu component sits on the raid's own node. IsOpen depends on it: without it the screen
    // counts as closed, and OnFrame and the state handlers return at once.
    gameModeMenu = OptionalRef<GameModeMenu>(GetNode().GetComponent<GameModeMenu>());
    if (gameModeMenu) {
        // However the raid closes, by its back or from outside, its popups close with it.
        gameModeMenu->Init(registry, registry.menuReference.soundPlayer, Bind(this, [this] { OnClosed(); }));
    }
    // The raid's own templates only: the chat view's is every feed's, whose copies would start hidden.
    for (Node* blueprint : {setElementBlueprint.Get(), tierElementBlueprint.Get(), encounterElementBlueprint.Get(),
                            seasonEndPanelBlueprint.Get()}) {
        // Copies made from a hidden template start hidden too, which is why the code below sets a
        // new tier, set, crystal or season panel active by hand right after making it.
        blueprint->SetActive(false);
    }
    tierScroller->onValueChanged.Subscribe(this, [this](Vector2 position) { OnScroll(position); });
    // This event is static and does not belong to one progression, so it can outlive the screen;
    // OnMenuRelease has to take the subscription back.
    GuildBossProgression::onBossEncounterStateUpdated.Subscribe(this, &GuildRaidMenu::OnBossEncounterStateUpdated);
    if (userProgression != nullptr) {
        userProgression->guildProgression->onRefreshGuildState.Subscribe(this, &GuildRaidMenu::OnRefreshGuildState);
    }
    // Hidden until OnFrame finds cheat mode switched on.
    SceneNodeExtensions::SetActiveNullSafe(debugTestActiveFightButton.Get(), false);
}

// Fetched again at each use instead of being kept in a field, because a refresh can replace the
// guild's state and a kept pointer would then point at the old one.
GuildState* GuildRaidMenu::GetGuildState() const {
    return userProgression != nullptr ? userProgression->userProgressionData.guild.GetGuildState() : nullptr;
}

// Null as soon as one link is missing: progression, guild state, boss data or the set itself.
// Callers that dereference the result unchecked rely on an earlier check, such as
// HasGuildStateAndGuildBossData in Show or the guard at the top of PopulateTier.
const CurrentGuildBossSet* GuildRaidMenu::GetCurrentSet() const {
    const GuildState* guild = GetGuildState();
    return guild != nullptr && guild->guildBoss != nullptr ? guild->guildBoss->currentSet.get() : nullptr;
}

// Measured against server time, so the answer can change from one frame to the next with no event
// to announce it; OnFrame asks again for that reason.
bool GuildRaidMenu::HasActiveSeason() const {
    return userProgression != nullptr &&
           userProgression->guildBossProgression->HasActiveSeason(TimeManager::ServerTimeUtc());
}

bool GuildRaidMenu::ShowsLastSeasonResults() const {
    return userProgression != nullptr && userProgression->guildBossProgression->HasSeasonResultsForLastSeason();
}

// A defeated boss whose chest is still waiting blocks new fights: the play buttons stay locked
// until the reward is claimed. The progression must not be null here.
bool GuildRaidMenu::CanPlay() const {
    const GuildProgressionData& guild = userProgression->userProgressionData.guild;
    return guild.IsGuildBossUnlocked(*gameConfig) && !guild.CanClaimBossReward();
}

// Also run while the screen is already open, when OnRefreshGuildState sees a different tier or no
// running season. It therefore resets the whole state of tier switching instead of assuming a
// fresh screen.
void GuildRaidMenu::Show(std::function<void()> back) {
    // The callback comes by value, so OnRefreshGuildState can pass onBack itself: its copy exists
    // before the field is overwritten.
    onBack = std::move(back);
    UpdateVisibleGroups();
    scrollingContentRoot->SetActive(true);
    updateColorsOnNextUpdate = true;
    const GuildProgressionData& guild = userProgression->userProgressionData.guild;
    if (guild.HasGuildStateAndGuildBossData() && guild.IsInGuild()) {
        const CurrentGuildBossSet& set = *GetCurrentSet();
        // The tier and set that the screen was filled for. OnRefreshGuildState compares them with
        // the new state to tell a change of set from a mere change of hit points.
        localTier = set.tier;
        localSet = set.setId;
        // An earlier switch may have been cut short. A leftover pendingTierIndex would make
        // SwitchTierSequence take later requests for changes of target and never start a slide; -1
        // means that none is pending or queued.
        isTransitioningToNewTier = false;
        pendingTierIndex = -1;
        queuedChildIndex = -1;
        firstFocusAfterShow = true;
        // Nothing is on show yet: the strip's focus shows the current tier's sets at once.
        currentVisibleTier = -1;
        // Must follow the resets above, since focusing the strip can run a tier switch before this
        // call returns.
        PopulateTiers(true);
        if (currentVisibleTier != set.tier) {
            // Fills the sets directly when the strip's callback has not done so by now. If it has,
            // currentVisibleTier already equals the set's tier and a second pass is spared.
            PopulateTier(set.tier);
        }
    }
    // Comes after the tier is chosen, because during a season the colours are those of
    // currentVisibleTier.
    UpdateColors();
    if (GameModeStoreButton* store = storeButton.Get()) {
        store->Show(GameMode::GuildBoss, *gameConfig, userProgression->userProgressionData, *menuSetup, *menuSystems,
                    kAssetBundleGroup, Rarity::Poor);
    }
    if (gameModeMenu) {
        // The closure below holds a plain pointer to this screen, so it asks the life token first
        // and touches no member once the screen is gone. It tells whether a back press may close
        // the raid: yes if the raid's modal is on top or only the season popup lies over it, no
        // during a world tutorial.
        const LifeToken life = Life();
        gameModeMenu->Show(Bind(this, [this] { CallIfSet(onBack); }), [life, this] {
            if (!life.IsAlive() || menuSystems == nullptr) {
                return true;
            }
            // The pre-game screen over this one takes the back first; the season's popup lets it pass, and closes
            // with the raid, its reward still waiting.
            ModalComponent* modal = const_cast<GameModeMenu&>(*gameModeMenu).GetModalComponent();
            const GuildBossSeasonResetPopup* seasonPopup = menuSystems->GetGuildBossSeasonResetPopup(false);
            if (IsShowingWorldTutorial()) {
                return false;
            }
            return modal == nullptr || menuSystems->modalManager.IsModalOnTop(*modal) ||
                   (seasonPopup != nullptr && seasonPopup->IsOpen() &&
                    menuSystems->modalManager.IsModalOnTop(*seasonPopup));
        });
    }
    if (TopBar* topBar = MenuOf(menuSystems->topBar, false)) {
        topBar->SetContext(TopBarContext::Guild, Rarity::Poor);
    }
    // Once the screen is up, the set list comes to rest on the set being fought.
    if (guild.HasGuildStateAndGuildBossData() && guild.IsInGuild()) {
        // Set before the routine starts, because OnFrame allows vertical scrolling during a raid
        // tutorial only while isFocusing is true.
        isFocusing = true;
        FocusOnCurrentSet();
    }
}

// Derives the visibility of all groups from four facts: in a guild, state present, season active,
// last results known. In a guild with state but no season and with results, the no-season and
// season-has-ended groups show while tiers and sets are hidden. It runs in each open frame as well
// as after changes, so repeating it on an unchanged state must have no further effect.
void GuildRaidMenu::UpdateVisibleGroups() {
    const GuildProgressionData& guild = userProgression->userProgressionData.guild;
    const bool inGuild = guild.IsInGuild();
    const bool hasState = guild.HasGuildStateAndGuildBossData();
    const bool active = HasActiveSeason();
    const bool lastResults = ShowsLastSeasonResults();
    SceneNodeExtensions::SetActiveNullSafe(needUpdateGroup.Get(), false);
    guildOfflineStateGroup->SetActive(inGuild && !hasState);
    noGuildStateGroup->SetActive(!inGuild);
    // Without a guild there is no season to speak of: the header says nothing rather than that one has ended.
    seasonEndsText->GetNode().SetActive(hasState);
    // These three are read before the groups are switched, so that the comparison at the end can
    // see which of them changed.
    const bool wasEnding = seasonIsEndingGroup->IsActive();
    const bool wasNavigating = tierNavigationOverlayRoot->IsActive();
    const bool wasSeason = hasGuildStateAndSeasonGroup->IsActive();
    hasGuildStateAndSeasonGroup->SetActive(inGuild && hasState);
    tierNavigationOverlayRoot->SetActive(inGuild && hasState && active);
    hasGuildStateAndNoSeasonGroup->SetActive(hasState && !active);
    SceneNodeExtensions::SetActiveNullSafe(noSeasonHeaderGroup.Get(), hasState && !active);
    seasonIsEndingGroup->SetActive(hasState && !active && !lastResults);
    seasonHasEndedGroup->SetActive(hasState && !active && lastResults);
    tiersRoot->SetActive(hasState && active);
    // Tells a season that has just begun on an open screen, where the list still has to be
    // focused, from a list that was on show before.
    const bool setsWereShown = setRoot->IsActive();
    setRoot->SetActive(hasState && active);

    // A season that ends under the pre-game screen takes the player out of it and of what it opened.
    if (!active) {
        PreGameMenu* preGame = menuSystems->GetPreGameMenu(false);
        // This runs in each frame without a season, so the IsClosing check keeps Back from being
        // called again while the pre-game screen is on its way out.
        if (preGame != nullptr && preGame->IsOpen() && !preGame->IsClosing()) {
            // What lies on top goes first: the unit picker, then the unit info, then the pre-game
            // screen that opened them.
            if (UnitSelectMenu& picker = preGame->GetUnitSelector().GetUnitSelectMenu(); picker.IsOpen()) {
                picker.Back();
            }
            if (UnitInfoPopup* unitInfo = menuSystems->GetUnitInfoPopup(false);
                unitInfo != nullptr && unitInfo->IsOpen()) {
                unitInfo->Back();
            }
            preGame->Back();
        }
    }
    // Before the screen is up, its show focuses the list once it is.
    if (active && hasState && !setsWereShown && setRoot->IsActive() && GetNode().IsActiveInHierarchy()) {
        FocusOnCurrentSet();
    }
    if (wasEnding != seasonIsEndingGroup->IsActive() || wasNavigating != tierNavigationOverlayRoot->IsActive() ||
        wasSeason != hasGuildStateAndSeasonGroup->IsActive()) {
        // Only a change of groups asks for new colours; otherwise the frame-by-frame calls would
        // repaint the whole screen each time.
        updateColorsOnNextUpdate = true;
    }
}

// The tier strip

int GuildRaidMenu::GetTierIndexFromChildIndex(int childIndex) const {
    // The strip holds one round, so a child's place has to be counted from the round's first tier.
    // If tiersPerGroup is 5 and the guild is in tier 7, the round starts at 7 - 7 % 5 = 5, and
    // child 3 is tier 8. The result may lie past the last tier; PopulateTier checks the range.
    const CurrentGuildBossSet* set = GetCurrentSet();
    const int current = set != nullptr ? set->tier : 0;
    return current - current % tiersPerGroup + childIndex;
}

// Rounds count from zero: with five tiers to a round, tier 7 gives 7 / 5 = 1, the second round.
// Without a current set the answer is 0.
int GuildRaidMenu::GetRoundIndex() const {
    const CurrentGuildBossSet* set = GetCurrentSet();
    return set != nullptr ? set->tier / tiersPerGroup : 0;
}

// Gives an empty name when there is no boss data or the tier is out of range, so callers need no
// check of their own.
std::string GuildRaidMenu::TierName(int tier) const {
    const GuildState* guild = GetGuildState();
    if (guild == nullptr || guild->guildBoss == nullptr || tier < 0 ||
        tier >= static_cast<int>(guild->guildBoss->tiers.size())) {
        return {};
    }
    return LocalizationUtil::GetString(
        menuSetup->GetGuildBossTierVisuals(guild->guildBoss->tiers[static_cast<size_t>(tier)].visualsId).name);
}

// The name comes from the boss's level, found through the set's bossLevelId. Missing state, a tier
// or set out of range, no universe or an unknown level all give an empty string.
std::string GuildRaidMenu::BossName(int tier, int set) const {
    const GuildState* guild = GetGuildState();
    if (guild == nullptr || guild->guildBoss == nullptr || tier < 0 ||
        tier >= static_cast<int>(guild->guildBoss->tiers.size())) {
        return {};
    }
    const GuildBossTier& shown = guild->guildBoss->tiers[static_cast<size_t>(tier)];
    if (set < 0 || set >= static_cast<int>(shown.sets.size())) {
        return {};
    }
    const Level* level =
        universe != nullptr ? universe->GetLevel(shown.sets[static_cast<size_t>(set)].bossLevelId, false) : nullptr;
    return level != nullptr ? level->GetDisplayName() : std::string();
}

// Brings the strip in line with the guild's round, then focuses the current tier. The sets are not
// filled here: that follows from the focus, through the scroll callback installed near the end.
void GuildRaidMenu::PopulateTiers(bool instantScrollToCurrent) {
    const GuildState* guild = GetGuildState();
    const CurrentGuildBossSet* set = GetCurrentSet();
    if (guild == nullptr || set == nullptr) {
        return;
    }
    const int current = set->tier;
    // With 5 tiers to a round, 12 tiers in all and the guild in tier 11, first is 10 and only
    // min(5, 12 - 10) = 2 elements are needed. Five elements left from the round before are
    // enough, so they are kept, and the last three are hidden below.
    const int first = current - current % tiersPerGroup;
    const int tiers = static_cast<int>(guild->guildBoss->tiers.size());
    // The strip holds the tiers of one round; a later round with fewer tiers hides the elements it does not need.
    if (static_cast<int>(guildBossTierElements.size()) < std::min(tiersPerGroup, tiers - first)) {
        RenderUtil::DestroyChildren(tiersRoot.Get(), true);
        guildBossTierElements.clear();
        for (int tier = first; tier < first + tiersPerGroup && tier < tiers; ++tier) {
            auto* element =
                RenderUtil::InstantiateBlueprint<GuildBossTierElement>(tierElementBlueprint.Get(), tiersRoot.Get());
            if (element == nullptr) {
                continue;
            }
            element->GetNode().SetActive(true);
            guildBossTierElements.push_back(element);
        }
    }
    // Optional: without a reference the elements keep the size of their blueprint.
    const RectTransform* reference =
        tierElementReferenceTransform ? tierElementReferenceTransform->FindRect() : nullptr;
    for (int index = 0; index < static_cast<int>(guildBossTierElements.size()); ++index) {
        GuildBossTierElement& element = *guildBossTierElements[static_cast<size_t>(index)];
        const int tier = first + index;
        if (tier >= tiers) {
            element.GetNode().SetActive(false);
            continue;
        }
        element.GetNode().SetActive(true);
        if (RectTransform* rect = element.GetNode().FindRect(); rect != nullptr && reference != nullptr) {
            rect->SetSizeDelta(reference->SizeDelta());
        }
        const GuildBossTierVisuals visuals =
            menuSetup->GetGuildBossTierVisuals(guild->guildBoss->tiers[static_cast<size_t>(tier)].visualsId);
        element.SetStyle(visuals.headerStyleIndex);
        element.SetName(LocalizationUtil::GetString(visuals.name));
        // A tap only moves the strip. The change of sets follows from the strip reporting its new
        // target, so taps, swipes and arrows share one path. The index is the place in the strip,
        // not the tier number, and so stays right when the elements are reused for a later round.
        element.onPressed = Bind(this, [this, index] { tierScroller->FocusOnChildIndex(index, false); });
    }

    tierScroller->onScrollToTarget = [](int) {};
    FitTierStrip();
    Layout::RebuildNow(*tiersRoot);
    tierScroller->onScrollToTarget = Bind(this, [this](int childIndex) {
        // Before the screen is up the switch runs at once, as the first one after showing does.
        if (!GetNode().IsActiveInHierarchy()) {
            // The same result as the routine without its slide; the flag is cleared as the routine
            // would clear it, so the next switch slides.
            PopulateTier(GetTierIndexFromChildIndex(childIndex));
            ShowTierArrows(childIndex);
            firstFocusAfterShow = false;
            return;
        }
        StartRoutine(SwitchTierSequence(childIndex), "SwitchTierSequence");
    });
    tierScroller->SetEnabled(true);
    // Last, because it needs the finished layout to find the tier's place and the callback above
    // to hear of it. The index is counted from the round's first tier.
    tierScroller->FocusOnChildIndex(current - first, instantScrollToCurrent);
}

// Sizes the tiers so that kTiersInView of them fill the window, and pads both ends. For 3 in view,
// a window of 1000 and a spacing of 20, a tier is (1000 - 2 * 20) / 3 = 320 wide and each end gets
// (1000 - 320) / 2 = 340. Callers rebuild the layout afterwards to bring this into effect. A strip
// not yet on screen records a width of -1, which no real width equals, so OnFrame fits it again.
void GuildRaidMenu::FitTierStrip() {
    engine::LayoutGroup* row = tiersRoot->GetComponent<engine::LayoutGroup>();
    const float window = tierScroller->GetRect().Width();
    // A strip that is not on screen yet has not been laid out, nor centred its tier: both are done again once it is.
    paddedStripWidth = tierScroller->GetNode().IsActiveInHierarchy() ? window : -1;
    if (row == nullptr || guildBossTierElements.empty()) {
        return;
    }

    // The tier on show and its neighbours each whole in the strip, so that no name is cut at its edges.
    const auto* line = dynamic_cast<const engine::LineLayout*>(row);
    // Only a line layout has a spacing to take off; for another kind of layout the tiers share the
    // full width.
    const float spacing = line != nullptr ? line->Spacing() : 0;
    // The lower limit of 0 matters for a window narrower than the gaps alone, where the share
    // would come out negative.
    const float tier = std::max(0.0F, (window - (kTiersInView - 1) * spacing) / kTiersInView);
    for (GuildBossTierElement* element : guildBossTierElements) {
        element->GetRect().SetSize(engine::Axis::Horizontal, tier);
        if (auto* length = element->GetNode().GetComponent<engine::LayoutElement>()) {
            // The layout group works from the preferred width; with the rect's size alone, the
            // next rebuild could bring the old width back.
            length->SetPreferredWidth(tier);
        }
    }

    // Half the view's room beside a tier at each end, so that the first and the last tier come to rest in the middle
    // as the others do; without it the strip at its start stands nearer its second tier's middle than its first's.
    engine::Insets padding = row->Padding();
    padding.left = std::max(0.0F, (window - tier) / 2);
    padding.right = padding.left;
    row->SetPadding(padding);
}

// Goes by the place within the round, not by the tier number: place 0 has no left arrow, place
// tiersPerGroup - 1 no right one.
void GuildRaidMenu::ShowTierArrows(int childIndex) {
    leftTierArrow->SetActive(childIndex > 0);
    rightTierArrow->SetActive(childIndex < tiersPerGroup - 1);
}

// Slides the old sets out, fills in the new tier and slides it in, with only one switch under way
// at a time. pendingTierIndex marks the way out, isTransitioningToNewTier the way in. A tap on
// tier 3 while tier 2 is still sliding out only changes the target, so tier 2 is never built; a
// tap during the way in is queued and starts its own switch at the end.
engine::Routine GuildRaidMenu::SwitchTierSequence(int childIndex) {
    ShowTierArrows(childIndex);
    if (pendingTierIndex != -1) {
        // The old sets are still leaving, so the new target simply replaces the one that is read
        // after the wait.
        pendingTierIndex = GetTierIndexFromChildIndex(childIndex);
        co_return;
    }
    if (isTransitioningToNewTier) {
        // The new sets are already built and moving in. Only the last tap is remembered: a further
        // one overwrites it.
        queuedChildIndex = childIndex;
        co_return;
    }
    // Nothing to do for the tier already on show. Right after Show currentVisibleTier is -1, so
    // the first focus passes this check and fills the list.
    if (childIndex == GetChildIndexFromTier(currentVisibleTier) &&
        GetTierIndexFromChildIndex(childIndex) == currentVisibleTier && !guildBossSetElements.empty()) {
        co_return;
    }

    // From here until the sets are filled, other calls find a pending tier and return early.
    pendingTierIndex = GetTierIndexFromChildIndex(childIndex);
    Node& moving = *setRoot->Parent();
    // The resting place to come back to. Reading it here is right only because no other switch can
    // be running; in the middle of a slide it would record a shifted position, and the list would
    // stay there.
    const Vector3 origin = moving.LocalPosition();
    // Going to a tier further right gives 1: the old list leaves to origin - 2000 and the new one
    // enters from origin + 2000. Going left mirrors both.
    const float direction = childIndex > GetChildIndexFromTier(currentVisibleTier) ? 1.0F : -1.0F;
    const Vector3 entry = origin + Vector3(kTierSlideDistance * direction, 0, 0);
    // The first focus after Show puts the sets in place without movement or waiting.
    const bool slide = !firstFocusAfterShow;
    if (slide) {
        Tweens::LocalPosition(moving, origin - Vector3(kTierSlideDistance * direction, 0, 0), kTierSlideSeconds);
        co_await engine::Wait::Seconds(kTierSlideWait);
    }

    // The pending tier is read only after the wait, so the last tap made during the slide decides.
    PopulateTier(pendingTierIndex);
    pendingTierIndex = -1;
    // Follows the reset of pendingTierIndex with no wait between them, so there is no moment at
    // which a second switch could slip in.
    isTransitioningToNewTier = true;
    FocusOnCurrentSet();

    if (slide) {
        // The list jumps to the opposite side only now that it holds the new sets, and glides from
        // there to its resting place.
        moving.SetLocalPosition(entry);
        Tweens::LocalPosition(moving, origin, kTierSlideSeconds).Eased(Ease::ExpoInOut);
        co_await engine::Wait::Seconds(kTierSlideWait);
    }
    firstFocusAfterShow = false;
    isTransitioningToNewTier = false;
    // Comes after both flags are cleared; started sooner, the queued switch would find the
    // transition still marked and queue itself again.
    if (queuedChildIndex != -1) {
        const int queued = queuedChildIndex;
        queuedChildIndex = -1;
        StartRoutine(SwitchTierSequence(queued), "SwitchTierSequence");
    }
}

void GuildRaidMenu::FocusOnCurrentSet() {
    StartRoutine(FocusOnCurrentSetSequence(), "FocusOnCurrentSetSequence");
}

// Scrolls the set list to the set being fought. It works by position in the list, so on another
// tier it goes to the set with the same number, and it does not move when the list has no such
// place.
engine::Routine GuildRaidMenu::FocusOnCurrentSetSequence() {
    isFocusing = true;
    co_await engine::Wait::NextFrame();
    // Switching the scroller off and on, with a frame on either side, leaves the position below to
    // be computed from a later frame's layout and not from the one in which the sets were just
    // built.
    scroller->GetNode().SetActive(false);
    scroller->GetNode().SetActive(true);
    co_await engine::Wait::NextFrame();
    // Read after the waits, since the state may have been replaced in the two frames between.
    const CurrentGuildBossSet* set = GetCurrentSet();
    if (set != nullptr && set->set >= 0 && set->set < static_cast<int>(guildBossSetElements.size())) {
        const RectTransform* shown = guildBossSetElements[static_cast<size_t>(set->set)]->GetNode().FindRect();
        if (shown != nullptr) {
            const float target =
                UIUtils::GetNormalizedVerticalScrollValue(*scroller, *shown, UIUtils::FocusOn::TopLeft);
            // The tween can still be running when the scroll view is destroyed, so it holds a
            // checked reference and does nothing once the view is gone.
            const Ref<engine::ScrollView> view(*scroller);
            Tweens::Value(*this, scroller->VerticalPosition(), target, kFocusSeconds, [view](float position) {
                if (view) {
                    view->SetVerticalPosition(position);
                }
            }).Eased(Ease::ExpoOut);
            co_await engine::Wait::Seconds(kFocusSeconds);
        }
    }
    // Reached without a scroll too, so a missing set cannot leave the list scrollable during a
    // tutorial.
    isFocusing = false;
}

// Waits a frame after a refresh of the guild's state, so that the strip settles on its nearest
// tier once the changes of that frame are in place.
engine::Routine GuildRaidMenu::DelayedScrollToClosestSequence() {
    co_await engine::Wait::NextFrame();
    tierScroller->ScrollToClosest();
}

// Works on places within the round: with five tiers to a round, tier 7 stands at place 2, so the
// strip moves to place 3, and the sets follow through its callback.
void GuildRaidMenu::OnNextTierButton() {
    tierScroller->FocusOnChildIndex(currentVisibleTier % tiersPerGroup + 1, false);
}

void GuildRaidMenu::OnPreviousTierButton() {
    // The first tier of a round stands at place 0 and has no neighbour on the left, even if an
    // earlier round exists.
    if (currentVisibleTier % tiersPerGroup > 0) {
        tierScroller->FocusOnChildIndex(currentVisibleTier % tiersPerGroup - 1, false);
    }
}

// The reported position is not needed: the blend of colours is taken from the strip's own index
// fraction.
void GuildRaidMenu::OnScroll(Vector2 /*position*/) {
    if (userProgression != nullptr && userProgression->userProgressionData.guild.HasGuildStateAndGuildBossData()) {
        UpdateScrollingColors();
    }
}

// Paints the screen in one tier's colours. Without a given id it takes the tier on show during a
// season and the guild's own tier outside one; a tier out of range, such as the -1 that Show sets
// before anything is visible, gives the default look.
void GuildRaidMenu::UpdateColors(const std::string& visualsId) {
    const GuildState* guild = GetGuildState();
    std::string shown = visualsId;
    if (shown.empty()) {
        const CurrentGuildBossSet* set = GetCurrentSet();
        const int tier = HasActiveSeason() ? currentVisibleTier : (set != nullptr ? set->tier : -1);
        if (guild != nullptr && guild->guildBoss != nullptr && tier >= 0 &&
            tier < static_cast<int>(guild->guildBoss->tiers.size())) {
            shown = guild->guildBoss->tiers[static_cast<size_t>(tier)].visualsId;
        } else {
            shown = menuSetup->defaultGuildBossTierVisualsId;
        }
    }
    GuildBossTierColor::UpdateTierColors(shown, GetNode(), *menuSetup);
    UpdateScrollingColors(shown);
}

// With an id, paints that look alone. Without one, blends the two tiers that the strip stands
// between, so the colours follow the finger as it scrolls.
void GuildRaidMenu::UpdateScrollingColors(const std::string& visualsId) {
    if (!visualsId.empty()) {
        GuildBossTierColor::UpdateTierColors(visualsId, GetNode(), *menuSetup);
        return;
    }
    const GuildState* guild = GetGuildState();
    const CurrentGuildBossSet* set = GetCurrentSet();
    const std::string& fallback = menuSetup->defaultGuildBossTierVisualsId;
    if (guild == nullptr || guild->guildBoss == nullptr || set == nullptr) {
        GuildBossTierColor::UpdateTierColors(fallback, fallback, 0, GetNode(), *menuSetup);
        return;
    }
    const std::vector<GuildBossTier>& tiers = guild->guildBoss->tiers;
    const int count = static_cast<int>(tiers.size());
    // Tiers before the first or after the last take the default look, so that scrolling past
    // either end fades into it.
    const auto visualsOf = [&](int tier) {
        return tier >= 0 && tier < count ? tiers[static_cast<size_t>(tier)].visualsId : fallback;
    };
    // Without a season the strip is hidden and its position means nothing, so the guild's own tier
    // counts.
    if (!HasActiveSeason()) {
        const std::string current = visualsOf(set->tier);
        GuildBossTierColor::UpdateTierColors(current, current, 0, GetNode(), *menuSetup);
        return;
    }
    const float fraction = tierScroller->GetCurrentIndexFraction();
    // Rounding down, where a plain cast would cut towards zero: at -0.25 the index is -1 and the
    // blend 0.75, so the colours run on smoothly past the strip's start. Further in, with a round
    // starting at tier 5, a fraction of 1.25 gives index 1 and tier 6, blended a quarter of the
    // way to tier 7.
    const int index = static_cast<int>(std::floor(fraction));
    const int tier = set->tier - set->tier % tiersPerGroup + index;
    std::string from = visualsOf(tier);
    std::string to = tier < count - 1 ? visualsOf(tier + 1) : fallback;
    // More than one whole tier before the round's start there is no neighbour left to blend with.
    if (index < -1) {
        from = fallback;
        to = fallback;
    }
    GuildBossTierColor::UpdateTierColors(from, to, fraction - static_cast<float>(index), GetNode(), *menuSetup);
}

// The sets of a tier

void GuildRaidMenu::PopulateTier(int tier) {
    // Shows the sets of one tier, reusing those on screen where it can. Out-of-range tiers are
    // ignored here, which is what lets callers pass on a computed index unchecked. The checks on
    // state and set also cover ShownTierOf, BuildTier and RefreshTier, which dereference them
    // freely.
    const GuildState* guild = GetGuildState();
    const CurrentGuildBossSet* current = GetCurrentSet();
    if (guild == nullptr || current == nullptr || tier < 0 ||
        tier >= static_cast<int>(guild->guildBoss->tiers.size())) {
        return;
    }
    if (roundIndicators) {
        for (int index = 0; index < roundIndicators->ChildCount(); ++index) {
            // Lights one mark for each finished round, counted from the guild's tier and not the
            // one on show: with five tiers to a round and the guild in tier 7, the first mark
            // alone is lit.
            roundIndicators->GetChild(index).SetActive(index < current->tier / tiersPerGroup);
        }
    }
    // Set before the calls below, because RefreshTier, UpdateActiveFights and UpdateColors all ask
    // which tier is on show.
    currentVisibleTier = tier;
    for (int index = 0; index < static_cast<int>(guildBossTierElements.size()); ++index) {
        guildBossTierElements[static_cast<size_t>(index)]->SetSelected(GetTierIndexFromChildIndex(index) == tier);
    }
    UpdateVisibleGroups();

    // Equal keys mean that the built elements still fit, and only their values need an update. The
    // count is compared as well, so that a build in which a set's element could not be made is
    // tried again.
    ShownTier wanted = ShownTierOf(tier);
    if (shownTier == wanted && guildBossSetElements.size() == wanted.bossLevelIds.size()) {
        RefreshTier();
    } else {
        BuildTier(tier, *guild, *current);
        // Recorded only after the build, so that the key describes what is really on screen.
        shownTier = std::move(wanted);
    }
    UpdateColors();
    // What the sets brought (chests, portraits, cards) takes the screen's sorting, and the list its size at once.
    menuSystems->modalManager.UpdateSortingOf(GetNode());
    Layout::RebuildNow(*setRoot);
}

// Collects what the build of a tier depends on and RefreshTier does not bring up to date. Hit
// points are left out on purpose of reuse: damage to a crystal leaves the key equal and takes the
// short path. If BuildTier comes to draw something new from the guild's state, it belongs in this
// key too, or a change of it would not show.
GuildRaidMenu::ShownTier GuildRaidMenu::ShownTierOf(int tier) const {
    const GuildState& guild = *GetGuildState();
    const CurrentGuildBossSet& current = *GetCurrentSet();
    ShownTier shown{.tier = tier,
                    .currentTier = current.tier,
                    .currentSet = current.set,
                    .currentSetId = current.setId,
                    .unlocked = userProgression->userProgressionData.guild.IsGuildBossUnlocked(*gameConfig)};
    if (tier > 0) {
        // Part of the key because the locked sets name the dungeon before theirs.
        shown.previousTierVisualsId = guild.guildBoss->tiers[static_cast<size_t>(tier - 1)].visualsId;
    }
    for (const GuildBossSetConfig& set : guild.guildBoss->tiers[static_cast<size_t>(tier)].sets) {
        shown.bossLevelIds.push_back(set.bossLevelId);
    }
    for (const GuildBossEncounterProgressionData& encounter : current.encounters) {
        // The kinds of encounter, in order, decide which crystal goes into which slot, so a change
        // of order calls for a new build.
        shown.encounterTypes.push_back(encounter.type);
    }
    return shown;
}

// Throws away the old list and makes one element for each set of the tier. The set being fought
// also gets its slots, fights and buffs from SetupActiveSet; the others get a boss icon, and those
// still ahead a chest and the reason why they are locked.
void GuildRaidMenu::BuildTier(int tier, const GuildState& guild, const CurrentGuildBossSet& current) {
    const std::string previousTierName = tier == 0 ? std::string() : TierName(tier - 1);

    // The lists hold plain pointers to components under setRoot, so they are emptied before those
    // nodes are destroyed.
    guildBossSetElements.clear();
    crystalElements.clear();
    if (guildBossActivity != nullptr) {
        // The activity view was given references to the list inside a set element and has to go
        // before that element does.
        guildBossActivity->DoDestroy();
        guildBossActivity.reset();
    }
    RenderUtil::DestroyChildren(setRoot.Get(), true);
    // Only after the chests are gone: they keep plain pointers to these rewards, and this list is
    // what holds the rewards for them.
    shownRewards.clear();
    const GuildBossTier& shown = guild.guildBoss->tiers[static_cast<size_t>(tier)];
    for (int set = 0; set < static_cast<int>(shown.sets.size()); ++set) {
        const GuildBossSetConfig& config = shown.sets[static_cast<size_t>(set)];
        const Level* boss = universe != nullptr ? universe->GetLevel(config.bossLevelId, false) : nullptr;
        auto* element = RenderUtil::InstantiateBlueprint<GuildBossSetElement>(setElementBlueprint.Get(), setRoot.Get());
        if (element == nullptr) {
            continue;
        }
        element->GetNode().SetActive(true);
        guildBossSetElements.push_back(element);
        using State = GuildBossSetElement::State;
        // With the guild in tier 2, set 1: all of tier 1 and set 0 of tier 2 are completed, set 1
        // of tier 2 is active, and everything after it is not reached.
        State state = State::NotReached;
        if (tier == current.tier && set == current.set) {
            state = State::Active;
        } else if (tier < current.tier || (tier == current.tier && set < current.set)) {
            state = State::Completed;
        }
        element->SetState(state);
        SetupSet(*element, tier, set);
        if (state == State::Active) {
            SetupActiveSet(*element);
        } else if (state == State::Completed) {
            ShowBossIcon(element->completedBossAvatarLocator.Get(), boss);
        } else {
            ShowChest(element->chestContainer.Get(), config.reward);
            ShowBossIcon(element->notReachedBossAvatarLocator.Get(), boss);
        }
        if (state == State::NotReached && element->lockedText) {
            StringReplaceParameters parameters;
            std::string term;
            // In a later tier the whole dungeon before it must be finished first; within the
            // guild's own tier it is the boss just before this set.
            if (tier > current.tier) {
                parameters.AddParameter("dungeon", previousTierName);
                term = "term:guild_boss/guild_boss_complete_dungeon_first";
            } else {
                // Set 2 names the boss of set 1. The lower limit keeps the index from going below
                // the first set.
                parameters.AddParameter("boss", BossName(tier, std::max(0, set - 1)));
                term = "term:guild_boss/guild_boss_defeat_boss_first";
            }
            element->lockedText->SetText(LocalizationUtil::GetString(term, parameters));
        }
    }
}

// Updates values without making the sets anew. Only the set being fought has values that change,
// so another tier on show needs nothing.
void GuildRaidMenu::RefreshTier() {
    const CurrentGuildBossSet& current = *GetCurrentSet();
    if (current.tier != currentVisibleTier || current.set < 0 ||
        current.set >= static_cast<int>(guildBossSetElements.size())) {
        return;
    }
    GuildBossSetElement& active = *guildBossSetElements[static_cast<size_t>(current.set)];
    // Closing let go of the crystal elements; the slots still hold them, used ones first.
    if (crystalElements.empty()) {
        for (const Ref<Node>& slot : active.crystalSlots) {
            // Inactive components are searched too. The order of the slots must be kept, because
            // UpdateActiveSet pairs crystals with encounters by position alone.
            if (auto* element = slot->GetComponentInChildren<GuildBossEncounterElement>(true)) {
                crystalElements.push_back(element);
            }
        }
    }
    UpdateActiveSet(active);
}

// Gives a set its header and buttons, whatever its state. The handlers keep the tier and set
// numbers by value, so they go on meaning this set when the guild moves on.
void GuildRaidMenu::SetupSet(GuildBossSetElement& element, int tier, int set) {
    element.Init(settings);
    element.SetHeader(BossName(tier, set));
    element.onCheatButton = Bind(this, [this, tier, set] { CheatSetGuildBossState(tier, set); });
    element.onPlayerBuffButton = Bind(this, [this] { ShowBuffs(true); });
    element.onGuildBuffButton = Bind(this, [this] { ShowBuffs(false); });
    const GuildState* guild = GetGuildState();
    // Shared ownership goes into the chest button's handler, so the reward stays alive for the
    // button even after a new guild state has replaced the one it came from.
    std::shared_ptr<const Reward> reward;
    if (guild != nullptr && guild->guildBoss != nullptr && tier >= 0 &&
        tier < static_cast<int>(guild->guildBoss->tiers.size())) {
        const std::vector<GuildBossSetConfig>& sets = guild->guildBoss->tiers[static_cast<size_t>(tier)].sets;
        if (set >= 0 && set < static_cast<int>(sets.size())) {
            reward = sets[static_cast<size_t>(set)].reward;
        }
    }
    element.onChestButton = Bind(this, [this, reward] { ShowChestContents(reward, true); });
}

void GuildRaidMenu::ShowBossIcon(Node* locator, const Level* level) const {
    if (locator == nullptr) {
        return;
    }
    // The old icon goes first, so calling this twice does not stack icons; without a level or an
    // icon the place simply stays empty.
    RenderUtil::DestroyChildren(locator, true);
    if (level == nullptr || !level->iconBlueprint.HasReference()) {
        return;
    }
    if (Node* icon = RenderUtil::InstantiateBlueprint(level->iconBlueprint, kAssetBundleGroup, locator)) {
        icon->SetActive(true);
    }
}

void GuildRaidMenu::ShowChest(Node* container, const std::shared_ptr<const Reward>& reward) {
    if (container == nullptr) {
        return;
    }
    // Cleared even when there is no reward, so that an old chest does not stay behind.
    RenderUtil::DestroyChildren(container, true);
    if (reward == nullptr) {
        return;
    }
    auto* chest = RenderUtil::InstantiateBlueprint<ChestContainer>(menuSetup->chestContainerBlueprint.Get(), container);
    if (chest == nullptr) {
        return;
    }
    // The container keeps a plain pointer to the reward: a new guild state must not free it under the chest.
    shownRewards.push_back(reward);
    chest->GetNode().SetActive(true);
    chest->Init(reward.get(), *menuSetup, true, true, true,
                Bind(this, [this, reward] { ShowChestContents(reward, false); }), kAssetBundleGroup);
}

void GuildRaidMenu::ShowChestContents(const std::shared_ptr<const Reward>& reward, bool fromChestButton) {
    // The popup is fetched only when there is a reward to show; with none, the tap has no effect.
    PurchasePopup* popup = reward != nullptr ? menuSystems->GetPurchasePopup() : nullptr;
    if (popup == nullptr) {
        return;
    }
    // The chest itself shows what the guild will get; the set's info button the same chest as the store shows it.
    popup->Show(reward, fromChestButton ? PurchaseContext::Store : PurchaseContext::Guild, {}, fromChestButton, {},
                false, {}, false);
}

void GuildRaidMenu::ShowBuffs(bool playerBuffs) {
    if (GuildBossPlayerBuffsPopup* popup = menuSystems->GetGuildBossPlayerBuffsPopup()) {
        popup->Show(playerBuffs);
    }
}

// Builds the parts that only the set being fought has: its chest, one element for each encounter
// and the activity list. What changes during play is left to UpdateActiveSet, called at the end,
// so the first show and later updates go through the same code.
void GuildRaidMenu::SetupActiveSet(GuildBossSetElement& element) {
    SceneNodeExtensions::SetActiveNullSafe(element.tutorialHighlight.Get(), false);
    const CurrentGuildBossSet& set = *GetCurrentSet();
    const GuildState& guildState = *GetGuildState();
    // Stays null when the tier, set or universe is missing; ShowBossIcon then empties the icon's
    // place.
    const Level* boss = nullptr;
    if (set.tier >= 0 && set.tier < static_cast<int>(guildState.guildBoss->tiers.size())) {
        const std::vector<GuildBossSetConfig>& sets = guildState.guildBoss->tiers[static_cast<size_t>(set.tier)].sets;
        if (set.set >= 0 && set.set < static_cast<int>(sets.size()) && universe != nullptr) {
            boss = universe->GetLevel(sets[static_cast<size_t>(set.set)].bossLevelId, false);
        }
    }
    ShowBossIcon(element.activeBossAvatarLocator.Get(), boss);
    crystalElements.clear();
    // The set in progress carries its own reward, which is shown here in place of the one listed
    // for it in the tier.
    ShowChest(element.activeChestContainer.Get(), set.rewardConfig);
    const GuildProgressionData& guild = userProgression->userProgressionData.guild;
    const bool unlocked = guild.IsGuildBossUnlocked(*gameConfig);
    SceneNodeExtensions::SetActiveNullSafe(element.notUnlockedRoot.Get(), !unlocked);
    const LocationConfig* location = gameConfig->standardLocations.guildBoss;
    if (element.notUnlockedText && location != nullptr) {
        StringReplaceParameters parameters;
        // A location without an unlock criterion counts as level 0.
        parameters.AddParameter("hero_level", location->unlockCriteria ? location->unlockCriteria->minHeroLevel : 0);
        element.notUnlockedText->SetText(
            LocalizationUtil::GetString("term:guild_boss/not_unlocked_tooltip", parameters));
    }

    // Counts crystals only, since the boss has a fixed element of its own. For the encounters
    // crystal, boss, crystal and three slots, the crystals take slots 0 and 1, and slot 2 is
    // filled as unused below.
    size_t slot = 0;
    for (const GuildBossEncounterProgressionData& encounter : set.encounters) {
        const GuildBossEncounterType type = encounter.type;
        GuildBossEncounterElement* encounterElement = nullptr;
        if (type == GuildBossEncounterType::Boss) {
            // The boss element is part of the set's blueprint and is not made here, so only its
            // handlers are set.
            encounterElement = element.bossElement.Get();
            encounterElement->onOpenButton =
                Bind(this, [this, encounterElement] { ClaimBossReward(encounterElement); });
        } else {
            // More crystals than slots: the surplus is left out, and the walk goes on to the boss.
            if (slot >= element.crystalSlots.size()) {
                continue;
            }
            Node* slotNode = element.crystalSlots[slot++].Get();
            RenderUtil::DestroyChildren(slotNode, true);
            encounterElement =
                RenderUtil::InstantiateBlueprint<GuildBossEncounterElement>(encounterElementBlueprint.Get(), slotNode);
            if (encounterElement == nullptr) {
                continue;
            }
            encounterElement->GetNode().SetActive(true);
            // The slider is a developers' tool; OnFrame shows it in cheat mode.
            SceneNodeExtensions::SetActiveNullSafe(encounterElement->slider.Get(), false);
            // Pushed in the order of the encounters; updates later walk both lists side by side.
            crystalElements.push_back(encounterElement);
            if (encounterElement->buffIcon) {
                encounterElement->buffIcon->SetSprite(menuSetup->GetGuildBossCrystalBuffIcon(type));
            }
            encounterElement->unusedGroup->SetActive(false);
            // While the slider moves, the change is made with sync off; the release handler below
            // repeats it with sync on, so one drag ends in a single synced change.
            encounterElement->onSliderChanged = Bind(this, [this, encounterElement, type](float value) {
                Cheat_SetCrystalState(*encounterElement, type, value, false);
            });
            encounterElement->onSliderReleased = Bind(this, [this, encounterElement, type](float value) {
                Cheat_SetCrystalState(*encounterElement, type, value, true);
            });
        }
        encounterElement->Init(universe, settings);
        encounterElement->onPlayButton = Bind(this, [this, type] { OnPlayButton(type); });
    }
    // The slots left over get an element in its unused look and lose their beam. They come after
    // the used ones in crystalElements, so the pairing by position is not disturbed.
    for (; slot < element.crystalSlots.size(); ++slot) {
        Node* slotNode = element.crystalSlots[slot].Get();
        RenderUtil::DestroyChildren(slotNode, true);
        auto* unused =
            RenderUtil::InstantiateBlueprint<GuildBossEncounterElement>(encounterElementBlueprint.Get(), slotNode);
        if (unused == nullptr) {
            continue;
        }
        unused->GetNode().SetActive(true);
        unused->completedGroup->SetActive(false);
        unused->activeGroup->SetActive(false);
        unused->unusedGroup->SetActive(true);
        crystalElements.push_back(unused);
        if (slot < element.crystalElementBeams.size()) {
            element.crystalElementBeams[slot]->SetActive(false);
        }
    }
    if (element.recentActivityList && universe != nullptr) {
        // Works on the list inside this set element and must not outlive it: BuildTier and
        // OnMenuRelease both destroy it by hand.
        guildBossActivity = std::make_unique<GuildBossActivity>(
            *userProgression, *universe, *element.recentActivityList, *activityChatViewBlueprint, *menuSystems,
            *menuSetup, menuSystems->GetHeroGearManager(), kAssetBundleGroup);
    }
    UpdateActiveSet(element);
}

// Brings the set being fought up to date from the guild's state: hit points, groups, beams, play
// buttons, dividers, buffs and running fights. It makes no encounter elements, so it relies on
// SetupActiveSet or RefreshTier having filled crystalElements.
void GuildRaidMenu::UpdateActiveSet(GuildBossSetElement& element) {
    const CurrentGuildBossSet* set = GetCurrentSet();
    const GuildState* guild = GetGuildState();
    if (set == nullptr || guild == nullptr) {
        return;
    }
    const bool bossDefeated = userProgression->userProgressionData.guild.CanClaimBossReward();
    const bool canPlay = CanPlay();
    size_t crystal = 0;
    for (const GuildBossEncounterProgressionData& encounter : set->encounters) {
        const bool isBoss = encounter.type == GuildBossEncounterType::Boss;
        GuildBossEncounterElement* encounterElement = nullptr;
        if (isBoss) {
            encounterElement = element.bossElement.Get();
        } else if (crystal < crystalElements.size()) {
            encounterElement = crystalElements[crystal];
        }
        // The beam has the crystal's own number, read before it is advanced. The number moves on
        // even when the element is missing, so that the crystals after it keep their places.
        const size_t beam = crystal;
        if (!isBoss) {
            ++crystal;
        }
        if (encounterElement == nullptr) {
            continue;
        }
        if (!isBoss) {
            // Strength is a percentage: 25 gives the model 1 - 25 / 100 = 0.75 and the slider
            // 0.25.
            const double strength = guild->GetCrystalStrength(encounter.type);
            if (encounterElement->crystalRoot) {
                if (auto* model = encounterElement->crystalRoot->GetComponentInChildren<GuildBossCrystal>()) {
                    model->Setup(1 - strength / 100, encounter.type);
                }
            }
            encounterElement->completedGroup->SetActive(encounter.enemyHpLeft < 1);
            encounterElement->activeGroup->SetActive(encounter.enemyHpLeft > 0);
            encounterElement->sliderValue = static_cast<float>(strength / 100);
            if (beam < element.crystalElementBeams.size()) {
                // A beam shows while its crystal still stands, and is gone once the boss is
                // defeated, whatever is left of the crystals.
                element.crystalElementBeams[beam]->SetActive(!bossDefeated && encounter.enemyHpLeft > 0);
            }
        } else {
            // The boss goes by the waiting chest and not by its hit points: its completed look
            // lasts exactly as long as the reward can be claimed.
            encounterElement->completedGroup->SetActive(bossDefeated);
            encounterElement->activeGroup->SetActive(!bossDefeated);
        }
        // A total of 0 is raised to 1, so that the bar has a range to measure against.
        encounterElement->hpBar->SetProgress(static_cast<float>(encounter.enemyHpLeft), std::max(1, encounter.enemyHp),
                                             true, false);
        if (encounterElement->playButton) {
            encounterElement->playButton->SetInteractable(canPlay);
        }
        if (!isBoss) {
            // Done with each update, because the number of buff steps is read anew each time.
            PlaceDividers(*encounterElement, encounter.type);
        }
    }
    UpdateBuffs(element);
    UpdateActiveFights();
}

void GuildRaidMenu::PlaceDividers(GuildBossEncounterElement& element, GuildBossEncounterType type) {
    Node* container = element.dividerContainer.Get();
    if (container == nullptr) {
        return;
    }
    // The old dividers go first, since this runs on each update and would otherwise pile them up.
    RenderUtil::DestroyChildren(container, true);
    // One divider past each buff step and an invisible one at the end, spaced evenly from the bar's right end: the
    // steps' values give only their number. The container covers the bar's fill, and each divider is anchored at its
    // share of it, x = right + (i + 1) × (left − right) / (k + 1), so that it stays there however the slot is laid out.
    const int thresholds =
        static_cast<int>(userProgression->guildBossBuffProgression->GetBuffThresholdsPercentFrom(type).size());
    for (int index = 0; index <= thresholds; ++index) {
        const Node* blueprint =
            index < thresholds ? element.visibleDividerBlueprint.Get() : element.invisibleDividerBlueprint.Get();
        Node* divider = blueprint != nullptr ? RenderUtil::InstantiateBlueprint(blueprint, container) : nullptr;
        if (divider == nullptr) {
            continue;
        }
        divider->SetActive(true);
        // For three buff steps the shares are 0.75, 0.5 and 0.25, and 0 for the invisible one. For
        // no steps there is only the invisible one, at 0.
        const float share = 1 - static_cast<float>(index + 1) / static_cast<float>(thresholds + 1);
        RectTransform& rect = divider->GetRect();
        // The size is read before the anchors change and written back after, so the divider keeps
        // its blueprint's size in its new place.
        const Vector2 size = rect.SizeDelta();
        rect.SetAnchors({share, 0.5F}, {share, 0.5F});
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition({0, 0});
    }
}

// Shows the guild's buffs on the set as cards and prepares the player's booster button. The
// product lists here run in parallel: the same index means the same buff in each, so a new buff
// has to be added to all of them at the same place.
void GuildRaidMenu::UpdateBuffs(GuildBossSetElement& element) {
    const standard::StandardProducts& products = gameConfig->standardProducts;
    // Crit first, block second.
    const BoosterOverviewButton::Products buffProducts{products.guildBossCritBuffSocial,
                                                       products.guildBossBlockBuffSocial};
    const BoosterOverviewButton::Products fallbackProducts{products.guildBossCritBuff, products.guildBossBlockBuff};
    const BoosterOverviewButton::Products itemProducts{products.guildBossCritBuffItem, products.guildBossBlockBuffItem};
    // Picks the guild's half of the product's content; 0 would be the player's.
    constexpr int kGuildBuffIndex = 1;
    if (Node* root = element.guildBuffRoot.Get(); root != nullptr && element.buffCardBlueprint) {
        // The cards of an update are those of the set's first show, set up again: the products stay the content's.
        std::vector<GuildBuffCard*> cards = root->GetComponentsInChildren<GuildBuffCard>(true);
        const auto wanted = std::ranges::count_if(buffProducts, [](const auto& product) { return product != nullptr; });
        if (std::ssize(cards) != wanted) {
            RenderUtil::DestroyChildren(root, true);
            cards.clear();
        }
        // Counts cards, while index counts buffs. If the crit product is missing, the block
        // product at index 1 takes the first card, and no gap is left.
        size_t shown = 0;
        for (size_t index = 0; index < buffProducts.size(); ++index) {
            if (buffProducts[index] == nullptr) {
                continue;
            }
            GuildBuffCard* card = shown < cards.size() ? cards[shown]
                                                       : RenderUtil::InstantiateBlueprint<GuildBuffCard>(
                                                             element.buffCardBlueprint.Get(), root);
            ++shown;
            if (card == nullptr) {
                continue;
            }
            card->GetNode().SetActive(true);
            // The cards here are set up without a fallback product and with purchasing off; the
            // fallbacks go to the booster button below instead.
            card->Setup(buffProducts[index], itemProducts[index], *userProgression, *gameConfig, *menuSystems,
                        *menuSetup, PurchaseContext::Guild, kAssetBundleGroup, nullptr, kGuildBuffIndex, false);
        }
    }
    // Its counters follow the player's boosters by themselves each frame; its icons need making once.
    if (BoosterOverviewButton* boosters = element.boosterOverviewButton.Get();
        boosters != nullptr && boosters->GetBuffItems().empty()) {
        boosters->Init(buffProducts, fallbackProducts, itemProducts, *userProgression, *gameConfig, *menuSystems,
                       *menuSetup, kAssetBundleGroup);
    }
}

// Shows who is fighting each encounter now. It runs on the timer as well as after a change of
// state, because a battle can stop counting as active just by the passing of time. It does nothing
// while another tier than the guild's is on show.
void GuildRaidMenu::UpdateActiveFights() {
    const CurrentGuildBossSet* set = GetCurrentSet();
    const GuildState* guild = GetGuildState();
    const CurrentGuildBossSet* current = set;
    if (current == nullptr || guild == nullptr || current->set >= static_cast<int>(guildBossSetElements.size()) ||
        currentVisibleTier != current->tier) {
        return;
    }
    GuildBossSetElement& element = *guildBossSetElements[static_cast<size_t>(current->set)];
    const DateTime now = TimeManager::ServerTimeUtc();
    const bool cheats = settings != nullptr && settings->IsCheatMode();
    size_t crystal = 0;
    for (const GuildBossEncounterProgressionData& encounter : current->encounters) {
        const bool isBoss = encounter.type == GuildBossEncounterType::Boss;
        GuildBossEncounterElement* encounterElement = nullptr;
        if (isBoss) {
            encounterElement = element.bossElement.Get();
        } else if (crystal < crystalElements.size()) {
            // Unlike in UpdateActiveSet, the number moves on only when an element is taken;
            // crystals beyond the last element are skipped.
            encounterElement = crystalElements[crystal++];
        } else {
            continue;
        }
        const std::vector<GuildBossBattleContribution>* contributions = &encounter.battleContributions;
        if (cheats && !testBossBattleContributions.empty()) {
            // One check on the boss list covers both, since OnTestActiveFights fills and empties
            // the two together.
            contributions = isBoss ? &testBossBattleContributions : &testCrystalBattleContributions;
        }
        // Stays empty when no battle is active, and is passed on that way, so the element hears
        // that nobody is fighting any more.
        std::optional<DateTime> latest;
        std::vector<std::pair<std::string, DateTime>> fighters;
        for (const GuildBossBattleContribution& contribution : *contributions) {
            if (!contribution.IsActiveBattle(now)) {
                continue;
            }
            // The latest start wins: of battles begun at 10:00 and 10:02, the element is given
            // 10:02.
            if (!latest || contribution.startedOn > *latest) {
                latest = contribution.startedOn;
            }
            const GuildMember* member = guild->GetGuildMember(contribution.userId);
            // A fighter who is not found in the guild still counts for the start time above, but
            // has no avatar to show.
            if (member != nullptr && member->user != nullptr) {
                fighters.emplace_back(member->user->avatarId, contribution.startedOn);
            }
        }
        encounterElement->SetActiveFightStartTime(latest, fighters);
    }
}

// Battles and claims

void GuildRaidMenu::OnPlayButton(GuildBossEncounterType type) {
    // Remembered so that UpdatePreGameEncounter can make the same fight anew when the guild's
    // state changes under the pre-game screen.
    lastPressedEncounter = type;
    std::shared_ptr<Encounter> encounter =
        universe != nullptr ? userProgression->guildBossProgression->CreateEncounter(*universe, type) : nullptr;
    if (encounter == nullptr || !gameModeMenu) {
        // Without an encounter there is nothing to fight here, so the player leaves the raid.
        Back();
        return;
    }
    // The battle reopens this screen as it ends.
    gameModeMenu->OnPlay(encounter, settings, *userProgression,
                         [] {
                             // The closure captures nothing: by the time the battle ends this
                             // screen may be gone, so it navigates by type instead of calling back
                             // into this object.
                             ForceNavigation::ForceNavigate(std::type_index(typeid(GuildRaidMenu)),
                                                            static_cast<const UnitTypeConfig*>(nullptr));
                         },
                         {});
}

// Claims the chest of the boss just defeated, from the Open button on the boss itself. The button
// is locked and its spinner shown until the answer comes; OnFrame also keeps it locked while the
// progression reports a running claim.
void GuildRaidMenu::ClaimBossReward(GuildBossEncounterElement* element) {
    if (element == nullptr || !element->openButton) {
        GrixLogger::AddBreadcrumb("Invalid GuildBossEncounterElement");
        return;
    }
    const auto waitForAnswer = [](GuildBossEncounterElement& button, bool waiting) {
        button.openButton->SetInteractable(!waiting);
        SceneNodeExtensions::SetActiveNullSafe(button.openButtonSpinner.Get(), waiting);
    };
    waitForAnswer(*element, true);
    // The sets may be built anew before the answer arrives, which destroys this element; the
    // checked reference then lets the callback skip it.
    const Ref<GuildBossEncounterElement> button(*element);
    const bool sent = userProgression->guildBossProgression->ClaimBossReward(
        Bind(this, [this, button, waitForAnswer](bool success, const std::shared_ptr<RewardResult>& result) {
            if (button) {
                waitForAnswer(*button, false);
            }
            // Loot opens only over a raid that is still on screen.
            if (success && result != nullptr && GetNode().IsActiveInHierarchy()) {
                ShowLoot(result);
            }
        }));
    // A claim refused before it was sent has no answer to wait for.
    if (!sent) {
        waitForAnswer(*element, false);
    }
}

void GuildRaidMenu::ShowLoot(const std::shared_ptr<RewardResult>& rewardResult) {
    GuildBossClaims::ShowLoot(*menuSystems, rewardResult, false);
}

// The rewards that wait

void GuildRaidMenu::UpdateRewardPopups() {
    // Offers waiting rewards one at a time: nothing while loot is being opened, then the season's
    // reward, then the chest of an earlier boss. It runs in each open frame, so it both opens the
    // popups and keeps open ones informed.
    if (LootOpeningMenu* loot = menuSystems->GetLootOpeningMenu(false); loot != nullptr && loot->IsOpen()) {
        return;
    }
    GuildBossProgression& guildBoss = *userProgression->guildBossProgression;
    GuildBossSeasonResetPopup* seasonPopup = menuSystems->GetGuildBossSeasonResetPopup(false);
    const bool seasonPopupOpen = seasonPopup != nullptr && seasonPopup->IsOpen();
    if (guildBoss.HasUnclaimedSeasonReset() && !seasonPopupOpen && !viewSemaphore.IsLocked()) {
        const std::optional<GuildSeasonResults> results = guildBoss.GetUnclaimedSeasonResults();
        // The popup is asked for only when there are results to show in it.
        seasonPopup = results ? menuSystems->GetGuildBossSeasonResetPopup() : nullptr;
        // The lock is taken only once the popup is at hand, so a missing popup does not leave it
        // held. The popup is given the same semaphore by pointer.
        if (seasonPopup != nullptr && viewSemaphore.Lock()) {
            seasonPopup->Show(Bind(this, [this] { OnClaimSeasonReset(); }), results->GetSeasonNumber(),
                              results->GetPosition(), results->bossDamageDone, results->crystalDamageDone,
                              results->finalSet, results->numSetsInTier, results->finalTierVisualId, results->reward,
                              nullptr, &viewSemaphore);
        }
        // Ends here even if no popup could be shown, so that the boss's chest does not come ahead
        // of an unclaimed season.
        return;
    }
    if (seasonPopupOpen) {
        // An open season popup only needs to know whether its claim is running; leaving here keeps
        // the boss popup from opening over it.
        seasonPopup->SetClaiming(guildBoss.IsClaimingSeasonReset());
        return;
    }
    TierUpPopup* defeatedPopup = menuSystems->GetGuildBossDefeatedPopup(false);
    const bool defeatedPopupOpen = defeatedPopup != nullptr && defeatedPopup->IsOpen();
    if (guildBoss.CanClaimOldBossReward() && !defeatedPopupOpen) {
        const std::optional<OldGuildBossReward> old = guildBoss.GetClaimableOldBossReward();
        defeatedPopup = old ? menuSystems->GetGuildBossDefeatedPopup() : nullptr;
        if (defeatedPopup == nullptr) {
            return;
        }
        const Level* boss = universe != nullptr ? universe->GetLevel(WaitingChestBossLevelId(*old), false) : nullptr;
        defeatedPopup->Show(Bind(this, [this] { ClaimOldBossReward(); }), "term:guild_boss/boss_defeated_header",
                            boss != nullptr ? boss->GetDisplayName() : std::string(), old->rewardConfig,
                            GameMode::GuildBoss, {}, -1, kAssetBundleGroup,
                            std::string(kTrackingId) + "_GuildBossDefeatedPopup");
        // The popup wears the colours stored with the old reward, since the guild may be in
        // another tier by now.
        GuildBossTierColor::UpdateTierColors(old->finalTierVisualId, defeatedPopup->GetNode(), *menuSetup);
        // Shown while the boss's own Open claims the chest, it waits on that claim from its first frame.
        defeatedPopup->SetClaimRunning(guildBoss.IsClaimingBossReward());
        return;
    }
    if (!defeatedPopupOpen) {
        return;
    }
    // The popup alone sets its button, from its connection and the claim that it is told of.
    defeatedPopup->SetClaimRunning(guildBoss.IsClaimingBossReward());
    if (!guildBoss.IsClaimingBossReward() && !guildBoss.CanClaimOldBossReward()) {
        // Its chest was claimed meanwhile, by the boss's own Open while the guild moved on to the next set, or on
        // another device: the popup would offer a chest that is no longer there.
        defeatedPopup->Close();
    }
}

std::string GuildRaidMenu::WaitingChestBossLevelId(const OldGuildBossReward& old) const {
    // The chest names the set it came from: its boss is the one that the dungeons list there.
    const std::optional<GuildRewardDto>& waiting =
        userProgression->userProgressionData.guild.guildBoss.unclaimedBossReward;
    const GuildState* guild = GetGuildState();
    if (waiting && guild != nullptr && guild->guildBoss != nullptr) {
        // The chest stores its place as text: "2" and "1" lead to tier 2, set 1 in the guild's
        // list. Text that is no number, or a place outside the list, falls through to the level
        // stored with the old reward.
        const std::optional<int> tier = TryParse<int>(waiting->tierIndex);
        const std::optional<int> set = TryParse<int>(waiting->setIndex);
        const std::vector<GuildBossTier>& tiers = guild->guildBoss->tiers;
        if (tier && set && *tier >= 0 && *tier < static_cast<int>(tiers.size()) && *set >= 0 &&
            *set < static_cast<int>(tiers[static_cast<size_t>(*tier)].sets.size())) {
            return tiers[static_cast<size_t>(*tier)].sets[static_cast<size_t>(*set)].bossLevelId;
        }
    }
    return old.bossLevelId;
}

void GuildRaidMenu::OnClaimSeasonReset() {
    GuildBossClaims::ClaimSeasonReset(
        *userProgression->guildBossProgression, *menuSystems,
        Bind(this, [this](const std::shared_ptr<RewardResult>& result) { ShowLoot(result); }));
}

// The popup is looked up again when the answer comes instead of being captured, since it may have
// gone by then. It closes on failure too; only a success with a result leads on to the loot, after
// the popup has been told to close.
void GuildRaidMenu::ClaimOldBossReward() {
    const bool sent = userProgression->guildBossProgression->ClaimBossReward(
        Bind(this, [this](bool success, const std::shared_ptr<RewardResult>& result) {
            if (TierUpPopup* popup = menuSystems->GetGuildBossDefeatedPopup(false)) {
                popup->Close();
            }
            if (success && result != nullptr) {
                ShowLoot(result);
            }
        }));
    // Nothing to claim after all (the guild's state is being refreshed): the popup does not wait.
    if (!sent) {
        if (TierUpPopup* popup = menuSystems->GetGuildBossDefeatedPopup(false)) {
            popup->Close();
        }
    }
}

// What the guild's state tells

void GuildRaidMenu::OnRefreshGuildState() {
    // Chooses the smallest update that fits the new state. The same set gets new values, a new set
    // in the same tier gets a new list, and a new tier or a missing season gets a full Show. A
    // closed raid ignores the news, as Show reads the state itself.
    if (!IsOpen()) {
        return;
    }
    const GuildProgressionData& guild = userProgression->userProgressionData.guild;
    if (!guild.HasGuildStateAndGuildBossData()) {
        // Without boss data there is nothing left to show, for instance after the state has been
        // dropped.
        Back();
        return;
    }
    const CurrentGuildBossSet& set = *GetCurrentSet();
    if (HasActiveSeason() && set.tier == localTier) {
        if (set.setId != localSet) {
            localTier = set.tier;
            localSet = set.setId;
            // The strip scrolls without a jump, and the sets are filled at once without waiting
            // for it; the changed set makes PopulateTier build them anew.
            PopulateTiers(false);
            PopulateTier(localTier);
            // Not focused yet: OnFrame does it when a screen that covers the raid goes away, so
            // that the player sees the list move to the new set.
            requestFocusOnCurrentSet = true;
        } else {
            OnBossEncounterStateUpdated(*GetGuildState());
        }
    } else {
        // The stored callback is passed along again, so that back still leads where it did before.
        Show(onBack);
    }
    StartRoutine(DelayedScrollToClosestSequence(), "DelayedScrollToClosestSequence");
}

// Follows a change in the fight itself, such as damage done by another member, without touching
// the strip or the list. The set's place must exist among the built elements.
void GuildRaidMenu::OnBossEncounterStateUpdated(const GuildState& guildState) {
    if (!IsOpen() || guildState.guildBoss == nullptr || guildState.guildBoss->currentSet == nullptr) {
        return;
    }
    const CurrentGuildBossSet& set = *guildState.guildBoss->currentSet;
    if (set.set < 0 || set.set >= static_cast<int>(guildBossSetElements.size())) {
        return;
    }
    UpdateVisibleGroups();
    if (currentVisibleTier == set.tier) {
        // Only when the guild's own tier is on show do the built elements belong to this state;
        // the pre-game screen below is updated either way.
        UpdateActiveSet(*guildBossSetElements[static_cast<size_t>(set.set)]);
    }
    UpdatePreGameEncounter(guildState);
}

void GuildRaidMenu::UpdatePreGameEncounter(const GuildState& guildState) {
    PreGameMenu* preGame = menuSystems->GetPreGameMenu(false);
    // The pre-game screen is left alone unless it shows a raid fight.
    if (preGame == nullptr || !preGame->IsOpen() || !preGame->IsShowingGuildBossContent()) {
        return;
    }
    // The fight on show follows the new state; an encounter that is gone takes the player out of both screens.
    std::shared_ptr<Encounter> encounter =
        universe != nullptr ? userProgression->guildBossProgression->CreateEncounter(*universe, lastPressedEncounter)
                            : nullptr;
    if (encounter == nullptr) {
        preGame->Close();
        Back();
        return;
    }
    preGame->UpdateGuildBossContent(encounter, &guildState);
    preGame->PostSetEncounter(encounter);
}

// Called in each frame between seasons, so the panel's existence is checked first: it is made once
// and stays until OnFrame finds the results gone.
void GuildRaidMenu::PopulateLastSeason() {
    if (guildBossSeasonEndPanel != nullptr) {
        return;
    }
    const std::optional<SimpleGuildSeasonResults> results =
        userProgression->guildBossProgression->GetLastSeasonResults();
    if (!results) {
        return;
    }
    guildBossSeasonEndPanel = RenderUtil::InstantiateBlueprint<GuildBossSeasonEndPanel>(seasonEndPanelBlueprint.Get(),
                                                                                        seasonHasEndedGroup.Get());
    if (guildBossSeasonEndPanel == nullptr) {
        return;
    }
    guildBossSeasonEndPanel->GetNode().SetActive(true);
    const GuildState* guild = GetGuildState();
    guildBossSeasonEndPanel->Setup(*results, guild != nullptr ? guild->guildIcon : std::string(), *menuSetup,
                                   Bind(this, [this] { ToGuildLeaderboards(); }));
    GuildBossTierColor::UpdateTierColors(results->finalTierVisualId, guildBossSeasonEndPanel->GetNode(), *menuSetup);
}

// Keeps the open screen current and does nothing while it is closed. The clock-driven checks sit
// here because a season can end without an event. Order matters towards the end: the colours come
// last, after the steps that can ask for a repaint in the same frame.
void GuildRaidMenu::OnFrame() {
    if (!IsOpen() || userProgression == nullptr) {
        return;
    }
    viewSemaphore.Update(engine::Time::Delta());
    // The strip's width settles with the screen's layout and changes with the screen: its tier stays in the middle.
    if (tiersRoot->IsActiveInHierarchy() && !guildBossTierElements.empty() &&
        tierScroller->GetRect().Width() != paddedStripWidth) {
        // Fitting records the new width, so this runs once for each change and not in each frame.
        // The rebuild stands between the two calls because the focus needs the tiers' new places.
        FitTierStrip();
        Layout::RebuildNow(*tiersRoot);
        tierScroller->FocusOnChildIndex(GetChildIndexFromTier(currentVisibleTier), true);
    }
    const DateTime now = TimeManager::ServerTimeUtc();
    const bool active = HasActiveSeason();
    const bool cheats = settings != nullptr && settings->IsCheatMode();
    SceneNodeExtensions::SetActiveNullSafe(debugTestActiveFightButton.Get(), cheats);
    for (GuildBossEncounterElement* crystal : crystalElements) {
        // Follows the setting in each frame, so switching cheat mode takes effect without
        // reopening the raid.
        SceneNodeExtensions::SetActiveNullSafe(crystal->slider.Get(), cheats);
    }
    userProgression->guildProgression->RefreshGuildStateIfNeeded();

    if (!active) {
        if (ShowsLastSeasonResults()) {
            PopulateLastSeason();
        } else if (guildBossSeasonEndPanel != nullptr) {
            // The results have gone, so the panel that shows them goes too; with the pointer
            // cleared, PopulateLastSeason can make a new one later.
            guildBossSeasonEndPanel->GetNode().Destroy();
            guildBossSeasonEndPanel = nullptr;
        }
    }

    const bool covered = IsCovered();
    // Acts only when the covering begins or ends. The scrolling content is hidden underneath other
    // screens; when it returns, its colours are painted again and a focus that was put off is
    // carried out.
    if (covered != wasCovered) {
        wasCovered = covered;
        scrollingContentRoot->SetActive(!covered);
        if (!covered) {
            updateColorsOnNextUpdate = true;
            if (requestFocusOnCurrentSet) {
                requestFocusOnCurrentSet = false;
                FocusOnCurrentSet();
            }
        }
    }

    const GuildProgressionData& guild = userProgression->userProgressionData.guild;
    const CurrentGuildBossSet* set = GetCurrentSet();
    const bool tutorial = IsShowingTutorial();
    if (guild.HasGuildStateAndGuildBossData() && set != nullptr && currentVisibleTier == set->tier && set->set >= 0 &&
        set->set < static_cast<int>(guildBossSetElements.size())) {
        GuildBossSetElement& shown = *guildBossSetElements[static_cast<size_t>(set->set)];
        GuildBossEncounterElement& boss = *shown.bossElement;
        const bool online = userProgression->gameEventService.CanDoOnlineEvent(true, false);
        SceneNodeExtensions::SetActiveNullSafe(boss.openButtonNoConnection.Get(), !online);
        if (boss.openButton) {
            // Needs a connection and no claim in progress. Being set in each frame, it also
            // overrides what ClaimBossReward did to the button.
            boss.openButton->SetInteractable(online && !userProgression->guildBossProgression->IsClaimingBossReward());
        }
        // The raid's lessons point at the boss and the crystals: nothing else takes a tap meanwhile.
        for (engine::Button* button :
             {shown.chestInfoButton.Get(), shown.playerBuffsButton.Get(), shown.guildBuffsButton.Get()}) {
            if (button != nullptr) {
                button->SetInteractable(!tutorial);
            }
        }
    }

    // Repeated here so that a season that begins or ends by the clock changes the screen at once.
    UpdateVisibleGroups();
    SceneNodeExtensions::SetActiveNullSafe(seasonTimerIcon.Get(), active);

    // The texts and the list of fights are refreshed at the scheduler's pace; the steps around
    // this block run in each frame.
    if (scheduler.IsScheduled(engine::Time::Delta())) {
        const GuildState* state = GetGuildState();
        const std::optional<GuildSeason> season =
            state != nullptr && state->guildBoss != nullptr ? state->guildBoss->currentSeason : std::nullopt;
        StringReplaceParameters parameters;
        // A season without an end date gets the texts of the other branch, as if none were
        // running.
        if (active && season && season->endsOn) {
            parameters.AddParameter("time", TimeStringUtil::GetPrimaryTimeLeft(*season->endsOn - now));
            seasonEndsText->SetText(
                LocalizationUtil::GetString("term:guild_boss/guild_boss_season_ends_in", parameters));
        } else {
            const std::optional<SimpleGuildSeasonResults> results =
                userProgression->guildBossProgression->GetLastSeasonResults();
            // The number is left blank unless there are results to take it from; a stored season
            // of 4 reads as 5.
            parameters.AddParameter("season_num",
                                    results && ShowsLastSeasonResults() ? std::to_string(results->season + 1) : "");
            seasonEndsText->SetText(
                LocalizationUtil::GetString("term:guild_boss/guild_boss_season_has_ended", parameters));
            StringReplaceParameters next;
            next.AddParameter("time", TimeStringUtil::GetPrimaryTimeLeft(guild.GetTimeUntilNextSeasonStarts(now)));
            seasonIsEndingNextStartsInText->SetText(
                LocalizationUtil::GetString("term:guild_boss/guild_boss_next_season", next));
        }
        if (guildBossSeasonEndPanel != nullptr) {
            guildBossSeasonEndPanel->SetTimeUntilSeasonStarts(guild.GetTimeUntilNextSeasonStarts(now));
        }
        UpdateActiveFights();
    }
    // During the raid's tutorial the player cannot move the list, but the routine that scrolls to
    // the current set still can.
    scroller->vertical = active && (isFocusing || !tutorial);
    UpdateRewardPopups();

    if (updateColorsOnNextUpdate) {
        updateColorsOnNextUpdate = false;
        UpdateColors();
    }
}

// Null without menu systems or a shell; both queries below take that as no tutorial running.
WorldFtueTutorialManager* GuildRaidMenu::GetWorldTutorial() const {
    WorldMenu* shell = menuSystems != nullptr ? menuSystems->WorldMenu() : nullptr;
    return shell != nullptr ? shell->GetWorldFtueTutorialManager() : nullptr;
}

// True for any world tutorial, and used to refuse the back press. IsShowingTutorial is narrower:
// it names the two raid lessons, which lock buttons and scrolling.
bool GuildRaidMenu::IsShowingWorldTutorial() const {
    const WorldFtueTutorialManager* tutorial = GetWorldTutorial();
    return tutorial != nullptr && tutorial->IsShowingTutorial();
}

bool GuildRaidMenu::IsShowingTutorial() const {
    using State = WorldFtueTutorialManager::TutorialState;
    const WorldFtueTutorialManager* tutorial = GetWorldTutorial();
    const State state = tutorial != nullptr ? tutorial->GetTutorialState() : State::NotShowing;
    return state == State::ShowingGuildBossMenuCrystalTutorial || state == State::ShowingGuildBossMenuBossTutorial;
}

// Runs on losing focus as well as on gaining it. It draws the state already held once more and
// asks for no new one, which is enough to drop fights that have ended meanwhile.
void GuildRaidMenu::OnApplicationFocus(bool /*focused*/) {
    if (const GuildState* guild = GetGuildState()) {
        OnBossEncounterStateUpdated(*guild);
    }
}

// True when another modal that covers the raid lies above it. Without a modal of its own the raid
// counts as uncovered.
bool GuildRaidMenu::IsCovered() const {
    if (menuSystems == nullptr || !gameModeMenu) {
        return false;
    }
    const ModalComponent* modal = const_cast<GameModeMenu&>(*gameModeMenu).GetModalComponent();
    return modal != nullptr && menuSystems->modalManager.IsModalCoveredAbove(*modal);
}

// Closing

void GuildRaidMenu::Back() {
    Close();
    // Taken out of the field and cleared before it is called, so it runs at most once, and a
    // callback that opens the raid again can store a new one without having it wiped afterwards.
    auto back = std::move(onBack);
    onBack = {};
    CallIfSet(back);
}

// Closes without running onBack, which suits the callers that go somewhere else themselves. The
// cleanup is not done here but in OnClosed, which the menu calls back.
void GuildRaidMenu::Close() {
    if (!IsOpen()) {
        return;
    }
    gameModeMenu->Close();
}

void GuildRaidMenu::OnClosed() {
    if (GuildBossSeasonResetPopup* popup = menuSystems->GetGuildBossSeasonResetPopup(false);
        popup != nullptr && popup->IsOpen()) {
        popup->Close();
    }
    if (TierUpPopup* popup = menuSystems->GetGuildBossDefeatedPopup(false);
        popup != nullptr && popup->GetNode().IsActive()) {
        popup->Close();
    }
    if (GuildBossPlayerBuffsPopup* popup = menuSystems->GetGuildBossPlayerBuffsPopup(false);
        popup != nullptr && popup->IsOpen()) {
        popup->Close();
    }
    // Undoes the tier colours on the screen's nodes, so they do not linger after closing.
    GuildBossTierColor::ResetToDefaultColors(GetNode());
    if (TopBar* topBar = MenuOf(menuSystems->topBar, false)) {
        topBar->ResetContext();
    }
    // The elements themselves stay in their slots. When the raid opens again on an unchanged tier,
    // RefreshTier collects them from there instead of building new ones.
    crystalElements.clear();
}

// The gate for OnFrame and for the handlers of the guild's state; without a menu component it
// stays false.
bool GuildRaidMenu::IsOpen() const {
    return gameModeMenu && gameModeMenu->IsShowing();
}

// Defined here, where the type that guildBossActivity points to is complete, as a unique_ptr needs
// for deleting it.
GuildRaidMenu::~GuildRaidMenu() = default;

void GuildRaidMenu::OnMenuRelease() {
    crystalElements.clear();
    // Forces a full build next time. The activity view is destroyed below, and a mere refresh
    // would not bring it back.
    shownTier.reset();
    if (guildBossActivity != nullptr) {
        guildBossActivity->DoDestroy();
        guildBossActivity.reset();
    }
    // The events belong to others and would go on calling this object after its release.
    GuildBossProgression::onBossEncounterStateUpdated.Unsubscribe(this);
    if (userProgression != nullptr) {
        userProgression->guildProgression->onRefreshGuildState.Unsubscribe(this);
    }
}

void GuildRaidMenu::Button_ToGuild() {
    // Closed without its back callback, since the player is being taken elsewhere.
    Close();
    // Through the shell, whose bottom bar then marks the guild rather than the play area.
    if (WorldMenu* shell = menuSystems->WorldMenu()) {
        // If there is no shell, the plain navigation menu does the same job.
        shell->ShowGuild(false);
    } else if (MainNavigationMenus* navigation = menuSystems->MainNavigationMenus()) {
        navigation->ToGuild();
    }
}

// Also what the season panel's button runs, through the callback it was given in
// PopulateLastSeason.
void GuildRaidMenu::ToGuildLeaderboards() {
    // The board is a tab of the guild screen, which would stand under the raid and show nothing while it is covered.
    Close();
    if (WorldMenu* shell = menuSystems->WorldMenu()) {
        shell->ShowGuildLeaderboard();
    } else if (MainNavigationMenus* navigation = menuSystems->MainNavigationMenus()) {
        navigation->ToGuildLeaderboard();
    }
}

// Tutorial hooks

void GuildRaidMenu::SetTutorialActive(bool active) {
    // Does nothing when the current set has no element, so a tutorial can call it before the list
    // is built.
    const CurrentGuildBossSet* set = GetCurrentSet();
    if (set == nullptr || set->set < 0 || set->set >= static_cast<int>(guildBossSetElements.size())) {
        return;
    }
    SceneNodeExtensions::SetActiveNullSafe(guildBossSetElements[static_cast<size_t>(set->set)]->tutorialHighlight.Get(),
                                           active);
}

// Points at the boss's health bar. If the set is not built, the raid's own node is returned, so
// the caller gets a node in either case.
Node* GuildRaidMenu::GetGuildBossTutorialHighlightPosition() {
    const CurrentGuildBossSet* set = GetCurrentSet();
    if (set == nullptr || set->set < 0 || set->set >= static_cast<int>(guildBossSetElements.size())) {
        return &GetNode();
    }
    return &guildBossSetElements[static_cast<size_t>(set->set)]->bossElement->hpBar->GetNode();
}

Node* GuildRaidMenu::GetGuildBossCrystalTutorialHighlightPosition() {
    const CurrentGuildBossSet* set = GetCurrentSet();
    if (set == nullptr || set->set < 0 || set->set >= static_cast<int>(guildBossSetElements.size()) ||
        crystalElements.empty()) {
        return &GetNode();
    }
    // The first crystal in encounter order. The list is empty after closing, which is why the
    // check above covers it as well as the set.
    return &crystalElements.front()->hpBar->GetNode();
}

// Developers' tools

void GuildRaidMenu::OnTestActiveFights() {
    // A switch: the first press adds three made-up fights to the boss and to the crystals, the
    // next removes them. They are shown only in cheat mode, as UpdateActiveFights checks it.
    if (!testBossBattleContributions.empty()) {
        testBossBattleContributions.clear();
        testCrystalBattleContributions.clear();
    } else if (const GuildState* guild = GetGuildState(); guild != nullptr && !guild->guildMembers.empty()) {
        const int members = static_cast<int>(guild->guildMembers.size());
        for (int index = 0; index < 3; ++index) {
            // A guild with fewer than three members repeats its last one: with two members, the
            // fights go to members 0, 1 and 1.
            const GuildMember& member = *guild->guildMembers[static_cast<size_t>(std::min(index, members - 1))];
            const GuildBossBattleContribution fake{.userId = member.user != nullptr ? member.user->userId : "",
                                                   .startedOn = TimeManager::ServerTimeUtc()};
            testBossBattleContributions.push_back(fake);
            testCrystalBattleContributions.push_back(fake);
        }
    }
    if (const GuildState* guild = GetGuildState()) {
        OnBossEncounterStateUpdated(*guild);
    }
}

// Set on the cheat button of all sets, so the mode is checked here and not where the button is
// wired.
void GuildRaidMenu::CheatSetGuildBossState(int tierIndex, int setIndex) {
    if (settings != nullptr && settings->IsCheatMode()) {
        userProgression->guildBossProgression->Cheat_SetGuildBossState(tierIndex, setIndex);
    }
}

void GuildRaidMenu::Cheat_SetCrystalState(GuildBossEncounterElement& element, GuildBossEncounterType type, double value,
                                          bool sync) {
    // The slider's share becomes a whole percentage, cut off and not rounded: 0.755 is sent as 75.
    userProgression->guildBossProgression->Cheat_SetBossEncounterHp(type, static_cast<int>(value * 100), sync, {});
    if (element.sliderValueText) {
        element.sliderValueText->SetText(
            std::to_string(userProgression->guildBossBuffProgression->GetIntBuffFrom(type)));
    }
    if (element.crystalRoot) {
        if (auto* model = element.crystalRoot->GetComponentInChildren<GuildBossCrystal>()) {
            // The same reversal as in UpdateActiveSet: a slider at 0.25 gives the model 0.75.
            // Doing it here lets the crystal follow the slider while it is still moving.
            model->Setup(1 - value, type);
        }
    }
}

}  // namespace grix
