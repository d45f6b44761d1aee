/*
 * Runs the arena leaderboard panel: it requests the board, waits behind a blocker and rebuilds the
 * column of league cards when an answer arrives. `hasData` drives the cycle: while it is false,
 * every frame asks again, and an answer sets it. The buff and reward levels are built before the
 * request because drawing reads them. In the current league's card, player rows are added first,
 * then dividers, then buff rows, each step relying on child indices that the one before has kept
 * up to date. A change of league throws the fetched page away and starts the cycle again.
 */
#include "features/pvp/screens/PvpLeaderboardMenu.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>

#include "base/Archive.h"
#include "base/Bind.h"
#include "content/GameConfig.h"
#include "content/loot/Loot.h"
#include "content/loot/Reward.h"
#include "content/tuning/BuffConfig.h"
#include "core/engine/RenderUtil.h"
#include "core/engine/SceneNodeExtensions.h"
#include "core/events/GlobalEvents.h"
#include "core/text/LocalizationUtil.h"
#include "core/text/StringReplaceParameters.h"
#include "engine/animation/Tween.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/ScrollView.h"
#include "features/leaderboards/screens/PvpTournamentRewardsPopup.h"
#include "features/leaderboards/screens/PvpTrophyLeaderboardMenu.h"
#include "features/pvp/logic/PvpProgression.h"
#include "features/pvp/screens/PvpLeaderboardBuffElement.h"
#include "features/pvp/screens/PvpLeaderboardElement.h"
#include "features/pvp/screens/PvpLeaderboardLeagueElement.h"
#include "features/pvp/screens/PvpLeagueStyle.h"
#include "messages/state/PvpStateDto.h"
#include "progress/UserProgressionData.h"
#include "progress/items/LootProgressionData.h"
#include "progress/leaderboards/PvpLeaderboard.h"
#include "progress/leaderboards/PvpTrophyLeaderboard.h"
#include "progress/pvp/PvpProgressionData.h"
#include "progression/UserProgression.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalComponent.h"
#include "ui/framework/ModalManager.h"
#include "ui/widgets/utils/UIUtilsItemGrids.h"
#include "ui/widgets/utils/UIUtilsTemplates.h"

namespace grix {
namespace {

/// The place of a player whom the board does not rank.
constexpr int64_t kUnranked = std::numeric_limits<int32_t>::max();
/// A demotion limit above this means that the league demotes nobody.
constexpr int kNoDemotion = 999999;
constexpr float kScrollSeconds = 0.5f;
constexpr int kTop3 = 3;

// The number is inserted as given, so callers convert a 0-based position to a place beforehand.
std::string PositionTerm(const std::string& term, int64_t position) {
    StringReplaceParameters parameters;
    parameters.AddParameter("position", std::to_string(position));
    return LocalizationUtil::GetString(term, parameters);
}

/// The vertical position (1 at the top) that puts the middle of `row` in the middle of the view. The row lies several
/// layouts deep in the list, so it is measured in the content's own space.
float CentredScrollValue(const engine::ScrollView& scroll, const Node& row) {
    const RectTransform& content = scroll.Content();
    const std::array<Vector3, 4> corners = row.GetRect().WorldCorners();
    // The average of two opposite corners is the row's middle in world space, which the next step
    // converts into the content's space.
    const Vector3 middle = (corners[0] + corners[2]) * 0.5f;
    const float fromTop = content.LocalRect().Max().y - content.GetNode().InverseTransformPoint(middle).y;
    const float window = scroll.GetRect().Height();
    const float room = content.Height() - window;
    // Content that fits into the view has nothing to scroll, and returning here also avoids a
    // division by zero or a negative range.
    if (room <= 0) {
        return 1;
    }
    // With content 1000 high and a window of 200, there is room for 800. A row whose middle lies
    // 500 from the top gives 1 - (500 - 100) / 800 = 0.5. One at 60 would give 1.05 and is clamped
    // to 1, since the first rows cannot be centred.
    return std::clamp(1 - (fromTop - window / 2) / room, 0.0f, 1.0f);
}

}  // namespace

void PvpLeaderboardMenu::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, menuRoot, enemiesRoot, loadingBlocker, scrollArea, scroller, pvpElementBlueprint,
                pvpSpacerElementBlueprint, playerRankingText, leagueUpIndicator, leagueStayIndicator,
                leagueDownIndicator, leagueElementBlueprint, buffElementBlueprint, leagueUpDividerBlueprint,
                leagueDownDividerBlueprint, top3Root, top3EntryBlueprint, yourPositionGroup, debugLeagueUpLimit,
                debugLeagueDownLimit);
    GRIX_METHODS(archive, OnYourPositionButton, OnTrophiesAndTitlesButton);
}

