/*
 * Runs the arena's duel panel: the player's card, the league's tiers, buffs, the day's reward and
 * the duels on offer. Show draws what the progression data already holds and requests new duels;
 * the answer reaches OnGetPvpEncounters, which builds encounters and makes a PvpDuelElement for
 * each. OnFrame calls UpdateState, which follows popups, purchases and timers. A press on a duel
 * goes through OnPlay, where unclaimed rewards come first. Init must precede the rest, and
 * OnMenuRelease ends the subscription that Init makes.
 */
#include "features/pvp/screens/PvpDuelMenu.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "base/Bind.h"
#include "content/GameConfig.h"
#include "content/catalogue/Item.h"
#include "content/catalogue/StandardAssets.h"
#include "content/catalogue/Universe.h"
#include "content/catalogue/modes/PvpConfiguration.h"
#include "content/items/ItemConfig.h"
#include "content/loot/Loot.h"
#include "content/loot/Reward.h"
#include "content/parser/RewardReaders.h"
#include "content/store/Product.h"
#include "content/tuning/BuffConfig.h"
#include "content/units/UnitConfig.h"
#include "content/world/LocationConfig.h"
#include "core/engine/KeyboardInputUtil.h"
#include "core/engine/RenderUtil.h"
#include "core/logging/GrixLogger.h"
#include "core/text/LocalizationUtil.h"
#include "core/text/StringReplaceParameters.h"
#include "core/time/TimeManager.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/layout/LayoutElement.h"
#include "features/buffs/logic/BuffProgression.h"
#include "features/crusade/screens/CrusadeNextReward.h"
#include "features/gamemodes/screens/GameModeMenu.h"
#include "features/guildboss/screens/BuffListPopup.h"
#include "features/leaderboards/logic/PvpPeriodProgression.h"
#include "features/leaderboards/screens/TierRewardElement.h"
#include "features/leaderboards/screens/TierUpPopup.h"
#include "features/postgame/screens/LevelProgressElement.h"
#include "features/postgame/screens/LootOpeningMenu.h"
#include "features/profiles/screens/EditProfilePopup.h"
#include "features/profiles/screens/PlayerProfileMenu.h"
#include "features/pvp/logic/PvpProgression.h"
#include "features/pvp/screens/PreGameMenuPvpContent.h"
#include "features/pvp/screens/PvpLeaderboardMenu.h"
#include "features/pvp/screens/PvpLeagueStyle.h"
#include "features/pvp/screens/PvpMenu.h"
#include "features/pvp/screens/PvpPortrait.h"
#include "features/pvp/screens/PvpSeasonResetPopup.h"
#include "features/pvp/screens/PvpStatusUpdatedPopup.h"
#include "features/store/screens/BoosterOverviewButton.h"
#include "features/store/screens/ClaimRewardPopup.h"
#include "features/store/screens/GameModeStorePopup.h"
#include "features/store/screens/PurchasePopup.h"
#include "features/store/screens/StorePurchaseFlows.h"
#include "features/units/screens/FilteredUnitView.h"
#include "features/units/screens/UnitCard.h"
#include "messages/responses/PvpResponses.h"
#include "presentation/battle/hud/PvpMenuSetup.h"
#include "progress/UserProgressionData.h"
#include "progress/buffs/BuffsProgressionData.h"
#include "progress/buffs/SimpleBuffEffect.h"
#include "progress/encounters/Encounter.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/items/LootProgressionData.h"
#include "progress/pvp/PvpEncounter.h"
#include "progress/pvp/PvpMatch.h"
#include "progress/pvp/PvpOpponentProgressionData.h"
#include "progress/pvp/PvpProgressionData.h"
#include "progress/store/StoreProgressionData.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "services/PlayerProfileService.h"
#include "services/events/GameEventService.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuStates.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalComponent.h"
#include "ui/framework/NotificationView.h"
#include "ui/widgets/buttons/CostButton.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/progress/SegmentedProgressBar.h"
#include "ui/widgets/rewards/RewardContainer.h"
#include "ui/widgets/stats/StatBuffIcon.h"
#include "ui/widgets/timers/CooldownClock.h"
#include "ui/widgets/utils/TimeStringUtil.h"
#include "ui/widgets/utils/UIUtilsBuffs.h"
#include "ui/widgets/utils/UIUtilsItemGrids.h"
#include "ui/widgets/utils/UIUtilsTemplates.h"

namespace grix {
namespace {

/// How long after the season stopped ending the panel waits before it asks for the new season's duels.
constexpr double kSeasonRestartSeconds = 3;
/// How long the reason of a refused refresh of the duels stays on screen.
constexpr float kRefreshRefusalSeconds = 5;

constexpr float kDailyIconSize = 44;
constexpr float kFinalRewardSize = 40;
constexpr float kBarRewardScale = 0.42f;

/// The size that the menu setup's widgets are made at, where a freshly made one has not been laid out yet.
constexpr float kWidgetMadeSize = 120;

/// A shared widget, made at its own size, shown at the size of a slot that lays out none of its children.
void ScaleInto(Node& node, float size) {
    if (OptionalRef<engine::RectTransform> rect = node.GetComponent<engine::RectTransform>()) {
        // A node that has not been laid out can report a size of zero, which would make the
        // division useless, so the known made size is used. A widget made at 120 and shown at 40
        // is scaled to one third.
        const float made = rect->Size().x > 1 ? rect->Size().x : kWidgetMadeSize;
        node.SetLocalScale(size / made);
    }
}

/// A shared widget shown at `size` in the slot `index` of a row, which it keeps out of the row's layout so that its
/// own content is laid out at the size it was made for.
void PlaceInRow(Node& node, int index, float size) {
    // Without this the row would lay the widget out at the slot's size, and the scale below would
    // then shrink it a second time.
    node.GetOrAddComponent<engine::LayoutElement>().SetIgnoreLayout(true);
    ScaleInto(node, size);
    if (OptionalRef<engine::RectTransform> rect = node.GetComponent<engine::RectTransform>()) {
        // Anchored to the middle of the row's left edge with a centred pivot, so x is the centre
        // of the slot. At size 44 the slots 0, 1 and 2 stand at 22, 72 and 122, which leaves 6
        // between neighbours.
        rect->SetAnchors(Vector2(0, 0.5f), Vector2(0, 0.5f));
        rect->SetPivot(Vector2(0.5f, 0.5f));
        rect->SetAnchoredPosition(Vector2(size / 2 + static_cast<float>(index) * (size + 6), 0));
    }
}

std::string Localized(const std::string& term, const StringReplaceParameters& parameters) {
    return LocalizationUtil::GetString(term, parameters);
}

}  // namespace

// One duel on offer.

void PvpDuelElement::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, name, title, portrait, teamPower, positionText, avatarLocator, playButton, content,
                innerContent, unitCards, rankGainText, rankLossText, higherRatingGroup, layoutElement);
    GRIX_METHODS(archive, OnPlayButton, OnPortraitButton);
}

