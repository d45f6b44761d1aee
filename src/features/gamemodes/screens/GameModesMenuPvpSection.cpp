/*
 * Fills the arena's slot on the game-modes screen from the player's stored arena progress and the
 * current hero-challenge event. The section hands its services to two arena panels, one wide and
 * one small, and shows one of the two layouts depending on whether a tournament panel could be
 * made. Init has to come before Setup in both classes, since the pointers it stores are what the
 * other steps test. Each panel asks for arena data when it has none, redraws when the reply event
 * arrives, and checks its league state and cooldown every frame. Rewards and tournament panels are
 * created at run time under locator nodes, which are emptied before they are filled again.
 */
#include "features/gamemodes/screens/GameModesMenuPvpSection.h"

#include <fmt/format.h>

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "content/catalogue/Chest.h"
#include "content/catalogue/Universe.h"
#include "content/items/ChestConfig.h"
#include "content/items/ItemConfig.h"
#include "content/loot/Loot.h"
#include "content/loot/Reward.h"
#include "content/world/LocationConfig.h"
#include "core/engine/RenderUtil.h"
#include "core/logging/GrixLogger.h"
#include "core/text/LocalizationUtil.h"
#include "core/text/StringReplaceParameters.h"
#include "core/time/TimeManager.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "features/gamemodes/screens/FlipContent.h"
#include "features/gamemodes/screens/GameModeUnlockSequence.h"
#include "features/gamemodes/screens/GameModesMenu.h"
#include "features/gamemodes/screens/GameModesMenuPvpTournamentSection.h"
#include "features/gamemodes/screens/GameModesMenuSectionUtil.h"
#include "features/pvp/logic/PvpProgression.h"
#include "features/pvp/screens/PvpLeagueStyle.h"
#include "progress/UserProgressionData.h"
#include "progress/cooldowns/TimeUntilTimerReady.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/herochallenge/HeroChallengeProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/locations/LocationProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progress/pvp/PvpProgressionData.h"
#include "progression/UserProgression.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/TextBehaviours.h"
#include "ui/widgets/icons/Icon3DInstantiator.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/progress/SegmentedProgressBar.h"
#include "ui/widgets/templates/BlueprintPlaceholderUtil.h"
#include "ui/widgets/timers/CooldownClock.h"
#include "ui/widgets/utils/UIUtilsTemplates.h"