// Must run once before the panel is shown. The references are kept as pointers, so their objects
// must outlive the panel, and each subscription made here has its counterpart in OnMenuRelease.
// The panel starts hidden so that the first SetVisible(true) counts as an opening and loads the
// data.
void PvpLeaderboardMenu::Init(UserProgression& newUserProgression, MenuSystems& newMenuSystems,
                              const MenuSetup& newMenuSetup, const GameConfig& newGameConfig, Settings* newSettings,
                              const std::string& newAssetBundleGroup) {
    userProgression = &newUserProgression;
    userProgressionData = &newUserProgression.userProgressionData;
    menuSystems = &newMenuSystems;
    menuSetup = &newMenuSetup;
    gameConfig = &newGameConfig;
    settings = newSettings;
    assetBundleGroup = newAssetBundleGroup;
    PvpProgression& pvp = *newUserProgression.pvpProgression;
    pvp.onGetLeaderboard.Subscribe(this, &PvpLeaderboardMenu::OnGetLeaderboard);
    pvp.onGetTrophyLeaderboard.Subscribe(this, &PvpLeaderboardMenu::OnGetTrophyLeaderboard);
    pvp.onGetPvpData.Subscribe(this, &PvpLeaderboardMenu::OnGetPvpData);
    GlobalEvents::onGameStateSynced.Subscribe(this, &PvpLeaderboardMenu::AskAgainIfTheLeagueMoved);
    GetNode().SetActive(false);
}

void PvpLeaderboardMenu::OnMenuRelease() {
    // A panel that was never initialised has no subscriptions to undo and no progression to reach
    // them through.
    if (userProgression == nullptr) {
        return;
    }
    PvpProgression& pvp = *userProgression->pvpProgression;
    pvp.onGetLeaderboard.Unsubscribe(this, &PvpLeaderboardMenu::OnGetLeaderboard);
    pvp.onGetTrophyLeaderboard.Unsubscribe(this, &PvpLeaderboardMenu::OnGetTrophyLeaderboard);
    pvp.onGetPvpData.Unsubscribe(this, &PvpLeaderboardMenu::OnGetPvpData);
    GlobalEvents::onGameStateSynced.Unsubscribe(this, &PvpLeaderboardMenu::AskAgainIfTheLeagueMoved);
}

void PvpLeaderboardMenu::SetVisible(bool visible) {
    // The state is read before it changes, so only a step from hidden to visible reloads. Calling
    // this again with true on an open panel keeps the board as it is.
    const bool wasActive = GetNode().IsActive();
    GetNode().SetActive(visible);
    if (visible && !wasActive) {
        Setup();
    }
}

// Clearing `hasData` first makes the refresh show the blocker instead of the board from the
// previous opening. The levels must be ready before the request, because drawing the answer reads
// them.
void PvpLeaderboardMenu::Setup() {
    hasData = false;
    BuildBuffRewardLevels(userProgressionData->pvp.GetCurrentPvpLeagueConfigData());
    RefreshLeaderboards();
    ScrollToYourPosition();
}

void PvpLeaderboardMenu::RefreshLeaderboards() {
    // With data at hand the old board stays visible during the request. Without it, everything
    // that describes the player's standing is hidden or emptied, so no stale rank shows beside the
    // blocker.
    if (!hasData) {
        SceneNodeExtensions::SetActiveNullSafe(loadingBlocker.Get(), true);
        SceneNodeExtensions::SetActiveNullSafe(scrollArea.Get(), false);
        SceneNodeExtensions::SetActiveNullSafe(yourPositionGroup.Get(), false);
        for (const OptionalRef<Node>& indicator : {leagueUpIndicator, leagueStayIndicator, leagueDownIndicator}) {
            SceneNodeExtensions::SetActiveNullSafe(indicator.Get(), false);
        }
        playerRankingText->SetText({});
    }
    GetLeaderboard();
    UpdateTop3();
}

bool PvpLeaderboardMenu::UsesFakeLeaderboard() const {
    return settings != nullptr && settings->GetFeatureToggle(FeatureToggle::FakePvpLeaderboards);
}