// The encounter must carry arena data with a match, since both are dereferenced unchecked;
// PvpDuelMenu builds its encounters that way. appearDelay is in seconds and staggers the elements
// of one list.
void PvpDuelElement::Init(std::shared_ptr<Encounter> newEncounter, const MenuSetup& menuSetup,
                          MenuSystems& newMenuSystems, UserProgression& newUserProgression,
                          const GameConfig& gameConfig, std::function<void(std::shared_ptr<Encounter>)> newOnPlay,
                          const PvpMenuSetup* newPvpMenuSetup, float appearDelay, bool topRating,
                          const std::string& assetBundleGroup) {
    encounter = std::move(newEncounter);
    pvpEncounter = encounter->pvp;
    onPlay = std::move(newOnPlay);
    menuSystems = &newMenuSystems;
    pvpMenuSetup = newPvpMenuSetup;
    userProgression = &newUserProgression;
    const PvpMatch& match = *pvpEncounter->match;

    // Names are the players' own text: shown as typed, never read as markup.
    name->SetTextAsTyped(match.opponentName);
    if (title) {
        title->SetText(match.opponentTitle);
        // The literal title "dummy" counts as no title and is hidden like an empty one.
        title->GetNode().SetActive(!match.opponentTitle.empty() && match.opponentTitle != "dummy");
    }
    teamPower->SetText(fmt::format("{}", match.opponentTeamPower));
    rankGainText->SetText(fmt::format("+{}", pvpEncounter->ratingGain));
    UpdateRatingLoss();
    positionText->SetText(pvpEncounter->GetOpponentPlaceText());
    UIUtils::SetAvatar(*avatarLocator, match.opponentAvatarEntry);
    if (unitCards) {
        unitCards->Init(menuSetup, newUserProgression, gameConfig, &newMenuSystems, true);
        PopulateUnitCards(assetBundleGroup);
    }
    higherRatingGroup->SetActive(topRating);
    // Must be read before the height is set to 0 below. Read afterwards, it would be 0 and the
    // element would have no height to grow to.
    defaultHeight = layoutElement->PreferredHeight();
    // The clock starts below zero by the delay. With a delay of 0.2 and a duration of 0.4, the
    // element stays collapsed until time reaches 0 and is complete at 0.4.
    time = -appearDelay;
    // Without a setup or a duration the element keeps its full height from the start, and OnFrame
    // skips the growth under the same condition.
    if (pvpMenuSetup != nullptr && pvpMenuSetup->duelAppearDuration > 0) {
        layoutElement->SetPreferredHeight(0);
        innerContent->SetActive(false);
    }
}

void PvpDuelElement::PopulateUnitCards(const std::string& assetBundleGroup) {
    // The opponent's own levels and ranks, as the pre-game screen shows them, never the player's shards of the type.
    unitCards->Populate(pvpEncounter->match->unitConfigs,
                        PreGameMenuPvpContent::OpponentCardConfig(
                            assetBundleGroup, pvpEncounter->opponentProgressionData.totalEquipmentLevel),
                        true);
}

// Called from Init and then at intervals from OnFrame, so the figure follows a rating-loss buff
// that starts or ends while the duel is on offer.
void PvpDuelElement::UpdateRatingLoss() {
    const bool reduced = userProgression != nullptr && userProgression->pvpProgression->HasReducedRatingLoss();
    rankLossText->SetText(fmt::format("{}", pvpEncounter->GetRatingLoss(reduced)));
}

void PvpDuelElement::OnFrame() {
    // A frame can come before Init has supplied the encounter.
    if (pvpEncounter == nullptr) {
        return;
    }
    const float delta = engine::Time::Delta();
    // Stands ahead of the return below, so the loss keeps being updated once the element has
    // finished growing.
    if (updateRatingLossTextScheduler.IsScheduled(delta)) {
        UpdateRatingLoss();
    }
    const float duration = pvpMenuSetup != nullptr ? pvpMenuSetup->duelAppearDuration : 0;
    if (duration <= 0 || time >= duration) {
        return;
    }
    time += delta;
    // The last step sets the stored height itself rather than the tween's value, so the end does
    // not depend on where the curve stops. The inner content, hidden since Init, appears only now,
    // when there is room for it.
    if (time >= duration) {
        layoutElement->SetPreferredHeight(defaultHeight);
        innerContent->SetActive(true);
    } else if (time >= 0) {
        // At time 0.1 of a duration of 0.4 the curve is read at 0.25, and its value is multiplied
        // by the full height.
        layoutElement->SetPreferredHeight(pvpMenuSetup->duelAppearTween.Evaluate(time / duration) * defaultHeight);
    }
}

void PvpDuelElement::OnPlayButton() {
    if (onPlay) {
        onPlay(encounter);
    }
}

void PvpDuelElement::OnPortraitButton() {
    // The profile is looked up by the opponent's id, so an opponent without one has nothing to
    // open.
    if (menuSystems == nullptr || pvpEncounter == nullptr || pvpEncounter->match == nullptr ||
        pvpEncounter->match->opponentId.empty()) {
        return;
    }
    const PvpMatch& match = *pvpEncounter->match;
    if (PlayerProfileMenu* profile = menuSystems->GetPlayerProfileMenu()) {
        profile->Show(match.opponentId, match.opponentAvatarEntry != nullptr ? match.opponentAvatarEntry->id : "",
                      "duel", false, {}, PlayerProfileMenu::Context::None, std::nullopt);
    }
}

void PvpDuelElement::SetShowContent(bool showContent) {
    // The node is touched only when the state really changes, so this can be called repeatedly
    // with the same value.
    if (content->IsActive() != showContent) {
        content->SetActive(showContent);
    }
}

// The panel.

void PvpDuelMenu::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, pvpMenuSetup, menuRoot, playerPositionText, playerRatingText, playerTitleText,
                leagueUpIndicator, leagueStayIndicator, leagueDownIndicator, playerAvatarLocator, playerName,
                enemiesRoot, scrollArea, pvpElementBlueprint, tierText, duelGroup, tierProgress,
                cheatIncreaseRatingButton, cheatDecreaseRatingButton, textContainer, finalTierRewardLocator,
                finalTierRewardGroup, finalTierClaimedGroup, spinner, noConnectionGroup, seasonIsEndingGroup,
                timeUntilNextSeasonClock, refreshDuelsButton, refrehsDuelsGroup, playerBuffGroup, playerBuffRoot,
                playerBuffTimer, statBuffIconBlueprint, boostedSeasonGroup, boostedCreaturesText, dailyRewardGroup,
                emptyStateInfo, boosterOverviewButton, enemyBackgroundFiller, dialyRewardsRoot, tierRewardListTooltip,
                nextRewardThing, discovervableUnitsRoot, buffIconsRoot, buffIconBlueprint, nextTierRewardGroup);
    GRIX_METHODS(archive, OnRefreshButton, OnRefreshDuelsButton, OnPlayerNameButton, OnPlayerProfileButton,
                 OnChestButton, OnIncreaseRatingButton, OnDecreaseRatingButton, OnBuffButtonPressed, OnTierListButton,
                 OnTierTooltipPressed, OnRewardAreaButton);
}

// Keeps pointers to the services passed by reference, so they have to outlive the panel. The panel
// stays inactive until SetVisible turns it on.
void PvpDuelMenu::Init(UserProgression& newUserProgression, MenuSystems& newMenuSystems, const MenuSetup& newMenuSetup,
                       const Universe& newUniverse, Settings* newSettings,
                       std::function<void(std::shared_ptr<Encounter>)> newOnPlay, const GameConfig& newGameConfig,
                       HeroGearManager* newHeroGearManager, const std::string& newAssetBundleGroup) {
    userProgression = &newUserProgression;
    userProgressionData = &newUserProgression.userProgressionData;
    menuSystems = &newMenuSystems;
    menuSetup = &newMenuSetup;
    universe = &newUniverse;
    settings = newSettings;
    onPlay = std::move(newOnPlay);
    gameConfig = &newGameConfig;
    heroGearManager = newHeroGearManager;
    assetBundleGroup = newAssetBundleGroup;
    state = &newMenuSystems.states.pvp;
    GetNode().SetActive(false);
    if (finalTierRewardLocator) {
        // Made once here and given its content later by SetupLeague, which can run many times
        // without making another container.
        finalTierRewardContainer = RenderUtil::InstantiateBlueprint<RewardContainer>(menuSetup->rewardContainer.Get(),
                                                                                     finalTierRewardLocator.Get());
        if (finalTierRewardContainer != nullptr) {
            finalTierRewardContainer->GetNode().SetActive(true);
            ScaleInto(finalTierRewardContainer->GetNode(), kFinalRewardSize);
            finalTierRewardContainer->Init(*menuSetup, 1);
        }
    }
    // Empty until SetupLeague knows the tiers; ShowCurrentTierProgress tests for level data
    // because of this state.
    progressionModel = MultiLevelProgressionModel();
    // Paired with the Unsubscribe in OnMenuRelease, which has to name the same object and method.
    userProgression->pvpProgression->onGetPvpData.Subscribe(this, &PvpDuelMenu::OnGetPvpEncounters);
}