namespace grix {
namespace {

/// The look of the arena before the player's league is known.
constexpr const char* kFirstLeagueVisuals = "league_0";

// Gives null when the menu systems, the navigation or the play area is missing, so callers test
// one result and skip their step.
GameModesMenu* MainScreen(MenuSystems* menuSystems) {
    MainNavigationMenus* navigation = menuSystems != nullptr ? menuSystems->MainNavigationMenus() : nullptr;
    return navigation != nullptr ? navigation->GetPlayArea() : nullptr;
}

// Lets callers switch parts that a template may lack without testing each one; an empty reference
// is passed over.
void SetActive(const OptionalRef<Node>& node, bool active) {
    if (node) {
        node->SetActive(active);
    }
}

}  // namespace

// One panel of the arena

void GameModesMenuPvpSubSection::Describe(Archive& archive) {
    GRIX_FIELDS(archive, leagueName, positionText, ratingText, noStateGroup, hasStateGroup, leagueUpIndicator,
                leagueStayIndicator, leagueDownIndicator, positionRoot, progressBar, finalTierRewardChestLocator,
                finalTierRewardItemLocator, finalTierRewardGroup, cooldownClockLockHolder, canPlayWithPassesGroup,
                playPassIcon, unlockSequence, unlockText, pvpButton, lockedRoot, unlockedRoot, mirrorObjects,
                flipIfNeeded);
    GRIX_METHODS(archive, OnButtonPressed);
}

// Keeps plain pointers to what it is given, so those objects must outlive the panel. A non-null
// userProgression or userProgressionData is the sign that Init has run, and the other steps return
// early on it.
void GameModesMenuPvpSubSection::Init(UserProgression& progression, const GameConfig& config, Settings* newSettings,
                                      const MenuSetup& setup, const std::string& group, MenuSystems& registry) {
    userProgression = &progression;
    userProgressionData = &progression.userProgressionData;
    gameConfig = &config;
    settings = newSettings;
    menuSetup = &setup;
    assetBundleGroup = group;
    menuSystems = &registry;
    leagueName->SetText("");
    cooldownClockLock = cooldownClockLockHolder->Get<CooldownClockLock>();
    GameModesMenuSectionUtil::ShowItemIcon(playPassIcon.Get(), config.standardItems.heroArenaPlayPass);
}

// Can be run again at any time: it rebuilds the cooldown and the league view from the stored data.
// OnFrame calls it once more when the league becomes known.
void GameModesMenuPvpSubSection::Setup() {
    if (userProgressionData == nullptr) {
        return;
    }
    // The arena's start cooldown, as the location keeps it.
    cooldownData.reset();
    const LocationConfig* arena = gameConfig->standardLocations.pvp;
    // Without a configured cooldown cooldownData stays empty, which UpdateCooldownState treats as
    // free to play.
    if (arena != nullptr && arena->startLocationCooldown && !arena->startLocationCooldown->IsEmpty()) {
        GeneralCooldownData& cooldown = cooldownData.emplace();
        const std::shared_ptr<LocationProgressionData> progress =
            userProgressionData->locations.GetLocationProgress(arena);
        // With no progress or no stored state for the arena, the state stays as emplace made it;
        // the config and the scheduler are set either way.
        if (progress != nullptr && progress->startLocationCooldownState != nullptr) {
            cooldown.state = *progress->startLocationCooldownState;
        }
        cooldown.config = arena->startLocationCooldown;
        cooldown.resetScheduler = arena->scheduler;
    }
    UpdateCooldownState();

    const PvpProgressionData& pvp = userProgressionData->pvp;
    // The reply doesn't come back here but through onGetPvpData, which OnEnable subscribes to.
    if (!pvp.didGetEncounters) {
        RequestPvpData();
    }
    leagueName->SetText("");
    hasState = pvp.HasLeagueData();
    if (hasState) {
        UpdatePvpProgress();
    } else {
        StyleAsLeague(kFirstLeagueVisuals, false);
    }
}

// An enable before Init subscribes to nothing. The league is then still picked up, because OnFrame
// looks for it in the stored data.
void GameModesMenuPvpSubSection::OnEnable() {
    if (userProgression == nullptr) {
        return;
    }
    userProgression->pvpProgression->onGetPvpData.Subscribe(this, &GameModesMenuPvpSubSection::OnGetPvpEncounters);
    if (!userProgressionData->pvp.didGetEncounters) {
        RequestPvpData();
    }
    leagueName->SetText("");
    hasState = userProgressionData->pvp.HasLeagueData();
    if (hasState) {
        UpdatePvpProgress();
    }
}

void GameModesMenuPvpSubSection::OnDisable() {
    if (userProgression != nullptr) {
        // Undoes the subscription from OnEnable with the same object and method, so a disabled
        // panel no longer redraws on replies and a later enable doesn't subscribe twice.
        userProgression->pvpProgression->onGetPvpData.Unsubscribe(this,
                                                                  &GameModesMenuPvpSubSection::OnGetPvpEncounters);
    }
}

void GameModesMenuPvpSubSection::OnFrame() {
    if (userProgressionData == nullptr) {
        return;
    }
    // Runs on the single frame when league data first appears: Setup sets hasState, which makes
    // this test false from then on.
    if (!hasState && userProgressionData->pvp.HasLeagueData()) {
        Setup();
    }
    noStateGroup->SetActive(!hasState);
    hasStateGroup->SetActive(hasState);
    if (!hasState) {
        // The arena asks the back end for a league only once a creature of each colour stands in the campaign's
        // line-up: until then the panel says so, as the arena does, where it went on finding a league for good.
        if (engine::Label* label = noStateGroup->GetComponent<engine::Label>()) {
            const bool lineupSet = userProgression->pvpProgression->ValidateFullCampaignLineupSet(false);
            const std::string_view term = lineupSet ? "gamemodes/pvp_finding_league" : "gamemodes/pvp_needs_lineup";
            // Compares the term first, so the label is set only when the message changes and not
            // on every frame.
            if (Localize& localize = Localize::Of(*label); localize.Term() != term) {
                localize.SetTerm(term);
            }
        }
    }
    // Called each frame so that the clock counts down and the panel frees itself when the wait
    // ends, with no event needed.
    UpdateCooldownState();
}

void GameModesMenuPvpSubSection::RequestPvpData() {
    userProgression->pvpProgression->RequestPvpData(false, false);
}

// The encounters in the reply are ignored, as the redraw reads the stored progress. A failed
// request leaves the panel as it was.
void GameModesMenuPvpSubSection::OnGetPvpEncounters(bool success,
                                                    const std::vector<PvpEncounterProgressionData>* /*pvpEncounters*/,
                                                    const std::string* /*encounterSetId*/) {
    if (success) {
        UpdatePvpProgress();
    }
}

void GameModesMenuPvpSubSection::UpdateCooldownState() {
    if (userProgressionData == nullptr) {
        return;
    }
    const PvpProgressionData& pvp = userProgressionData->pvp;
    // Between two seasons, and while a season's end waits to be claimed, nothing holds the next duel back here.
    if (pvp.IsSeasonEnding() || pvp.HasUnclaimedSeasonReset() || !cooldownData) {
        // With canPlay true the row, the clock and the passes group are all hidden, so the other
        // two values have no effect here.
        SetCooldownState(true, true, TimeSpan::Zero());
        return;
    }
    // Counts against server time, so changing the device's clock doesn't shorten the wait.
    const bool canPlay = cooldownData->GetNumActivationsRemaining(TimeManager::ServerTimeUtc()) > 0;
    const bool canPlayWithPasses =
        userProgressionData->items.CanAffordProduct(gameConfig->standardProducts.heroArenaStartEncounterProduct, 1);
    SetCooldownState(canPlay, canPlayWithPasses, cooldownData->TimeUntilTimerIsAvailable().timeLeft);
}

void GameModesMenuPvpSubSection::SetCooldownState(bool canPlay, bool canPlayWithPasses, TimeSpan timeUntilPlayable) {
    // The clock's row holds only the clock and the passes, so it leaves no empty band while a duel can start.
    if (cooldownClockLockHolder) {
        if (Node* row = cooldownClockLockHolder->GetNode().Parent()) {
            row->SetActive(!canPlay);
        }
    }
    if (cooldownClockLock) {
        cooldownClockLock->GetNode().SetActive(!canPlay);
        if (!canPlay) {
            cooldownClockLock->UpdateTime(timeUntilPlayable, &CooldownClockLock::SingleLineFormat);
        }
    }
    // Passes matter only while the free duels are used up: canPlay false with an affordable pass
    // shows the group, and canPlay true hides it even if the player has passes.
    SetActive(canPlayWithPassesGroup, !canPlay && canPlayWithPasses);
}

// Redraws score, reward, season state and place from stored data. With no league, or a league
// without tiers, it returns before touching anything, so the earlier view stays.
void GameModesMenuPvpSubSection::UpdatePvpProgress() {
    if (userProgressionData == nullptr) {
        return;
    }
    const PvpProgressionData& pvp = userProgressionData->pvp;
    const PvpLeagueDto* league = pvp.GetCurrentPvpLeagueConfigData();
    if (league == nullptr || league->tiers.empty()) {
        return;
    }

    // Each tier stores the points it adds, not a running total. Tiers of 100, 200 and 300 give the
    // bar three segments and a sum of 600, the score at which the last tier is complete.
    std::vector<int> deltas;
    int sum = 0;
    for (const PvpTierConfigDto& tier : league->tiers) {
        deltas.push_back(tier.scoreDelta);
        sum += tier.scoreDelta;
    }
    progressBar->Init(deltas);

    // This method runs on setup, on enable and on each good reply, so the earlier reward models
    // have to go first or they would pile up under the locators.
    RenderUtil::DestroyChildren(finalTierRewardChestLocator.Get());
    RenderUtil::DestroyChildren(finalTierRewardItemLocator.Get());
    finalTierRewardGroup->SetActive(false);
    const int current = pvp.GetVisibleScore();
    // With a sum of 600, a score of 599 still shows the last reward and 600 hides it.
    if (current < sum) {
        finalTierRewardGroup->SetActive(true);
        ShowFinalTierReward();
    }

    const bool seasonOver = pvp.IsSeasonEnding() || pvp.HasUnclaimedSeasonReset();
    if (seasonOver) {
        // May be null while a season is ending and no result is there yet. The season number is
        // then left blank and the look falls back to the current league.
        const PvpSeasonResult* result = pvp.GetUnclaimedSeasonResult();
        StringReplaceParameters parameters;
        parameters.AddParameter("season_num", result != nullptr ? fmt::format("{}", result->season) : std::string());
        ratingText->SetText(LocalizationUtil::GetString("term:pvp/gms_season_has_ended", parameters));
        // Draws one full bar whatever the score was, with the tier dividers hidden.
        progressBar->SetProgress(1, 1, false);
        progressBar->dividerRoot->SetActive(false);
        SetActive(positionRoot, false);
        const PvpLeagueDto* newLeague =
            result != nullptr ? pvp.GetPvpLeagueConfigData(result->newLeagueIndex) : nullptr;
        if (newLeague != nullptr) {
            StyleAsLeague(newLeague->leagueVisualId, PvpProgressionData::IsSeasonBoosted());
        } else {
            StyleAsCurrentLeague();
        }
    } else {
        // Turns the dividers and the place back on, since the season-over branch may have hidden
        // them on an earlier run.
        progressBar->dividerRoot->SetActive(true);
        SetActive(positionRoot, true);
        progressBar->SetProgress(static_cast<float>(current), sum, false);
        const int next = pvp.GetNextTierScore();
        // A score of 250 with the next tier at 300 reads "250/300"; once the score is no longer
        // below the next tier, it stands alone.
        ratingText->SetText(current < next ? fmt::format("{}/{}", current, next) : fmt::format("{}", current));
        StyleAsCurrentLeague();
    }

    // The place the arena last showed, as the score is the visible one: a duel's move is the arena's to show.
    const std::optional<int64_t> position = pvp.GetVisiblePosition();
    if (!position) {
        positionText->SetText("-");
        SetActive(leagueUpIndicator, false);
        SetActive(leagueStayIndicator, false);
        SetActive(leagueDownIndicator, false);
    } else {
        // Positions count from zero, so a stored 0 is shown as place 1.
        positionText->SetText(fmt::format("{}", *position + 1));
        // Both comparisons are strict and use the zero-based position. With limits of 10 and 40,
        // positions 0 to 9 point up, 10 to 40 stay, and 41 onwards point down.
        const bool up = *position < league->overPositionPromoted;
        const bool down = *position > league->underPositionDemoted;
        SetActive(leagueUpIndicator, up);
        SetActive(leagueDownIndicator, down);
        SetActive(leagueStayIndicator, !up && !down);
    }

    leagueName->SetText(
        LocalizationUtil::GetString(menuSetup->GetPvpLeagueVisuals(pvp.GetCurrentLeagueVisualId()).name));
}

// Needs a current league with at least one tier, which UpdatePvpProgress checks before calling;
// the league pointer is used here without a test. The locators must already be empty. A chest
// takes precedence, and an item is tried only when the reward has none.
void GameModesMenuPvpSubSection::ShowFinalTierReward() {
    const PvpProgressionData& pvp = userProgressionData->pvp;
    const PvpLeagueDto* league = pvp.GetCurrentPvpLeagueConfigData();
    // Tiers are indexed from zero: five tiers make the last one index 4.
    const int lastTier = static_cast<int>(league->tiers.size()) - 1;
    const std::shared_ptr<const Reward> reward = pvp.GetPvpTierReward(lastTier, pvp.leagueIndex);
    if (reward == nullptr) {
        return;
    }
    if (const ChestConfig* chest = reward->GetChest()) {
        if (chest->asset != nullptr) {
            if (const Node* blueprint = chest->asset->LoadBlueprint(assetBundleGroup)) {
                engine::Instantiate(*blueprint, finalTierRewardChestLocator.Get());
            }
        }
        if (!reward->deprecatedGuaranteedItems.empty()) {
            GrixLogger::LogError("pvp tier reward with both chest and guaranteed items");
        }
        return;
    }
    const Loot* loot = reward->GetLoot();
    if (loot == nullptr) {
        return;
    }
    // There is room for one icon, so the loot must hold exactly one item. None or several is
    // logged as a content error and nothing is drawn.
    if (loot->items.empty()) {
        GrixLogger::LogError("pvp tier reward without chestreward and with empty loot.items");
        return;
    }
    if (loot->items.size() > 1) {
        GrixLogger::LogError("pvp tier reward without chestreward and with more than one fixed item");
        return;
    }
    const LootItem& item = loot->items.begin()->second;
    if (item.item == nullptr || menuSystems->services.universe == nullptr) {
        return;
    }
    if (ItemIcon* icon =
            Icon3DInstantiator::InstantiateItemIcon(item.item->id, *finalTierRewardItemLocator, *gameConfig, *menuSetup,
                                                    *menuSystems->services.universe, assetBundleGroup)) {
        icon->InitAmount(item.GetMin());
    }
}

// Styles by an explicit league id, for the cases where the look isn't that of the player's current
// league: before it is known, and after a season moved the player.
void GameModesMenuPvpSubSection::StyleAsLeague(const std::string& visualsId, bool boostedSeason) {
    PvpLeagueStyle::UpdateStyle(visualsId, boostedSeason, GetNode(), *menuSetup, false);
}

void GameModesMenuPvpSubSection::StyleAsCurrentLeague() {
    PvpLeagueStyle::UpdateStyleWithCurrentLeague(*userProgressionData, GetNode(), *menuSetup, false);
}

void GameModesMenuPvpSubSection::OnButtonPressed() {
    if (GameModesMenu* screen = MainScreen(menuSystems)) {
        screen->ToPvp();
    }
}

// The slot

void GameModesMenuPvpSection::Describe(Archive& archive) {
    GRIX_FIELDS(archive, normalSection, smallNormalSection, normalPanelGroup, splitPanelGroup, tournamentContainer,
                eventDecorationRoot);
}

void GameModesMenuPvpSection::Init(const MenuReference& reference, const std::string& group) {
    menuReference = reference;
    userProgression = reference.userProgression;
    gameConfig = reference.gameConfig;
    settings = reference.settings;
    menuSetup = reference.menuSetup;
    universe = reference.universe;
    assetBundleGroup = group;
    if (userProgression == nullptr || gameConfig == nullptr || menuSetup == nullptr ||
        reference.menuSystems == nullptr) {
        return;
    }
    // Both panels are prepared whichever layout is showing, so UpdateState can switch between them
    // by toggling groups alone.
    for (GameModesMenuPvpSubSection* sub : {normalSection.Get(), smallNormalSection.Get()}) {
        sub->Init(*userProgression, *gameConfig, settings, *menuSetup, assetBundleGroup, *reference.menuSystems);
    }
}

void GameModesMenuPvpSection::Setup() {
    if (userProgression == nullptr) {
        return;
    }
    GameModesMenuSectionUtil::DecorateForSeasons(userProgression->userProgressionData, universe, LocationType::Pvp,
                                                 eventDecorationRoot.Get());
    // Must come before UpdateState: with the old tournament panel still in place, IsCurrentEvent
    // would report a match and the panel would not be rebuilt.
    ForgetTournament();
    normalSection->Setup();
    smallNormalSection->Setup();
    UpdateState();
}

void GameModesMenuPvpSection::ForgetTournament() {
    // The reference points at a child of the container, so it is cleared together with the
    // children and never left pointing at a destroyed panel.
    smallTournamentSection = nullptr;
    RenderUtil::DestroyChildren(tournamentContainer.Get());
}

void GameModesMenuPvpSection::UpdateState() {
    if (userProgression == nullptr) {
        return;
    }
    const std::shared_ptr<LiveEventProgressionData> tournament =
        userProgression->userProgressionData.liveEvents.GetCurrentHeroChallengeEvent();
    // Leaves a matching panel untouched, so repeated calls don't rebuild it. With no tournament
    // the test is false, and the steps below bring back the wide panel.
    if (IsCurrentEvent(tournament)) {
        return;
    }
    ForgetTournament();
    bool showsTournament = false;
    if (tournament != nullptr && tournament->heroChallenge != nullptr) {
        // An event whose template is missing keeps the wide panel: the split layout without its tournament half
        // would show an empty hole.
        auto* made = UIUtils::TryInstantiateNamedBlueprint<GameModesMenuPvpTournamentSection>(
            tournament->heroChallenge->gmsPanelBlueprintId, *tournamentContainer, tournamentContainer->ChildCount(),
            kTournamentTemplateGroup, *menuSetup);
        if (made != nullptr) {
            // Set only when the panel was made. If the template is missing it stays empty, so the
            // next UpdateState tries again.
            smallTournamentSection = made;
            made->Init(menuReference, assetBundleGroup);
            made->Setup(tournament);
            showsTournament = true;
        }
    }
    // The two groups are always set to opposite values, so one layout is visible at a time;
    // GetActiveGameModeUnlockSequence picks its panel by them.
    normalPanelGroup->SetActive(!showsTournament);
    splitPanelGroup->SetActive(showsTournament);
    if (GameModesMenu* screen = MainScreen(menuReference.menuSystems)) {
        screen->isShowingPvpTournament = showsTournament;
    }
}

// Compares event ids and not pointers, so a new progress object for the same event still counts as
// the one shown.
bool GameModesMenuPvpSection::IsCurrentEvent(const std::shared_ptr<LiveEventProgressionData>& liveEvent) const {
    return liveEvent != nullptr && liveEvent->heroChallenge != nullptr && smallTournamentSection &&
           smallTournamentSection->GetCurrentEvent() != nullptr &&
           smallTournamentSection->GetCurrentEvent()->liveEventId == liveEvent->liveEventId;
}

bool GameModesMenuPvpSection::HasEvent() const {
    return static_cast<bool>(smallTournamentSection);
}

// Answers for the panel the player can see, and gives null while the slot is hidden. The result
// can also be null for a visible panel, since its unlock sequence is optional.
GameModeUnlockSequence* GameModesMenuPvpSection::GetActiveGameModeUnlockSequence() {
    if (!GetNode().IsActive()) {
        return nullptr;
    }
    if (normalPanelGroup->IsActive()) {
        return normalSection->GetUnlockSequence();
    }
    if (splitPanelGroup->IsActive()) {
        return smallNormalSection->GetUnlockSequence();
    }
    return nullptr;
}

}  // namespace grix