void PvpLeaderboardMenu::GetLeaderboard() {
    userProgression->pvpProgression->RequestLeaderboard(*gameConfig, {}, UsesFakeLeaderboard());
}

void PvpLeaderboardMenu::UpdateTop3() {
    userProgression->pvpProgression->RequestTrophyLeaderboard({});
}

// A panel without an owning modal never counts as covered.
bool PvpLeaderboardMenu::IsCovered() const {
    return ownerModal != nullptr && !menuSystems->modalManager.IsModalOnTop(*ownerModal);
}

void PvpLeaderboardMenu::OnFrame() {
    if (userProgression == nullptr) {
        return;  // not initialised: a template shown on its own
    }
    const bool covered = IsCovered();
    // Equal flags mean the root is in the wrong state, active while covered or inactive while
    // uncovered. The switch therefore happens only on a change and not each frame.
    if (menuRoot->IsActive() == covered) {
        menuRoot->SetActive(!covered);
    }
    // The arena sends one request at a time and waits out its back-off: asking each frame is how this retries.
    if (!hasData) {
        GetLeaderboard();
    }
}

void PvpLeaderboardMenu::OnGetLeaderboard() {
    // Set before drawing, this stops the per-frame requests and lets AskAgainIfTheLeagueMoved
    // compare leagues again.
    hasData = true;
    SceneNodeExtensions::SetActiveNullSafe(loadingBlocker.Get(), false);
    SceneNodeExtensions::SetActiveNullSafe(scrollArea.Get(), true);
    UpdateLeaderboard(userProgression->pvpProgression->GetLeaderboard());
}

void PvpLeaderboardMenu::OnGetPvpData(bool success, const std::vector<PvpEncounterProgressionData>* /*encounters*/,
                                      const std::string* /*encounterSetId*/) {
    if (success) {
        AskAgainIfTheLeagueMoved();
    }
}

void PvpLeaderboardMenu::AskAgainIfTheLeagueMoved() {
    // The arena's data and a full state (a season's turn, a developer's league, a second device's play) can move the
    // player to another league: a page fetched before holds the old league's group, which would stand under the name
    // of the league that the board was drawn with, beside that league's buffs and rewards. The page is asked for
    // again and drawn under the new league.
    const PvpProgressionData& pvp = userProgressionData->pvp;
    // While a page is still awaited there is nothing drawn to replace, and OnFrame keeps asking
    // anyway. An unchanged league index means that the drawn board still fits.
    if (!hasData || shownLeagueIndex == pvp.GetCurrentLeagueIndex()) {
        return;
    }
    hasData = false;
    BuildBuffRewardLevels(pvp.GetCurrentPvpLeagueConfigData());
    // A hidden panel just drops its page here, since the next opening goes through Setup and
    // requests a new one.
    if (GetNode().IsActiveInHierarchy()) {
        RefreshLeaderboards();
    }
}

void PvpLeaderboardMenu::OnGetTrophyLeaderboard() {
    if (!top3Root) {
        return;
    }
    RenderUtil::DestroyChildren(top3Root.Get(), true);
    const PvpTrophyLeaderboard& trophies = userProgression->pvpProgression->GetTrophyLeaderboard();
    // A shorter board gives fewer rows, and an empty one leaves the root empty.
    const size_t count = std::min<size_t>(trophies.topPlayers.size(), kTop3);
    for (size_t i = 0; i < count; ++i) {
        const PvpTrophyLeaderboardPlayer& player = trophies.topPlayers[i];
        auto* row =
            RenderUtil::InstantiateBlueprint<PvpTrophyLeaderboardElement>(top3EntryBlueprint.Get(), top3Root.Get());
        if (row == nullptr) {
            continue;
        }
        row->GetNode().SetActive(true);
        if (row->playerNameText) {
            row->playerNameText->SetTextAsTyped(player.displayName);
        }
        if (row->positionText) {
            // Positions in the data are 0-based, so the leader's 0 is shown as 1.
            row->positionText->SetText(std::to_string(player.position + 1));
        }
        if (row->playerScoreText) {
            row->playerScoreText->SetText(std::to_string(player.trophyScore));
        }
        if (row->avatarLocator) {
            UIUtils::SetAvatar(*row->avatarLocator, player.avatar);
        }
    }
}