// Ends what could still call into the panel: the subscription to the duels' answer and the running
// count of the position.
void PvpDuelMenu::OnMenuRelease() {
    userProgression->pvpProgression->onGetPvpData.Unsubscribe(this, &PvpDuelMenu::OnGetPvpEncounters);
    claimPositionChangeRoutine.Stop();
    claimPositionChangeRoutine = {};
}

void PvpDuelMenu::Show(std::function<void()> newOnShowLoot, std::function<void()> newOnShowLootDone) {
    // The hub is asked for with false and may be absent, in which case the leaderboard's buff
    // levels are left as they are.
    if (PvpMenu* hub = menuSystems->GetPvpMenu(false)) {
        hub->leaderboardMenu->BuildBuffRewardLevels(userProgressionData->pvp.GetCurrentPvpLeagueConfigData());
    }
    onShowLoot = std::move(newOnShowLoot);
    onShowLootDone = std::move(newOnShowLootDone);
    if (finalTierRewardGroup) {
        finalTierRewardGroup->SetActive(false);
    }
    // Clears the old duels and sends the request. What follows draws the panel from the data at
    // hand, and the answer draws the league and the player again.
    GetPvpEncounters();
    if (boostedSeasonGroup) {
        boostedSeasonGroup->SetActive(PvpProgressionData::IsSeasonBoosted());
    }
    if (boostedCreaturesText) {
        boostedCreaturesText->GetNode().SetActive(false);
    }
    RefreshPlayer();
    // On a first visit there may be no league data yet. The league is then set up when the answer
    // arrives in OnGetPvpEncounters.
    if (userProgressionData->pvp.HasLeagueData()) {
        SetupLeague();
    }
    ShowCurrentTierProgress();
    InitTierRewardListTooltip();
    if (refreshDuelsButton) {
        refreshDuelsButton->SetAutoUpdateOnline(true, &userProgression->gameEventService);
        refreshDuelsButton->SetProduct(gameConfig->standardProducts.getNewPvpEncounters, *userProgression, true);
    }
    UpdateDailyReward();
    SetupBuffs();
    // Done here so that the spinner, groups and buttons are right before the next frame.
    UpdateState(false);
    PvpLeagueStyle::UpdateStyleWithCurrentLeague(*userProgressionData, GetNode(), *menuSetup, true);
}

void PvpDuelMenu::Close() {
    RenderUtil::DestroyChildren(textContainer.Get());
    CloseClaimDailyRewardPopup();
}

// Showing the panel starts the reward sequence and hiding it stops the count, so a count does not
// go on out of sight.
void PvpDuelMenu::SetVisible(bool visible) {
    GetNode().SetActive(visible);
    if (visible) {
        StartClaimRewardSequence(false);
        SetSeasonIsEndingState(false);
    } else {
        claimPositionChangeRoutine.Stop();
        // UpdateState tests this handle to tell whether a count is running, so it is emptied as
        // well as stopped.
        claimPositionChangeRoutine = {};
        // A sequence cut short by the panel hiding holds back no popup.
        rewardSequenceIsRunning = false;
    }
}

bool PvpDuelMenu::IsCovered() const {
    // A panel without an owner modal counts as uncovered. Otherwise it is covered as soon as its
    // owner is no longer the top modal.
    return ownerModal != nullptr && !menuSystems->modalManager.IsModalOnTop(*ownerModal);
}

// The player's card and the league.

void PvpDuelMenu::RefreshPlayer() {
    const PvpProgressionData& pvp = userProgressionData->pvp;
    const BasicPlayerProfile& profile = userProgression->gameServices.playerProfileService->GetMyBasicPlayerProfile();
    // The display name is the player's own text, so it is set as typed and not read as markup.
    playerName->SetTextAsTyped(profile.socialUser.displayName);
    UIUtils::SetAvatar(*playerAvatarLocator, universe->GetAvatarEntry(profile.socialUser.avatarId, true));

    const std::optional<int64_t> position = pvp.GetVisiblePosition();
    // Positions count from zero and are shown from one: 0 reads "1". A player without a place gets
    // a dash.
    playerPositionText->SetText(position ? fmt::format("{}", *position + 1) : std::string("-"));
    playerRatingText->SetText(fmt::format("{}", pvp.rating));
    if (playerTitleText) {
        const std::string title = menuSetup->GetPvpTitleName(pvp.titleId);
        playerTitleText->SetText(title);
        playerTitleText->GetNode().SetActive(!title.empty());
    }
    StringReplaceParameters rank;
    rank.AddParameter("rank", pvp.GetVisibleTierNumber());
    tierText->SetText(Localized("term:pvp/pvp_player_rank", rank));
    RefreshLeagueUpIndicator();
}

void PvpDuelMenu::RefreshLeagueUpIndicator() {
    const PvpProgressionData& pvp = userProgressionData->pvp;
    const PvpLeagueDto* league = pvp.GetCurrentPvpLeagueConfigData();
    if (league == nullptr) {
        return;
    }
    const std::optional<int64_t> position = pvp.GetVisiblePosition();
    // Both limits are compared with the zero-based position. With a promotion limit of 10,
    // positions 0 to 9 show the up mark, which are places 1 to 10; with a demotion limit of 40,
    // position 40 still stays and 41 goes down.
    const bool up = position && *position < league->overPositionPromoted;
    const bool down = position && *position > league->underPositionDemoted;
    leagueUpIndicator->SetActive(up);
    leagueDownIndicator->SetActive(down);
    // Without a position none of the three marks is shown.
    leagueStayIndicator->SetActive(position && !up && !down);
}

// Can be called again at any time after Init: it runs on Show, on each successful answer and from
// the reward area's button, and derives its values from the current league data.
void PvpDuelMenu::SetupLeague() {
    const PvpProgressionData& pvp = userProgressionData->pvp;
    const PvpLeagueDto* league = pvp.GetCurrentPvpLeagueConfigData();
    // The reads of the last tier's reward further down rely on the list not being empty.
    if (league == nullptr || league->tiers.empty()) {
        return;
    }
    std::vector<std::shared_ptr<const Reward>> rewards;
    std::vector<int> deltas;
    // The two lists run in parallel, one entry for each tier, so a tier without a reward still
    // needs its null entry to keep the later ones in line.
    for (size_t tier = 0; tier < league->tiers.size(); ++tier) {
        rewards.push_back(pvp.GetPvpTierReward(static_cast<int>(tier), pvp.leagueIndex));
        deltas.push_back(league->tiers[tier].scoreDelta);
    }
    tierProgress->Init(rewards, deltas, menuSetup);
    if (tierProgress->rewardGroup) {
        // The bar's reward slot is smaller than the item widgets it shows.
        tierProgress->rewardGroup->SetLocalScale(kBarRewardScale);
    }
    // ShowCurrentTierProgress measures the score against this model, so it has to run after this
    // method for the bar to match the league.
    progressionModel = MultiLevelProgressionModel(deltas);

    // The separate display of the final reward goes away once the second last tier is done, while
    // the claimed mark waits until all tiers are.
    const bool secondLastCompleted = pvp.SecondLastTierCompleted();
    if (finalTierRewardGroup) {
        finalTierRewardGroup->SetActive(!secondLastCompleted);
    }
    if (finalTierClaimedGroup) {
        finalTierClaimedGroup->SetActive(pvp.AllTiersCompleted());
    }
    if (!secondLastCompleted && finalTierRewardContainer != nullptr && rewards.back() != nullptr) {
        finalTierRewardContainer->Init(rewards.back().get(), assetBundleGroup);
    }
    if (CrusadeNextReward* marker = nextRewardThing.Get()) {
        marker->GetNode().SetActive(!pvp.AllTiersCompleted());
    }
    HideNextTierRewardOnceAllTiersAreDone();
    UpdateNextRewardLocator();
    SetupDiscoverbaleCreatures();
}

void PvpDuelMenu::HideNextTierRewardOnceAllTiersAreDone() {
    // The bar shows the reward of the tier it stands in, which once every tier is done is the last one, claimed.
    if (nextTierRewardGroup && nextTierRewardGroup->IsActive() && userProgressionData->pvp.AllTiersCompleted()) {
        nextTierRewardGroup->SetActive(false);
    }
}

void PvpDuelMenu::SetupDiscoverbaleCreatures() {
    const SegmentedProgressBar* bar = tierProgress->segmentedProgressBar.Get();
    const PvpProgressionData& pvp = userProgressionData->pvp;
    const PvpLeagueDto* league = pvp.GetCurrentPvpLeagueConfigData();
    // The strip is placed along the bar's dividers, so without a bar there is nowhere to put it.
    if (!discovervableUnitsRoot || bar == nullptr || league == nullptr) {
        return;
    }
    // Over each tier still ahead, the first creature whose stone it lets the player find.
    std::vector<const ItemConfig*> gems;
    std::vector<int> tiers;
    // Starts at the visible tier number, so tiers that the player has already been shown to pass
    // get no creature.
    for (int tier = pvp.GetVisibleTierNumber(); tier < static_cast<int>(league->tiers.size()); ++tier) {
        const LootProgressionData::Items items =
            userProgressionData->loot.GetDiscoverableItemsOnTierInPvp(pvp.leagueIndex, tier);
        const auto stone = std::ranges::find_if(
            items, [](const ItemConfig* item) { return item != nullptr && item->itemType == ItemType::CreatureStone; });
        // The stone counts only if its gem unlocks something. A tier without such a stone adds
        // nothing to either list, which keeps stones and tiers the same length and in step.
        if (stone != items.end() && (*stone)->gem && (*stone)->gem->unlocks != nullptr) {
            gems.push_back(*stone);
            tiers.push_back(tier);
        }
    }
    ShowDiscoverableCreatures(gems, tiers);
}

void PvpDuelMenu::ShowDiscoverableCreatures(const std::vector<const ItemConfig*>& stones,
                                            const std::vector<int>& tiers) {
    const SegmentedProgressBar* bar = tierProgress->segmentedProgressBar.Get();
    if (!discovervableUnitsRoot || bar == nullptr || menuSetup == nullptr) {
        return;
    }
    // An empty list hides the strip but still goes through the setup below.
    discovervableUnitsRoot->SetActive(!stones.empty());
    UIUtils::SetupDiscoverableCreaturesOnProgressBar(*discovervableUnitsRoot, *bar->dividerRoot, stones, tiers,
                                                     *menuSetup, assetBundleGroup);
    // The icons are made at their own size and shown at the strip's height, clear of the bar's figures below.
    const float height = discovervableUnitsRoot->GetRect().Size().y;
    for (int index = 0; index < discovervableUnitsRoot->ChildCount(); ++index) {
        Node& icon = discovervableUnitsRoot->GetChild(index);
        const float iconHeight = icon.GetRect().Size().y;
        // Icons are only made smaller. In a strip 30 high an icon of 60 gets a scale of 0.5, while
        // one of 20 keeps its size; a strip that has no height yet changes nothing.
        if (iconHeight > height && height > 0) {
            icon.SetLocalScale(Vector3(height / iconHeight));
        }
    }
}

void PvpDuelMenu::UpdateNextRewardLocator() {
    CrusadeNextReward* marker = nextRewardThing.Get();
    const PvpProgressionData& pvp = userProgressionData->pvp;
    const PvpLeagueDto* league = pvp.GetCurrentPvpLeagueConfigData();
    const SegmentedProgressBar* bar = tierProgress->segmentedProgressBar.Get();
    if (marker == nullptr || league == nullptr || league->tiers.empty() || bar == nullptr) {
        return;
    }
    // Once all tiers are done the marker stands on the last one: with 5 tiers that is index 4.
    // Before that it stands on the tier given by the actual score rather than the visible one.
    const int target = pvp.AllTiersCompleted() ? static_cast<int>(league->tiers.size()) - 1 : pvp.GetActualTierIndex();
    CrusadeNextReward::Layout(bar->dividerRoot.Get(), target, marker->boundaries.Get(), *marker->movingArrow,
                              *marker->movingContent);
}

void PvpDuelMenu::ShowCurrentTierProgress() {
    // Does nothing until the league's data has arrived and SetupLeague has built the model from
    // it.
    if (!userProgressionData->pvp.HasLeagueData() || !progressionModel.HasLevelData()) {
        return;
    }
    tierProgress->ShowProgress(GetLevelProgression().progress, progressionModel, assetBundleGroup);
    UpdateNextRewardLocator();
}

// Splits the score into the part already shown to the player and the rest. With a score of 12 of
// which 10 is visible, the bar stands at 10 and the unclaimed progress is 2.
LevelProgression PvpDuelMenu::GetLevelProgression() const {
    const PvpProgressionData& pvp = userProgressionData->pvp;
    const int visible = pvp.GetVisibleScore();
    return LevelProgression{.progress = progressionModel.GetCurrentProgression(visible, true),
                            .unclaimedProgress = pvp.score - visible,
                            .hasUnclaimedLevelUpReward = pvp.HasUnclaimedTierUpReward()};
}

// The buffs and the day's reward.

const BuffConfig* PvpDuelMenu::GetCurrentPositionBuff() const {
    return userProgressionData->pvp.GetCurrentPositionBuff();
}

// Rebuilds the player's position buff from nothing, clearing the old icons first so that a
// repeated Show does not add them twice.
void PvpDuelMenu::SetupBuffs() {
    if (boosterOverviewButton) {
        const auto& products = gameConfig->standardProducts;
        boosterOverviewButton->Init({products.buffPvpRating, products.buffPvpMana}, {},
                                    {products.buffPvpRatingItem, products.buffPvpManaItem}, *userProgression,
                                    *gameConfig, *menuSystems, *menuSetup, assetBundleGroup);
    }
    if (playerBuffRoot) {
        RenderUtil::DestroyChildren(playerBuffRoot.Get());
    }
    const BuffConfig* buff = GetCurrentPositionBuff();
    // The buff shows only if it has an effect and the buff progression knows its id. Each test
    // guards the next one, as the buff and its effect may both be missing.
    const bool hasEffect = buff != nullptr && buff->buffEffect && buff->buffEffect->HasEffect() &&
                           userProgression->buffProgression->GetBuffProgression(buff->buffId) != nullptr;
    if (hasEffect && playerBuffRoot && statBuffIconBlueprint) {
        const SimpleBuffEffect effect(*buff->buffEffect);
        UIUtils::SetupBuffEffects(&effect, *playerBuffRoot, *menuSetup, *statBuffIconBlueprint);
    }
    if (playerBuffGroup) {
        playerBuffGroup->SetActive(hasEffect);
    }
    UpdateBuffIcons();
}

// Called at the interval of UpdateState. The icons are made again only when the set of buffs
// changes, while the time left is written on each call.
void PvpDuelMenu::UpdateBuffIcons() {
    if (!buffIconsRoot || !buffIconBlueprint) {
        return;
    }
    const DateTime now = TimeManager::ServerTimeUtc();
    const BuffConfig* position = GetCurrentPositionBuff();
    std::vector<const BuffConfig*> buffs;
    for (const BuffConfig* buff :
         userProgressionData->buffs.GetAvailableBuffs(gameConfig->standardLocations.pvp, GameMode::Pvp, now)) {
        // The position buff has its own group and is left out here. The search in the list drops a
        // buff that is offered more than once.
        if (buff != nullptr && buff != position && std::ranges::find(buffs, buff) == buffs.end()) {
            buffs.push_back(buff);
        }
    }
    // Compares the buffs and their order, so the same buffs in a new order also rebuild the icons.
    if (buffs != shownBuffs) {
        RenderUtil::DestroyChildren(buffIconsRoot.Get());
        buffIcons.clear();
        for (const BuffConfig* buff : buffs) {
            auto* icon = RenderUtil::InstantiateBlueprint<StatBuffIcon>(buffIconBlueprint.Get(), buffIconsRoot.Get());
            if (icon == nullptr) {
                continue;
            }
            icon->GetNode().SetActive(true);
            const Item* visuals = MenuSetup::GetItemVisuals(buff->visualId);
            if (icon->icon && visuals != nullptr) {
                icon->icon->SetSprite(visuals->icon.Get());
            }
            buffIcons.emplace_back(buff, icon);
        }
        shownBuffs = buffs;
    }
    buffIconsRoot->SetActive(!buffIcons.empty());
    for (const auto& [buff, icon] : buffIcons) {
        // A buff of the player's own runs out; the guild's and an event's last as long as what gives them.
        const BuffProgressionData* entry = userProgressionData->buffs.GetBuff(buff->buffId);
        std::string left;
        if (entry != nullptr && entry->availableTime) {
            // Clamped at zero, since a buff can pass its end before it leaves the list and the
            // difference would then be negative.
            left = TimeStringUtil::GetPrimaryTimeLeft(std::max(entry->availableTime->end - now, TimeSpan()));
        }
        // Buffs without an end time get an empty text, which also clears what the icon showed
        // before.
        icon->SetAmount(left);
    }
}