void PvpLeaderboardMenu::ScrollToYourPosition() {
    if (!scroller) {
        return;
    }
    engine::ScrollView& scroll = *scroller;
    // Without a row for the player the list scrolls to the top. The target is measured once, at
    // the call, so rows added during the movement do not correct it.
    const float target = yourElement != nullptr ? CentredScrollValue(scroll, yourElement->GetNode()) : 1.0f;
    engine::Tweens::Value(scroll, scroll.VerticalPosition(), target, kScrollSeconds, [view = &scroll](float position) {
        view->SetVerticalPosition(position);
    }).Eased(engine::Ease::ExpoOut);
}

void PvpLeaderboardMenu::OnTrophiesAndTitlesButton() {
    if (PvpTrophyLeaderboardMenu* hallOfFame = menuSystems->GetPvpHallOffFamePopup()) {
        hallOfFame->Show(ownerModal);
    }
}

void PvpLeaderboardMenu::ShowRewards(int leagueIndex) {
    // The index comes from the pressed card; a league that has no config opens nothing.
    const PvpLeagueDto* league = userProgressionData->pvp.GetPvpLeagueConfigData(leagueIndex);
    if (league == nullptr) {
        return;
    }
    const PvpTournamentRewardsPopupConfig config{
        .promotionalAssetId = "pvp_leaderboardrewardoverview",
        .scrollablePromotionalAssetId = "pvp_leaderboardrewardoverview_scrollable",
        .header = LocalizationUtil::GetString("term:hero_arena/sub_header_season_reward"),
        .subheader = PvpLeagueStyle::GetLeagueName(league->leagueVisualId, leagueIndex, *menuSetup),
        .description = LocalizationUtil::GetString("term:hero_arena/trophy_points_description"),
    };
    PvpTournamentRewardsPopup* popup =
        PvpTournamentRewardsPopup::Show(*menuSystems, config, league->leagueSeasonEndPositions, -1, [] {});
    if (popup == nullptr) {
        return;
    }
    PvpLeagueStyle::UpdateStyle(league->leagueVisualId, false, popup->GetNode(), *menuSetup, true);
    if (ownerModal != nullptr) {
        // The popup is tied to the owning modal as a sub-modal. Its callback holds a reference to
        // the node and tests it before use, so it does nothing if the node is gone by then.
        menuSystems->modalManager.AddSubModal(*ownerModal, popup->GetNode(), [node = Ref<Node>(popup->GetNode())] {
            if (node) {
                node->SetActive(false);
            }
        });
    }
}

// Levels of buffs and rewards.

std::optional<std::vector<ItemAmountConfig>> PvpLeaderboardMenu::GetPositionReward(const Reward* reward) {
    // No reward, no loot and an empty item list all become nullopt and never an empty list,
    // because HasContent takes any present value as a reason for a row.
    if (reward == nullptr || !reward->loot || reward->loot->items.empty()) {
        return std::nullopt;
    }
    std::vector<ItemAmountConfig> items;
    // Each item is listed with the least amount it can give, so a range of 5 to 10 appears as 5.
    reward->loot->IterateOverItemsIncludingVariants(
        [&items](const LootItem& item, int /*variant*/) { items.emplace_back(item.item, item.GetMin()); });
    return items;
}

void PvpLeaderboardMenu::GetBuffRewardLevelChange(const BuffConfig* newBuff, const BuffConfig* oldBuff,
                                                  SimpleBuffEffect& buffChange) {
    // The result is cleared first, so whatever the caller passed in is overwritten. Without a new
    // buff it stays empty, even if there was an old one; otherwise it is the new effect with the
    // old one removed.
    buffChange = SimpleBuffEffect();
    if (newBuff == nullptr) {
        return;
    }
    buffChange = SimpleBuffEffect(newBuff);
    if (oldBuff != nullptr) {
        buffChange.Remove(SimpleBuffEffect(oldBuff));
    }
}