// Null when the hub or its frame does not exist. Callers then show or hide the tooltip without
// treating it as a layer.
AModal* PvpDuelMenu::HubModal() const {
    PvpMenu* hub = menuSystems->GetPvpMenu(false);
    GameModeMenu* frame = hub != nullptr ? hub->GetGameModeMenu() : nullptr;
    return frame != nullptr ? frame->GetModalComponent() : nullptr;
}

// Leaves the list closed but filled, so that OnTierTooltipPressed only has to show it. A missing
// league leaves it hidden and its old content unchanged.
void PvpDuelMenu::InitTierRewardListTooltip() {
    if (!tierRewardListTooltip) {
        return;
    }
    tierRewardListTooltip->GetNode().SetActive(false);
    const PvpLeagueDto* league = userProgressionData->pvp.GetCurrentPvpLeagueConfigData();
    if (league == nullptr) {
        return;
    }
    std::vector<int> deltas;
    std::vector<std::shared_ptr<const Reward>> rewards;
    for (const PvpTierConfigDto& tier : league->tiers) {
        deltas.push_back(tier.scoreDelta);
        // A tier without a reward adds a null, so that the entries of both lists still describe
        // the same tier.
        rewards.push_back(tier.reward ? GameConfigParser::GetReward(*gameConfig, *tier.reward, "pvp_tier_reward")
                                      : nullptr);
    }
    // Takes the actual score, whereas the progress bar stands at the visible one.
    const int score = userProgressionData->pvp.GetActualScore();
    tierRewardListTooltip->Init("term:ui/hero_arena_victory_reward_popup_header", deltas, rewards, score, *menuSetup,
                                *menuSystems, false, assetBundleGroup);
    tierRewardListTooltip->ShowHeroChallengePoints(score);
}

void PvpDuelMenu::OnTierTooltipPressed() {
    // Not opened while the reward sequence runs.
    if (!tierRewardListTooltip || rewardSequenceIsRunning) {
        return;
    }
    tierRewardListTooltip->Show();
    // A layer of the hub, so that it stands above the opponents' creatures.
    if (AModal* hub = HubModal()) {
        menuSystems->modalManager.Add(*hub, tierRewardListTooltip->GetNode(), "PvpDuelMenu_TierRewards", 300, false,
                                      ModalGroup::GameModes);
    }
    PvpLeagueStyle::UpdateStyleWithCurrentLeague(*userProgressionData, tierRewardListTooltip->GetNode(), *menuSetup,
                                                 true);
}

// Returns true only if the list was open and has now been closed, so a caller can tell whether
// there was something to close.
bool PvpDuelMenu::HideTierRewardListTooltip() {
    if (!tierRewardListTooltip || !tierRewardListTooltip->IsOpen()) {
        return false;
    }
    tierRewardListTooltip->Close();
    // Undoes the Add in OnTierTooltipPressed, and has to name the same hub modal and node as that
    // call does.
    if (AModal* hub = HubModal()) {
        menuSystems->modalManager.Hide(*hub, tierRewardListTooltip->GetNode());
    }
    return true;
}

void PvpDuelMenu::OnTierListButton() {
    if (PvpMenu* hub = menuSystems->GetPvpMenu(false)) {
        hub->ShowTierList();
    }
}

void PvpDuelMenu::OnBuffButtonPressed() {
    // The popup may be missing, and the style below is applied to its node, so it is tested first.
    BuffListPopup* popup = menuSystems->GetPvpBuffsPopup();
    if (popup == nullptr) {
        return;
    }
    const auto& products = gameConfig->standardProducts;
    popup->Show({products.buffPvpRating, products.buffPvpMana}, {products.buffPvpRatingItem, products.buffPvpManaItem},
                "pvp_booster_popup");
    PvpLeagueStyle::UpdateStyleWithCurrentLeague(*userProgressionData, popup->GetNode(), *menuSetup, true);
}

// Gives the items of the current period's reward with their minimum amounts, and reports through
// changed whether the reward differs from the one kept at the last call. Since the call also keeps
// the new reward, another call placed before the one in UpdateDailyReward would use up the change
// and leave the old icons standing.
std::vector<std::pair<const ItemConfig*, int>> PvpDuelMenu::GetCurrentPeriodReward(bool& changed) {
    changed = false;
    std::vector<std::pair<const ItemConfig*, int>> items;
    const PeriodResultProgressionData* result =
        userProgressionData->pvp.period.GetCurrentPeriodResult(TimeManager::ServerTimeUtc());
    if (result == nullptr) {
        return items;
    }
    // Compares the pointers, not the contents: an equal reward held in a new object counts as
    // changed.
    changed = result->reward != currentPeriodReward;
    if (result->reward == nullptr || !result->reward->loot) {
        return items;
    }
    currentPeriodReward = result->reward;
    result->reward->loot->IterateOverItemsIncludingVariants(
        [&](const LootItem& item, int /*variant*/) { items.emplace_back(item.item, item.GetMin()); });
    return items;
}

std::optional<DateTime> PvpDuelMenu::GetCurrentPeriodEndTime() const {
    const PeriodResultProgressionData* result =
        userProgressionData->pvp.period.GetCurrentPeriodResult(TimeManager::ServerTimeUtc());
    return result != nullptr ? std::optional(result->endTime) : std::nullopt;
}

std::shared_ptr<const Reward> PvpDuelMenu::GetClaimablePeriodReward() const {
    const PeriodResultProgressionData* result =
        userProgressionData->pvp.period.GetNextClaimablePeriodResult(TimeManager::ServerTimeUtc());
    return result != nullptr ? result->reward : nullptr;
}

// Follows the current period by server time. The group's visibility and the end time are written
// on each call, while the icons are made again only when GetCurrentPeriodReward reports a change.
void PvpDuelMenu::UpdateDailyReward() {
    const PeriodResultProgressionData* result =
        userProgressionData->pvp.period.GetCurrentPeriodResult(TimeManager::ServerTimeUtc());
    if (dailyRewardGroup) {
        dailyRewardGroup->SetActive(result != nullptr);
    }
    if (result == nullptr) {
        return;
    }
    dailyRewardTime = result->endTime;
    bool changed = false;
    const std::vector<std::pair<const ItemConfig*, int>> items = GetCurrentPeriodReward(changed);
    if (!changed || !dialyRewardsRoot) {
        return;
    }
    RenderUtil::DestroyChildren(dialyRewardsRoot.Get());
    int placed = 0;
    for (const auto& [item, amount] : items) {
        if (item == nullptr) {
            continue;
        }
        if (ItemIcon* icon =
                RenderUtil::InstantiateBlueprint<ItemIcon>(menuSetup->icon.Get(), dialyRewardsRoot.Get())) {
            icon->GetNode().SetActive(true);
            // placed counts the icons really made, so a null item leaves no gap in the row.
            PlaceInRow(icon->GetNode(), placed++, kDailyIconSize);
            icon->Init(item->ToItemVisuals(), *menuSetup, assetBundleGroup, amount);
        }
    }
}

// Each frame.

void PvpDuelMenu::OnFrame() {
    // Not before the arena has initialised it.
    if (userProgression != nullptr) {
        UpdateState(false);
    }
}

// Brings the panel in line with the current state and is run on each frame as well as from Show.
// The cheap switches are set every time; the buff texts, the day's reward and the daily claim wait
// for the scheduler or for forceSet.
void PvpDuelMenu::UpdateState(bool forceSet) {
    const bool covered = IsCovered();
    menuRoot->SetActive(!covered);
    // Reacts to the change and not to the state. wasCovered holds the value of the previous call,
    // so a popup completes the running counts once rather than on each frame that it stays open.
    if (covered && !wasCovered) {
        CompleteCountUpSequences();
    } else if (!covered && wasCovered && !claimRewardRoutine && !claimPositionChangeRoutine &&
               userProgressionData->pvp.GetVisiblePosition() != userProgressionData->pvp.GetCurrentPosition()) {
        // A popup cut the count short before it reached the place: the card counts it once it shows again, rather
        // than keep the place held before the duel.
        StartClaimRewardSequence(true);
    }
    wasCovered = covered;

    const bool waiting = userProgression->pvpProgression->IsWaitingForPvpData();
    // While the duels are being fetched, the spinner takes the place of the list and of the
    // refresh group.
    spinner->SetActive(waiting);
    enemiesRoot->SetActive(!waiting);
    if (refrehsDuelsGroup) {
        refrehsDuelsGroup->SetActive(!waiting);
    }
    if (refreshDuelsButton) {
        // The button stays locked while its purchase is pending, so a second press cannot start
        // another one.
        const bool buying =
            userProgressionData->store.IsPurchasePending(gameConfig->standardProducts.getNewPvpEncounters);
        refreshDuelsButton->EnableSpinner(buying);
        refreshDuelsButton->SetInteractable(!buying);
    }
    const bool cheats = settings != nullptr && settings->IsCheatMode();
    for (const OptionalRef<Node>& button : {cheatIncreaseRatingButton, cheatDecreaseRatingButton}) {
        if (button) {
            button->SetActive(cheats);
        }
    }
    noConnectionGroup->SetActive(!userProgression->gameEventService.IsOnline());

    // The scheduler is asked first so that it gets this frame's time even when forceSet is true.
    // With the operands swapped, a forced update would skip it.
    if (dailyRewardsUpdateScheduler.IsScheduled(engine::Time::Delta()) || forceSet) {
        const BuffConfig* positionBuff = GetCurrentPositionBuff();
        const BuffConfig* buff =
            positionBuff != nullptr && positionBuff->buffEffect && positionBuff->buffEffect->HasEffect() ? positionBuff
                                                                                                         : nullptr;
        if (playerBuffGroup) {
            playerBuffGroup->SetActive(buff != nullptr);
        }
        if (buff != nullptr && playerBuffTimer) {
            const BuffProgressionData* progression = userProgressionData->buffs.GetBuff(buff->buffId);
            if (progression != nullptr && progression->availableTime) {
                const TimeSpan left = progression->availableTime->end - TimeManager::ServerTimeUtc();
                // An expired buff shows zero instead of a negative time until the data drops it.
                playerBuffTimer->SetText(TimeStringUtil::GetPrimaryTimeLeft(std::max(left, TimeSpan())));
            }
        }
        UpdateBuffIcons();
        UpdateDailyReward();
        // The daily claim opens by itself, so it waits until no other popup is open and nothing
        // covers the panel. If it has to wait, the next turn of the scheduler tries again.
        if (!IsShowingPopups() && !covered && userProgression->pvpPeriodProgression->CanClaim()) {
            ShowClaimDailyRewardPopup();
        }
    }
    HideNextTierRewardOnceAllTiersAreDone();
    if (enemyBackgroundFiller && boosterOverviewButton) {
        enemyBackgroundFiller->SetActive(boosterOverviewButton->IsNonZero());
    }
    if (emptyStateInfo) {
        // Tested in the hierarchy, so a group whose parent is hidden counts as not shown and the
        // information for the empty state can appear.
        const bool buffShown = playerBuffGroup && playerBuffGroup->IsActiveInHierarchy();
        const bool rewardShown = dailyRewardGroup && dailyRewardGroup->IsActiveInHierarchy();
        emptyStateInfo->SetActive(!buffShown && !rewardShown);
    }
}

bool PvpDuelMenu::IsShowingPopups() const {
    // A running reward sequence counts as a popup even in the moments when none of its windows is
    // open.
    if (rewardSequenceIsRunning) {
        return true;
    }
    // These menus are asked for with false and may come back null. One that is missing simply
    // counts as closed.
    const ClaimRewardPopup* claim = menuSystems->GetClaimDailyRewardPopup(false);
    if (claim != nullptr && claim->IsOpen()) {
        return true;
    }
    const PvpStatusUpdatedPopup* status = menuSystems->GetPvpStatusUpdatedPopup(false);
    if (status != nullptr && status->IsOpen()) {
        return true;
    }
    // The season's reset is a layer of the hub rather than a popup of the stack: the day's claim waits for it too.
    const PvpSeasonResetPopup* seasonReset = menuSystems->GetPvpSeasonResetPopup(false);
    if (seasonReset != nullptr && seasonReset->IsOpen()) {
        return true;
    }
    const LootOpeningMenu* loot = menuSystems->GetLootOpeningMenu(false);
    const TierUpPopup* tierUp = menuSystems->GetPvpTierUpPopup(false);
    const EditProfilePopup* editProfile = menuSystems->GetEditProfilePopup(false);
    const GameModeStorePopup* coinStore = MenuOf(menuSystems->gameModeStorePopup, false);
    return (loot != nullptr && loot->IsOpen()) || (tierUp != nullptr && tierUp->IsOpen()) ||
           (editProfile != nullptr && editProfile->IsOpen()) || (coinStore != nullptr && coinStore->IsOpen());
}

void PvpDuelMenu::SetSeasonIsEndingState(bool seasonIsEnding) {
    // Switches both groups if either is out of step, so that the duels and the notice of the
    // season's end are not left on together.
    if (duelGroup->IsActive() == seasonIsEnding || seasonIsEndingGroup->IsActive() != seasonIsEnding) {
        duelGroup->SetActive(!seasonIsEnding);
        seasonIsEndingGroup->SetActive(seasonIsEnding);
    }
    if (seasonIsEnding) {
        // Noted again on each call while the season is ending, so the wait below runs from the
        // last such call and not from the first.
        seasonWasEnding = true;
        seasonWasEndingAt = TimeManager::CurrentClientTimeUtc();
        const PvpSeasonState& season = userProgressionData->pvp.GetSeasonState();
        if (!season.nextSeasonStartOn || !timeUntilNextSeasonClock) {
            return;
        }
        const DateTime now = TimeManager::ServerTimeUtc();
        const int nextSeason = season.season + 1;
        const DateTime nextStart = GetNextSeasonStartTime();
        // The start time has passed but the data still describes the old season. The text then
        // says that the next season starts soon, as there is no time left to count down.
        if (NextSeasonHasStarted()) {
            StringReplaceParameters parameters;
            parameters.AddParameter("next_season", nextSeason);
            timeUntilNextSeasonClock->timeLeftText->SetText(
                Localized("term:pvp/pvp_next_season_starts_soon", parameters));
            return;
        }
        timeUntilNextSeasonClock->UpdateTime(
            nextStart - now,
            [nextSeason](const std::string& major, const std::string& minor) {
                StringReplaceParameters parameters;
                parameters.AddParameter("next_season", nextSeason);
                parameters.AddParameter("major_time_value", major);
                // Some times left come with one value and no minor part, and these use a term that
                // has no place for a second value.
                if (minor.empty()) {
                    return Localized("term:pvp/pvp_next_season_starts_in_one_value", parameters);
                }
                parameters.AddParameter("minor_time_value", minor);
                return Localized("term:pvp/pvp_next_season_starts_in_two_values", parameters);
            },
            true);
        return;
    }
    // Needs a further call with false once more than kSeasonRestartSeconds have passed. Both times
    // come from the client's clock, so its offset from the server does not matter. Clearing the
    // flag makes the request go out once for each season's end.
    if (seasonWasEnding &&
        (TimeManager::CurrentClientTimeUtc() - seasonWasEndingAt).TotalSeconds() > kSeasonRestartSeconds) {
        seasonWasEnding = false;
        TriggerSeasonHasEnded();
    }
}