// Merges rewards and buffs, both expected in ascending order of position, into one list of levels.
// Each level carries on the side that did not change. Rewards at 0 and 10 with buffs at 0 and 3
// give three levels: 0 with the first of each, 3 with the first reward and the second buff, 10
// with the second of each.
void PvpLeaderboardMenu::BuildBuffRewardLevels(const PvpLeagueDto* league) {
    buffRewardLevels.clear();
    static const std::vector<PvpPositionBuffConfigDto> kNoBuffs;
    const std::vector<PositionRewardProgressionData>& rewards = userProgressionData->pvp.period.GetPositionRewards();
    const std::vector<PvpPositionBuffConfigDto>& buffs = league != nullptr ? league->positionBuffs : kNoBuffs;

    std::optional<PvpPositionBuffConfigDto> currentBuff;
    std::optional<std::vector<ItemAmountConfig>> currentReward;
    size_t i = 0;
    size_t j = 0;
    // A list that has run out takes this position, so the other list wins each remaining
    // comparison. The loop ends when both have run out.
    constexpr int kNone = std::numeric_limits<int32_t>::max();
    while (i < rewards.size() || j < buffs.size()) {
        const int p = i < rewards.size() ? rewards[i].position : kNone;
        const int q = j < buffs.size() ? buffs[j].position : kNone;
        // Equal positions advance both lists at once, which makes one level instead of two that
        // start at the same place.
        if (p == q) {
            // A reward entry without items sets nullopt, and so ends the previous reward from this
            // position on.
            currentReward = GetPositionReward(rewards[i++].reward.get());
            currentBuff = buffs[j++];
        } else if (q < p) {
            currentBuff = buffs[j++];
        } else {
            currentReward = GetPositionReward(rewards[i++].reward.get());
        }
        buffRewardLevels.push_back({.position = std::min(p, q), .buff = currentBuff, .dailyReward = currentReward});
    }
}

// The column of leagues.

void PvpLeaderboardMenu::UpdateLeaderboard(const PvpLeaderboard& leaderboard) {
    RenderUtil::DestroyChildren(enemiesRoot.Get(), true);
    // The rows lived inside the cards just destroyed, so the pointers to them must go as well,
    // even if no card for the current league is built below.
    pvpElements.clear();
    yourElement = nullptr;
    PvpLeagueStyle::UpdateStyleWithCurrentLeague(*userProgressionData, GetNode(), *menuSetup, true);

    const PvpProgressionData& pvp = userProgressionData->pvp;
    const int leagues = pvp.GetNumPvpLeagues();
    const int current = pvp.GetCurrentLeagueIndex();
    // Remembers which league this drawing stands for; AskAgainIfTheLeagueMoved compares it with
    // the player's league later.
    shownLeagueIndex = current;
    for (int i = 0; i < leagues; ++i) {
        // Cards run from the highest league down: with five leagues, `i` from 0 to 4 gives the
        // indices 4, 3, 2, 1, 0.
        const int leagueIndex = leagues - 1 - i;
        const PvpLeagueDto& league = *pvp.GetPvpLeagueConfigData(leagueIndex);
        auto* card = RenderUtil::InstantiateBlueprint<PvpLeaderboardLeagueElement>(leagueElementBlueprint.Get(),
                                                                                   enemiesRoot.Get());
        if (card == nullptr) {
            continue;
        }
        card->GetNode().SetActive(true);
        const PvpLeagueVisuals visuals = menuSetup->GetPvpLeagueVisuals(league.leagueVisualId);
        card->leagueNameText->SetText(PvpLeagueStyle::GetLeagueName(league.leagueVisualId, leagueIndex, *menuSetup));
        if (card->leagueEmblemLocator) {
            RenderUtil::DestroyChildren(card->leagueEmblemLocator.Get(), true);
            RenderUtil::InstantiateBlueprint(visuals.emblemBlueprint.Get(), card->leagueEmblemLocator.Get());
        }
        // The top league uses the active group even when the player is elsewhere, because its card
        // shows rows too. With five leagues and the player in index 2, cards 4 and 2 are active, 3
        // is not reached, and 1 and 0 are completed.
        SceneNodeExtensions::SetActiveNullSafe(card->activeLeagueGroup.Get(), i == 0 || leagueIndex == current);
        SceneNodeExtensions::SetActiveNullSafe(card->notReachedLeagueGroup.Get(), i != 0 && leagueIndex > current);
        SceneNodeExtensions::SetActiveNullSafe(card->completedLeagueGroup.Get(), leagueIndex < current);
        card->SetSettings(settings);
        card->onInfoButton = Bind(this, [this, leagueIndex] { ShowRewards(leagueIndex); });
        card->onCheatButton = Bind(this, [this, leagueIndex] {
            // The callback ignores whether the change succeeded: the board is marked stale and
            // requested again in both cases.
            userProgression->pvpProgression->Cheat_SetLeague(leagueIndex, Bind(this, [this](MaybeError) {
                                                                 hasData = false;
                                                                 RefreshLeaderboards();
                                                             }));
        });

        card->subText->SetText({});
        if (card->discoverableCreatureContainer) {
            RenderUtil::DestroyChildren(card->discoverableCreatureContainer.Get(), true);
            // Only leagues still ahead of the player show a creature; for the others the container
            // stays emptied.
            if (leagueIndex > current) {
                InitDiscoverableCreature(leagueIndex, *card->discoverableCreatureContainer);
            }
        }
        if (leagueIndex == current) {
            UpdateCurrentLeague(*card, league, leaderboard);
            // The highest league has none to be promoted to, so its card gets no promotion text.
            // Elsewhere the limit serves directly as a count: a limit of 10 covers the positions 0
            // to 9, which are ten players.
            if (leagueIndex != leagues - 1) {
                StringReplaceParameters parameters;
                parameters.AddParameter("number", std::to_string(league.overPositionPromoted));
                card->subText->SetText(
                    LocalizationUtil::GetString("term:hero_arena/hero_arena_general_league_description", parameters));
            }
        } else if (i == 0) {
            UpdateTopLeague(*card, leaderboard);
        }
        // An empty line under the league's name would stand as tall as the name's own row.
        card->subText->GetNode().SetActive(!card->subText->Text().empty());
        PvpLeagueStyle::UpdateStyle(league.leagueVisualId, PvpProgressionData::IsSeasonBoosted(), card->GetNode(),
                                    *menuSetup, true);
    }
    menuSystems->modalManager.UpdateSortingOf(GetNode());
}

void PvpLeaderboardMenu::InitDiscoverableCreature(int leagueIndex, Node& container) const {
    const LootProgressionData::Items items = userProgressionData->loot.GetDiscoverableItemsInLeagueInPvp(leagueIndex);
    UIUtils::InitDiscoverableUnit(container, items, *menuSetup, "PvpMenu");
}

// The result points into the leaderboard's own list and is valid only while that list is
// unchanged. Null for an unlisted player is a normal case and gives a row without title and
// line-up.
const PvpOpponentProgressionData* PvpLeaderboardMenu::GetOpponentData(const PvpLeaderboard& leaderboard,
                                                                      const std::string& userId) {
    const auto found =
        std::ranges::find(leaderboard.topPlayersOpponentData, userId, &PvpOpponentProgressionData::userId);
    return found != leaderboard.topPlayersOpponentData.end() ? &*found : nullptr;
}

PvpLeaderboardElement* PvpLeaderboardMenu::AddPlayerRow(Node& root, const PvpLeaderboardPlayer& player,
                                                        const PvpOpponentProgressionData* data) {
    auto* row = RenderUtil::InstantiateBlueprint<PvpLeaderboardElement>(pvpElementBlueprint.Get(), &root);
    if (row == nullptr) {
        return nullptr;
    }
    row->GetNode().SetActive(true);
    // The data counts positions from 0, the row expects a place counted from 1.
    row->Init(player.position + 1, player, data, *menuSystems, *menuSetup, *gameConfig);
    return row;
}

// Fills the top card when the player is in another league. These rows are not recorded in
// `pvpElements` and get no dividers or buff rows, since those belong to the player's own league.
void PvpLeaderboardMenu::UpdateTopLeague(PvpLeaderboardLeagueElement& card, const PvpLeaderboard& leaderboard) {
    RenderUtil::DestroyChildren(card.elementRoot.Get(), true);
    for (const PvpLeaderboardPlayer& player : leaderboard.topPlayersTopGroup) {
        AddPlayerRow(*card.elementRoot, player, GetOpponentData(leaderboard, player.userId));
    }
}