// A season whose own start still lies ahead is the one being waited for. Otherwise the start of
// the following season counts, or a default DateTime if none is set.
DateTime PvpDuelMenu::GetNextSeasonStartTime() const {
    const PvpSeasonState& season = userProgressionData->pvp.GetSeasonState();
    const DateTime now = TimeManager::ServerTimeUtc();
    if (season.seasonStartedOn && *season.seasonStartedOn > now) {
        return *season.seasonStartedOn;
    }
    return season.nextSeasonStartOn.value_or(DateTime());
}

bool PvpDuelMenu::NextSeasonHasStarted() const {
    // A missing start time counts as not started.
    const std::optional<DateTime>& next = userProgressionData->pvp.GetSeasonState().nextSeasonStartOn;
    return next && *next < TimeManager::ServerTimeUtc();
}

void PvpDuelMenu::TriggerSeasonHasEnded() {
    // Redraws the card and the bar from the data at hand, while the new duels arrive later through
    // OnGetPvpEncounters.
    RefreshPlayer();
    ShowCurrentTierProgress();
    GetPvpEncounters();
}

// The duels on offer.

void PvpDuelMenu::ClearEncounters() {
    // The list holds plain pointers to elements whose nodes are destroyed here, so it has to be
    // emptied in the same call; DebugNavigate_TryPreGame would otherwise press a button that is
    // gone.
    for (PvpDuelElement* element : pvpElements) {
        // The cards go back to their pool before the card's node goes.
        if (element->unitCards) {
            element->unitCards->ReleaseUnitViews();
        }
        element->GetNode().Destroy();
    }
    pvpElements.clear();
}

void PvpDuelMenu::GetPvpEncounters() {
    // The old duels go before the request is sent, so none of them can be played while the new
    // ones are on their way.
    ClearEncounters();
    userProgression->pvpProgression->RequestPvpData(false, true);
}

// Turns the answer into encounters in the order of the opponents' places. The data pointer may be
// null, which is handled like a failed request.
void PvpDuelMenu::OnGetPvpEncounters(bool success, const std::vector<PvpEncounterProgressionData>* pvpEncounterData,
                                     const std::string* encounterSetId) {
    // Comes before the check of visibility, so the button's product is set again even if the panel
    // was hidden when the answer arrived.
    if (refreshDuelsButton) {
        refreshDuelsButton->SetProduct(gameConfig->standardProducts.getNewPvpEncounters, *userProgression, true);
    }
    if (!GetNode().IsActiveInHierarchy()) {
        return;
    }
    if (!success || pvpEncounterData == nullptr) {
        UpdateEncounters({});
        didGetList = false;
        scrollArea->SetActive(false);
        return;
    }
    // The league is set up before the bar is drawn, because ShowCurrentTierProgress reads the
    // model that SetupLeague builds.
    SetupLeague();
    RefreshPlayer();
    ShowCurrentTierProgress();

    const PvpProgressionData& pvp = userProgressionData->pvp;
    const PvpLeagueDto* league = pvp.GetCurrentPvpLeagueConfigData();
    // The index is checked at both ends before it is used. Without a tier, both of its rules below
    // are off.
    const PvpTierConfigDto* tier = league != nullptr && pvp.GetActualTierIndex() >= 0 &&
                                           pvp.GetActualTierIndex() < static_cast<int>(league->tiers.size())
                                       ? &league->tiers[static_cast<size_t>(pvp.GetActualTierIndex())]
                                       : nullptr;
    const bool coinFlip = tier != nullptr && tier->coinFlip;
    const bool twoMoves = tier != nullptr && tier->startWith2Moves;
    const LocationConfig* location = gameConfig->standardLocations.pvp;
    if (location == nullptr) {
        GrixLogger::LogError("The content has no arena location");
        return;
    }

    constexpr size_t kShownDuels = 2;
    std::vector<std::shared_ptr<Encounter>> built;
    // At most two duels are shown, however many the answer holds.
    for (size_t index = 0; index < pvpEncounterData->size() && index < kShownDuels; ++index) {
        const PvpEncounterProgressionData& offered = (*pvpEncounterData)[index];
        auto pvpEncounter = std::make_shared<PvpEncounter>(
            *userProgressionData, *universe, *gameConfig, menuSetup, offered.opponent, offered.ratingGain,
            offered.ratingLoss, offered.reducedRatingLoss, PvpEncounterProgressionData::GetScoreGain(),
            encounterSetId != nullptr ? *encounterSetId : std::string(), coinFlip, twoMoves,
            pvp.GetActualSeasonNumber(), pvp.leagueIndex, pvp.GetCurrentPosition());
        constexpr size_t kUnitsOfADuel = 4;
        // A duel whose opponent does not have exactly four units is logged and left out. If that
        // happens to all of them, the list is empty and UpdateEncounters hides the scroll area.
        if (pvpEncounter->match->unitConfigs.size() != kUnitsOfADuel) {
            GrixLogger::LogWarning("Units from encounter did not match opponent units for user: {} {}",
                                   offered.opponent.displayName, offered.opponent.userId);
            continue;
        }
        // Takes the index within the answer, before the sort below. If the offered opponents stand
        // at places 30 and 12, the second is listed first but still carries index 1.
        auto encounter = std::make_shared<Encounter>(location, LocationConfigExtension::GetLevelAsset(*location, 0),
                                                     static_cast<int>(index));
        encounter->pvp = pvpEncounter;
        // The index tells the back end which duel of the set is fought; every duel pays the arena's one reward, as the
        // back end grants it, so that the device's experience of a win matches.
        encounter->reward = location->GetReward(0, false);
        // This and the opponent's equipment come from the match, while the player's equipment is
        // that of the hero at the time the answer arrives.
        encounter->enemyLevel = pvpEncounter->match->opponentLevel;
        encounter->energyItem = universe->standardItems != nullptr ? universe->standardItems->pvpEnergyItem : nullptr;
        encounter->playPassProduct = gameConfig->standardProducts.heroArenaPlayPass;
        encounter->startEncounterProduct = gameConfig->standardProducts.heroArenaStartEncounterProduct;
        encounter->playerEquipment = userProgressionData->hero.equipmentMap;
        encounter->opponentEquipment = pvpEncounter->opponentProgressionData.equipment;
        encounter->SetOpponentSpellsLimitedByPlayerProgression(pvpEncounter->match->spellConfigs, *userProgressionData);
        built.push_back(std::move(encounter));
    }
    // Sorted by place, smallest first. Being stable, it leaves opponents with equal places in the
    // order of the answer.
    std::ranges::stable_sort(
        built, {}, [](const std::shared_ptr<Encounter>& encounter) { return encounter->pvp->opponentPosition; });
    UpdateEncounters(std::move(built));
}