void PvpLeaderboardMenu::UpdateCurrentLeague(PvpLeaderboardLeagueElement& card, const PvpLeagueDto& league,
                                             const PvpLeaderboard& leaderboard) {
    Node& root = *card.elementRoot;
    RenderUtil::DestroyChildren(&root, true);
    pvpElements.clear();
    yourElement = nullptr;

    // Per row: its player's place and how many children the card held just before it.
    std::vector<int64_t> positions;
    std::vector<int> indices;
    // Position and index are recorded before the row is created, so both lists stay equally long
    // even if creation fails. The player's own row is recognised by its position, not by the user
    // id.
    const auto addRow = [&](const PvpLeaderboardPlayer& player, const PvpOpponentProgressionData* data) {
        positions.push_back(player.position);
        indices.push_back(root.ChildCount());
        if (PvpLeaderboardElement* row = AddPlayerRow(root, player, data)) {
            pvpElements.push_back(row);
            if (player.position == leaderboard.heroPosition) {
                yourElement = row;
            }
        }
    };
    for (const PvpLeaderboardPlayer& player : leaderboard.topPlayersLocalGroup) {
        addRow(player, GetOpponentData(leaderboard, player.userId));
    }
    const auto topRows = static_cast<int64_t>(leaderboard.topPlayersLocalGroup.size());
    // The neighbours are added only when the top rows do not already include the player. With ten
    // top rows, positions 0 to 9, a player at 9 is among them, while one at 10 gets the spacer and
    // the neighbours. The spacer is a child too, so the first neighbour's index is then 11 and not
    // 10.
    if (!leaderboard.localPlayers.empty() && leaderboard.heroPosition >= topRows) {
        if (Node* spacer = RenderUtil::InstantiateBlueprint(pvpSpacerElementBlueprint.Get(), &root)) {
            spacer->SetActive(true);
        }
        for (const PvpLeaderboardPlayer& player : leaderboard.localPlayers) {
            addRow(player, nullptr);
        }
    }

    RefreshLeagueIndicator(leaderboard, league);
    // Dividers come before buff rows: AddDividers shifts `indices` for what it inserts, whereas
    // the buff step reads them without updating them. In the reverse order the dividers would land
    // too high.
    AddDividers(root, positions, indices);
    AddPositionBuffsAndRewards(positions, indices, root);
}

void PvpLeaderboardMenu::RefreshLeagueIndicator(const PvpLeaderboard& leaderboard, const PvpLeagueDto& league) {
    SceneNodeExtensions::SetActiveNullSafe(yourPositionGroup.Get(), true);
    const int64_t position = leaderboard.heroPosition;
    if (position == kUnranked) {
        playerRankingText->SetText(LocalizationUtil::GetString("term:pvp/pvp_current_position_unranked"));
        for (const OptionalRef<Node>& indicator : {leagueUpIndicator, leagueStayIndicator, leagueDownIndicator}) {
            SceneNodeExtensions::SetActiveNullSafe(indicator.Get(), false);
        }
        return;
    }
    playerRankingText->SetText(PositionTerm("term:pvp/pvp_current_position", position + 1));
    // Promotion takes precedence, so exactly one indicator shows. With a promotion limit of 10 and
    // a demotion limit of 49, positions 0 to 9 go up, 10 to 49 stay and 50 onwards go down.
    const bool up = position < league.overPositionPromoted;
    const bool down = position > league.underPositionDemoted;
    SceneNodeExtensions::SetActiveNullSafe(leagueUpIndicator.Get(), up);
    SceneNodeExtensions::SetActiveNullSafe(leagueDownIndicator.Get(), !up && down);
    SceneNodeExtensions::SetActiveNullSafe(leagueStayIndicator.Get(), !up && !down);
}

Node* PvpLeaderboardMenu::AddDivider(const Node& blueprint, Node& root, int childIndex, const std::string& term,
                                     int limit) const {
    auto* divider = RenderUtil::InstantiateBlueprint<PvpLeaderboardDividerElement>(&blueprint, &root, childIndex);
    if (divider == nullptr) {
        return nullptr;
    }
    divider->GetNode().SetActive(true);
    if (divider->informationText) {
        // The limit is a 0-based position, so 10 is shown as 11. Widening before the addition
        // keeps a very large limit from overflowing.
        divider->informationText->SetText(PositionTerm(term, static_cast<int64_t>(limit) + 1));
    }
    return &divider->GetNode();
}

// Draws a line wherever a limit falls between two neighbouring rows, and moves the later entries
// of `indices` by the number of lines inserted above them.
void PvpLeaderboardMenu::AddDividers(Node& root, const std::vector<int64_t>& positions,
                                     std::vector<int>& indices) const {
    if (positions.empty()) {
        return;
    }
    const PvpLeagueDto* league = userProgressionData->pvp.GetCurrentPvpLeagueConfigData();
    int up = league != nullptr ? league->overPositionPromoted : 0;
    // Adding one turns the last position that stays into the first that is demoted: 49 becomes 50,
    // in agreement with the indicator. Without a league, the promotion limit of 0 lies above every
    // row and draws no line.
    int down = league != nullptr ? league->underPositionDemoted + 1 : kNoDemotion + 1;
    if (UsesFakeLeaderboard()) {
        up = debugLeagueUpLimit;
        down = debugLeagueDownLimit;
    }
    constexpr const char* kUpTerm = "term:hero_arena/hero_arena_league_up_condition";
    constexpr const char* kDownTerm = "term:hero_arena/hero_arena_stay_in_league_condition";

    int added = 0;
    // Starting at the second row means a limit at or above the first row draws nothing. With rows
    // at 0 to 4 and a promotion limit of 3, the line appears at `k` = 3 with child index 3, and
    // the last two rows move to 4 and 5.
    for (size_t k = 1; k < positions.size(); ++k) {
        const int64_t before = positions[k - 1];
        const int64_t own = positions[k];
        if (before < up && up <= own) {
            AddDivider(*leagueUpDividerBlueprint, root, indices[k] + added, kUpTerm, up);
            ++added;
        }
        if (before < down && down <= own) {
            AddDivider(*leagueDownDividerBlueprint, root, indices[k] + added, kDownTerm, down);
            ++added;
        }
        indices[k] += added;
    }

    const int64_t last = positions.back();
    // When the shown rows end before a limit, its line closes the list; -1 stands in for the index
    // of a following row. Only the nearest limit is drawn: rows ending at 5 with limits 10 and 50
    // get the promotion line, rows ending at 30 the demotion line.
    if (last < up) {
        AddDivider(*leagueUpDividerBlueprint, root, -1, kUpTerm, up);
    } else if (down <= kNoDemotion && last < down) {
        AddDivider(*leagueDownDividerBlueprint, root, -1, kDownTerm, down);
    }
}

// Walks rows and levels together, both in ascending order, and puts each level's row above the
// first player at or below its start. Levels that start after the last shown player are left out.
// For players at 0, 1, 2 and 50 and levels at 0, 10, 20 and 40, the first player gets level 0 and
// the last gets level 40, which stands in for 10 and 20.
void PvpLeaderboardMenu::AddPositionBuffsAndRewards(const std::vector<int64_t>& positions,
                                                    const std::vector<int>& indices, Node& container) const {
    const std::vector<BuffRewardLevel>& levels = buffRewardLevels;
    const auto inWindow = [&positions](const BuffRewardLevel& level, size_t row) {
        // Before the first row the lower bound is -1, so a level that starts at position 0 still
        // falls into its window.
        return IsPositionBuffInWindow(level, row == 0 ? -1 : positions[row - 1], positions[row]);
    };
    size_t b = 0;
    int inserted = 0;
    for (size_t k = 0; k < positions.size() && b < levels.size(); ++k) {
        while (b < levels.size() && inWindow(levels[b], k)) {
            // Of several levels that start between two shown players, the last one stands for them.
            if (b + 1 < levels.size() && inWindow(levels[b + 1], k)) {
                ++b;
                continue;
            }
            // The range's end comes from the full list of levels and not from the rows on screen,
            // so the text stays right where players are skipped.
            const BuffRewardLevel* next = b + 1 < levels.size() ? &levels[b + 1] : nullptr;
            // Only a row that was really inserted shifts the later ones; a level without content
            // uses up no index.
            if (AddPositionBuffOrReward(levels[b], next, indices[k] + inserted, container)) {
                ++inserted;
            }
            ++b;
        }
    }
}

bool PvpLeaderboardMenu::IsPositionBuffInWindow(const BuffRewardLevel& level, int64_t previousPosition,
                                                int64_t position) {
    // The lower bound is excluded and the upper one included, so neighbouring windows do not
    // overlap and a level matches just one row.
    return level.position > previousPosition && level.position <= position;
}

bool PvpLeaderboardMenu::AddPositionBuffOrReward(const BuffRewardLevel& current, const BuffRewardLevel* next,
                                                 int childIndex, Node& root) const {
    // Testing before the row is created avoids an empty child in the list. It is the same test
    // that Init makes, which is why Init's result can be ignored below.
    if (!PvpLeaderboardBuffElement::HasContent(current, *gameConfig)) {
        return false;
    }
    auto* row =
        RenderUtil::InstantiateBlueprint<PvpLeaderboardBuffElement>(buffElementBlueprint.Get(), &root, childIndex);
    if (row == nullptr) {
        return false;
    }
    row->GetNode().SetActive(true);
    row->Init(current, next, *gameConfig, *menuSetup, assetBundleGroup);
    return true;
}

}  // namespace grix