// Replaces the whole list. An empty one clears the panel and hides the scroll area.
void PvpDuelMenu::UpdateEncounters(std::vector<std::shared_ptr<Encounter>> encounters) {
    ClearEncounters();
    didGetList = !encounters.empty();
    scrollArea->SetActive(didGetList);
    // The mark for the higher rating goes to the first duel unless two neighbours give the same
    // gain: 20 and 15 mark the first, 20 and 20 mark neither.
    bool topRating = true;
    for (size_t index = 0; index < encounters.size(); ++index) {
        if (index + 1 < encounters.size() &&
            encounters[index]->pvp->ratingGain == encounters[index + 1]->pvp->ratingGain) {
            topRating = false;
        }
    }
    // Each element starts later than the one before it. With 0.3 seconds between them, the first
    // starts at once and the second after 0.3.
    const float between = pvpMenuSetup ? pvpMenuSetup->timeBetweenDuelTransitions : 0;
    for (size_t index = 0; index < encounters.size(); ++index) {
        PvpDuelElement* element =
            RenderUtil::InstantiateBlueprint<PvpDuelElement>(pvpElementBlueprint.Get(), enemiesRoot.Get());
        if (element == nullptr) {
            continue;
        }
        element->GetNode().SetActive(true);
        const bool marked = index == 0 && topRating;
        element->Init(encounters[index], *menuSetup, *menuSystems, *userProgression, *gameConfig,
                      Bind(this, [this](std::shared_ptr<Encounter> encounter) { OnPlay(std::move(encounter)); }),
                      pvpMenuSetup.Get(), between * static_cast<float>(index), marked, assetBundleGroup);
        pvpElements.push_back(element);
    }
    // Applied after the elements are made, so that the new nodes under the panel are there to be
    // styled.
    PvpLeagueStyle::UpdateStyleWithCurrentLeague(*userProgressionData, GetNode(), *menuSetup, true);
}

// Playing.

void PvpDuelMenu::OnPlay(std::shared_ptr<Encounter> encounter) {
    PvpProgressionData& pvp = userProgressionData->pvp;
    // Unclaimed rewards come before the duel: first the tier's, then the day's. Either one ends
    // the running counts, opens its popup and returns, so the player has to press the duel again
    // afterwards.
    if (pvp.HasUnclaimedTierUpReward()) {
        CompleteCountUpSequences();
        ShowTierUpPopup();
        return;
    }
    if (userProgression->pvpPeriodProgression->CanClaim()) {
        CompleteCountUpSequences();
        ShowClaimDailyRewardPopup();
        return;
    }
    // Done before the duel is handed on, while the panel's data is still that from before the
    // duel.
    SaveCurrentPositionBuffAndReward();
    if (onPlay) {
        onPlay(std::move(encounter));
    }
}

void PvpDuelMenu::OnPlayerNameButton() {
    ShowEditProfilePopup(false);
}

void PvpDuelMenu::ShowEditProfilePopup(bool forced) {
    PlayerProfileService* profiles = userProgression->gameServices.playerProfileService.get();
    EditProfilePopup* popup = menuSystems->GetEditProfilePopup();
    if (profiles == nullptr || popup == nullptr) {
        return;
    }
    using Source = EditProfilePopup::EditProfileSource;
    // A forced edit keeps its own source even if the name was never changed. Otherwise the number
    // of changes made decides between the first time and later ones.
    const Source source = forced                                       ? Source::ForcedPvp
                          : profiles->GetNumHeroNameChangesDone() == 0 ? Source::NonForcedFirstTime
                                                                       : Source::NonForced;
    const SocialUser& me = profiles->GetMySocialUser();
    popup->Show(me.displayName, me.avatarId, source,
                Bind(this,
                     [this, profiles](const std::string& name, const std::string& avatarId) {
                         // Writes the new name and avatar into the cached profile, which
                         // RefreshPlayer reads for the card.
                         SocialUser& cached = profiles->GetMySocialUser();
                         cached.displayName = name;
                         cached.avatarId = avatarId;
                         RefreshPlayer();
                     }),
                {});
}

void PvpDuelMenu::OnPlayerProfileButton() {
    PlayerProfileMenu* profile = menuSystems->GetPlayerProfileMenu();
    if (profile == nullptr || !userProgression->gameServices.playerProfileService) {
        return;
    }
    // The profile menu can change what the card shows, so the callback draws the card again.
    profile->Show(userProgression->gameServices.playerProfileService->GetMyBasicPlayerProfile(), "duel_menu",
                  Bind(this, [this] { RefreshPlayer(); }));
}

// Previews the reward of the league's last tier, whichever tier the player has reached.
void PvpDuelMenu::OnChestButton() {
    const PvpProgressionData& pvp = userProgressionData->pvp;
    const PvpLeagueDto* league = pvp.GetCurrentPvpLeagueConfigData();
    if (league == nullptr || league->tiers.empty()) {
        return;
    }
    const int last = static_cast<int>(league->tiers.size()) - 1;
    std::shared_ptr<const Reward> reward =
        GameConfigParser::GetReward(*gameConfig, league->tiers.back().reward, fmt::format("league.tiers {}", last));
    if (reward == nullptr) {
        return;
    }
    if (PurchasePopup* popup = menuSystems->GetPurchasePopup()) {
        popup->Show(reward, PurchaseContext::Store, {}, true, {}, false, "", false);
    }
}

void PvpDuelMenu::OnRefreshDuelsButton() {
    // Buys the refresh with one unit of the product. The callback gets an error if the purchase
    // fails and requests the duels in both cases.
    StoreUtil::PurchaseWithCantAffordFlow(
        gameConfig->standardProducts.getNewPvpEncounters, false, 1, PurchaseContext::Pvp, *userProgression,
        *menuSystems, *gameConfig,
        Bind(this,
             [this](const std::shared_ptr<RewardResult>&, const MaybeError& error) {
                 // A refused refresh has cost nothing: the player is told why, and the duels on offer come back.
                 if (error) {
                     // Having no new opponents gets its own message, and any other error shares
                     // the general one.
                     const char* term = error->ErrorCode() == kNoNewPvpOpponents ? "term:pvp/refresh_no_new_opponents"
                                                                                 : "term:pvp/refresh_failed";
                     if (NotificationView* view = menuSystems->NotificationView()) {
                         view->ShowNotification(LocalizationUtil::GetString(term), kRefreshRefusalSeconds);
                     }
                 }
                 GetPvpEncounters();
             }),
        {}, {}, "");
}

// Starts from the actual rating and score, not the visible ones, which can lag behind while a
// count is pending. The sequence started at the end then brings the display up to the new values.
void PvpDuelMenu::OnRatingCheat(int ratingChange, int scoreChange) {
    PvpProgression& pvp = *userProgression->pvpProgression;
    pvp.Cheat_SetRating(userProgressionData->pvp.GetActualRating() + ratingChange);
    pvp.Cheat_SetScore(userProgressionData->pvp.GetActualScore() + scoreChange);
    RefreshPlayer();
    StartClaimRewardSequence(true);
}

void PvpDuelMenu::OnIncreaseRatingButton() {
    OnRatingCheat(15, 1);
}

void PvpDuelMenu::OnDecreaseRatingButton() {
    OnRatingCheat(-15, -1);
}

void PvpDuelMenu::OnRewardAreaButton() {
    // Works only while the control key is held. It then sets up the league and draws the bar from
    // the current data.
    if (!KeyboardInputUtil::ControlActive()) {
        return;
    }
    if (userProgressionData->pvp.HasLeagueData()) {
        SetupLeague();
    }
    ShowCurrentTierProgress();
}

// Nodes that are not duel elements are ignored.
void PvpDuelMenu::SetElementVisible(Node& node, bool visible) {
    if (PvpDuelElement* element = node.GetComponent<PvpDuelElement>()) {
        element->SetShowContent(visible);
    }
}

// Returns true once it has pressed the first duel's button. While a reward sequence runs or no
// duels have arrived it returns false, and an open daily claim gets its button pressed first, so a
// caller can repeat the call until it succeeds.
bool PvpDuelMenu::DebugNavigate_TryPreGame() {
    if (rewardSequenceIsRunning) {
        return false;
    }
    ClaimRewardPopup* claim = menuSystems->GetClaimDailyRewardPopup(false);
    if (claim != nullptr && claim->IsOpen()) {
        claim->OnButtonPressed();
        return false;
    }
    if (pvpElements.empty()) {
        return false;
    }
    // Takes the same path as a player's press, so OnPlay can still put an unclaimed reward first.
    pvpElements.front()->OnPlayButton();
    return true;
}

}  // namespace grix
