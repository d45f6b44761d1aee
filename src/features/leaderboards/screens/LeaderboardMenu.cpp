/*
 * Draws one leaderboard page into scene nodes: a fixed set of podium slots is reused first, and
 * further rows are instantiated under a list root. Init stores the services the other methods work
 * with, Show puts up the loading blocker, and Populate clears the old page and builds the new one.
 * Populate runs in a fixed order: rows, the player's rank text, the band elements slotted in
 * between rows by child index, then the current reward panel. Button handlers read the page and
 * live event that Populate stored, and those that open another view first lock a shared semaphore.
 */
#include "features/leaderboards/screens/LeaderboardMenu.h"

#include <string>
#include <utility>

#include "base/Archive.h"
#include "base/Bind.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/items/ItemConfig.h"
#include "content/loot/Reward.h"
#include "content/store/ChestConfigExtension.h"
#include "content/tuning/BuffConfig.h"
#include "core/engine/RenderUtil.h"
#include "core/engine/SceneNodeExtensions.h"
#include "core/text/LocalizationUtil.h"
#include "core/text/StringReplaceParameters.h"
#include "core/time/TimeManager.h"
#include "engine/animation/Tween.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/ScrollView.h"
#include "features/leaderboards/screens/LeaderboardElement.h"
#include "features/leaderboards/screens/PvpTournamentRewardsPopup.h"
#include "features/profiles/screens/PlayerProfileMenu.h"
#include "features/pvp/screens/PvpLeaderboardBuffElement.h"
#include "features/pvp/screens/PvpStatusUpdatedPopup.h"
#include "features/tournaments/screens/PvpTournamentLeaderboardMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/buffs/SimpleBuffEffect.h"
#include "progress/events/LiveEventPresentationConfigs.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/leaderboards/LeaderboardProgressionData.h"
#include "progress/leaderboards/LeaderboardsProgressionData.h"
#include "progress/leaderboards/PvpLeaderboard.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/utils/UIUtilsBuffs.h"
#include "ui/widgets/utils/UIUtilsLayout.h"
#include "ui/widgets/utils/ViewSemaphore.h"

namespace grix {
namespace {

constexpr float kScrollSeconds = 0.5f;
constexpr float kProfileReleaseSeconds = 0.5f;
// SetupCurrentReward returns below this count, which also guarantees that its later front() and
// back() calls have an element to return.
constexpr int kMinRewardConfigs = 3;
const std::string kPvpSimplePopupAssetId = "simplepopup_pvp";

// Goes from the board's progression record to its main schedule and from there to the reward
// configs. An id without a record gives an empty list, so callers have to cope with no rewards at
// all.
const std::vector<LeaderboardRewardConfig> MainScheduleRewards(const UserProgressionData& userProgressionData,
                                                               const GameConfig& gameConfig,
                                                               const std::string& leaderboardId) {
    const LeaderboardProgressionData* record =
        userProgressionData.leaderboards.GetLeaderboardProgression(leaderboardId);
    if (record == nullptr) {
        return {};
    }
    // A leaderboard without a main schedule offers no reward.
    const LeaderboardRewardScheduleData* schedule = record->GetMainLeaderboardScheduleData();
    return schedule != nullptr ? schedule->GetLeaderboardRewardConfigs(gameConfig)
                               : std::vector<LeaderboardRewardConfig>();
}

// Shows the group when there are items and fills the container with one icon per item. An absent
// list and an empty list are treated alike: the group is hidden and the container's children are
// left as they are.
void ShowItems(const std::optional<std::vector<ItemAmountConfig>>& items, const OptionalRef<Node>& group,
               const OptionalRef<Node>& container, const MenuSetup& menuSetup, const std::string& assetBundleGroup) {
    const bool hasItems = items.has_value() && !items->empty();
    SceneNodeExtensions::SetActiveNullSafe(group.Get(), hasItems);
    if (!hasItems || !container) {
        return;
    }
    // Elements can be set up more than once, so earlier icons go first; otherwise a second call
    // would append to them.
    RenderUtil::DestroyChildren(container.Get());
    for (const ItemAmountConfig& item : *items) {
        // An amount without an item has no visuals to draw. It is skipped, and the remaining items
        // still get their icons.
        if (item.item == nullptr) {
            continue;
        }
        if (auto* icon =
                RenderUtil::InstantiateBlueprint<ItemIcon>(menuSetup.iconWithoutCanvas.Get(), container.Get())) {
            icon->Init(item.item->ToItemVisuals(), menuSetup, assetBundleGroup, item.amount);
        }
    }
}

}  // namespace

// A list that is present but empty counts as no reward, so a band with two empty lists and no
// effective buff gets no element between the rows.
bool LeaderboardReward::HasReward() const {
    return (dailyReward.has_value() && !dailyReward->empty()) || (weeklyReward.has_value() && !weeklyReward->empty());
}

void LeaderboardMenu::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, elementsRoot, topElements, scroller, loadingBlocker, yourPositionGroup, playerRankingText,
                spacerBlueprint, leaderboardElementBlueprint, buffElementBlueprint, currentChestRewardGroup,
                currenChestRewardLocator, seasonRewardText, debugPanel, panelLocation, panelLocationTop);
    GRIX_METHODS(archive, OnYourPositionButton, OnRewardsButtonPressed, OnDebugShowPvpStatusUpdatedPopup);
}

// Keeps addresses of the objects passed in, so they must outlive this component; the two strings
// are copied. It has to run before Populate receives a page, because building rows dereferences
// these pointers unchecked. The settings and the semaphore may be null: OnFrame then hides the
// debug panel, and presses on players and on the rewards button do nothing.
void LeaderboardMenu::Init(UserProgressionData& newUserProgressionData, const Universe& newUniverse,
                           const MenuSetup& newMenuSetup, const GameConfig& newGameConfig, MenuSystems& newMenuSystems,
                           Settings* newSettings, const std::string& newAssetBundleGroup,
                           ViewSemaphore* newViewSemaphore, const std::string& newUiTrackingId) {
    userProgressionData = &newUserProgressionData;
    universe = &newUniverse;
    menuSetup = &newMenuSetup;
    gameConfig = &newGameConfig;
    menuSystems = &newMenuSystems;
    settings = newSettings;
    assetBundleGroup = newAssetBundleGroup;
    viewSemaphore = newViewSemaphore;
    uiTrackingId = newUiTrackingId;
}

// The list stays hidden until Populate gets a page, which lifts the blocker again.
void LeaderboardMenu::Show() {
    GetNode().SetActive(true);
    EnableLoadingBlocker(true);
}

// Blocker and list are switched in opposition, so old rows can't be seen or scrolled while a page
// is loading.
void LeaderboardMenu::EnableLoadingBlocker(bool enable) {
    SceneNodeExtensions::SetActiveNullSafe(loadingBlocker.Get(), enable);
    if (scroller) {
        scroller->GetNode().SetActive(!enable);
    }
}

// Resets the page state but keeps the live event. The podium slots in topElements are reused
// rather than rebuilt, so hiding them is left to Populate.
void LeaderboardMenu::Clear() {
    RenderUtil::DestroyChildren(elementsRoot.Get());
    numPlayers = 0;
    // This may point at one of the rows just destroyed, so it must not survive them.
    yourElement = nullptr;
    leaderboard.reset();
}

// Replaces whatever was shown. The live event is taken over even when the page is null; in that
// case the rows are cleared, while the blocker, the rank text and the reward panel keep their
// state.
void LeaderboardMenu::Populate(std::shared_ptr<PvpLeaderboard> page,
                               const std::vector<LeaderboardReward>* buffsAndRewards,
                               std::shared_ptr<LiveEventProgressionData> newLiveEvent) {
    Clear();
    leaderboard = std::move(page);
    liveEvent = std::move(newLiveEvent);
    // Hides the whole podium first; AddRow switches on just the slots it fills, so a page with
    // fewer players leaves no earlier player standing there.
    for (const Ref<LeaderboardElement>& slot : topElements) {
        slot->GetNode().SetActive(false);
    }
    if (leaderboard == nullptr) {
        return;
    }

    EnableLoadingBlocker(false);
    // A new page opens at its first row: the rows grow down from the top of the list.
    if (scroller) {
        scroller->SetHorizontalPosition(0);
        scroller->SetVerticalPosition(1);
    }
    // Two parallel lists with one entry per row, in display order: the row's place from 0, and its
    // child index under elementsRoot, or -1 for a podium slot.
    std::vector<int64_t> positions;
    std::vector<int> childIndexes;
    const auto podiumSlots = static_cast<int>(topElements.size());
    const std::vector<PvpLeaderboardPlayer>& top = leaderboard->topPlayersLocalGroup;
    if (!top.empty()) {
        for (const PvpLeaderboardPlayer& player : top) {
            positions.push_back(player.position);
            // Must be read before AddRow, which raises numPlayers and adds the child. With three
            // podium slots and five top players the indexes come out as -1, -1, -1, 0, 1.
            childIndexes.push_back(numPlayers < podiumSlots ? -1 : elementsRoot->ChildCount());
            AddRow(player);
        }
        // A short top group leaves the podium's further slots empty: later rows are rows of the list.
        if (top.size() <= 2) {
            // AddRow picks a slot by numPlayers, so raising it from 1 or 2 to 3 moves the next row
            // past a podium of three. NumPlayers() then reports 3 although fewer rows were added.
            numPlayers = 3;
        }
        // Places count from 0, so with ten top rows a player at place 9 is already among them and
        // a player at place 10 gets the second block. The cast keeps the comparison signed:
        // against the unsigned size, an unranked -1 would become a huge number and pass.
        if (!leaderboard->localPlayers.empty() && leaderboard->heroPosition >= static_cast<int64_t>(top.size())) {
            // The spacer takes up a child index of its own. With three podium slots and ten top
            // rows, the list rows hold indexes 0 to 6, the spacer 7 and the first local row 8.
            if (Node* spacer = RenderUtil::InstantiateBlueprint(spacerBlueprint.Get(), elementsRoot.Get())) {
                spacer->SetActive(true);
            }
            for (const PvpLeaderboardPlayer& player : leaderboard->localPlayers) {
                positions.push_back(player.position);
                childIndexes.push_back(elementsRoot->ChildCount());
                AddRow(player);
            }
        }
    }

    if (playerRankingText) {
        // A negative place means unranked. Others are shown counting from 1, so place 0 reads as
        // 1.
        if (leaderboard->heroPosition < 0) {
            playerRankingText->SetText(LocalizationUtil::GetString("term:pvp/pvp_current_position_unranked"));
        } else {
            StringReplaceParameters parameters;
            parameters.AddParameter("position", std::to_string(leaderboard->heroPosition + 1));
            playerRankingText->SetText(LocalizationUtil::GetString("term:pvp/pvp_current_position", parameters));
        }
    }
    // Has to wait until the rows are complete: elements inserted earlier would shift the child
    // indexes recorded above.
    if (buffsAndRewards != nullptr) {
        AddPositionBuffsAndRewards(positions, childIndexes, *buffsAndRewards, *elementsRoot);
    }
    SetupCurrentReward(*leaderboard, liveEvent != nullptr ? liveEvent->leaderboardId : std::string());
}

// Fills the next free podium slot while numPlayers is below the slot count, and instantiates a
// list row after that. The two kinds take their look from different locations.
void LeaderboardMenu::AddRow(const PvpLeaderboardPlayer& player) {
    LeaderboardElement* row = nullptr;
    std::string location;
    if (numPlayers < static_cast<int>(topElements.size())) {
        row = topElements[static_cast<size_t>(numPlayers)].Get();
        row->GetNode().SetActive(true);
        location = panelLocationTop;
    } else {
        row =
            RenderUtil::InstantiateBlueprint<LeaderboardElement>(leaderboardElementBlueprint.Get(), elementsRoot.Get());
        location = panelLocation;
    }
    // Leaves before the count is raised, so numPlayers does not include a row that could not be
    // created.
    if (row == nullptr) {
        return;
    }
    row->GetNode().SetActive(true);
    const LeaderboardElementVisual visual =
        LeaderboardElementVisual::GetLeaderboardElementVisual(location, player, *universe, *menuSetup);
    // The lambda holds its own copy of the player, since the reference points into the page, which
    // a later Clear may release while the row's action still exists.
    row->Setup(visual, Bind(this, [this, player] { OnPlayerPressed(player); }), *universe, *menuSetup, *menuSystems,
               assetBundleGroup);
    ++numPlayers;
    // Remembered as the scroll target of OnYourPositionButton. If two rows carry the flag, the one
    // added last wins.
    if (player.isPlayer) {
        yourElement = row;
    }
}

// Walks rows and bands side by side and puts a band's element before the first row at or past the
// band's start. Both lists must be ordered by place: a band that starts at or before a row already
// passed fits no later row and holds up the bands after it.
void LeaderboardMenu::AddPositionBuffsAndRewards(const std::vector<int64_t>& positions,
                                                 const std::vector<int>& childIndexes,
                                                 const std::vector<LeaderboardReward>& buffsAndRewards,
                                                 Node& container) {
    // The podium's slots carry their band's look when their template has a buff element.
    for (size_t slot = 0; slot < topElements.size(); ++slot) {
        const LeaderboardReward* band = nullptr;
        for (const LeaderboardReward& candidate : buffsAndRewards) {
            if (candidate.position >= static_cast<int>(slot)) {
                band = &candidate;
                break;
            }
        }
        auto* element = topElements[slot]->GetNode().GetComponentInChildren<PvpLeaderboardBuffElement>(true);
        if (band != nullptr && element != nullptr) {
            SetupBuffElement(*element, *band, nullptr, gameConfig->GetBuff(band->buffId), *menuSetup, assetBundleGroup);
        }
    }

    size_t row = 0;
    size_t band = 0;
    int inserted = 0;
    // A band belongs to a row when it starts after the previous row's place and no later than the
    // row's own. If the top rows end at place 9 and the local rows start at 41, a band starting at
    // 20 lands before row 41. The -1 ahead of the first row lets a band at place 0 match.
    const auto inWindow = [&](size_t bandIndex, size_t rowIndex) {
        const int64_t previous = rowIndex == 0 ? -1 : positions[rowIndex - 1];
        const int64_t start = buffsAndRewards[bandIndex].position;
        return start > previous && start <= positions[rowIndex];
    };
    while (row < positions.size() && band < buffsAndRewards.size()) {
        // The band waits while the rows move on, until one reaches its start or the rows run out.
        if (!inWindow(band, row)) {
            ++row;
            continue;
        }
        // Of two bands that start between the same rows, only the later one shows.
        if (band + 1 < buffsAndRewards.size() && inWindow(band + 1, row)) {
            ++band;
            continue;
        }
        // Podium rows are no children of the list to insert before, yet their band is still used
        // up below, so it doesn't slip down to a later row.
        if (childIndexes[row] >= 0) {
            const LeaderboardReward* next = band + 1 < buffsAndRewards.size() ? &buffsAndRewards[band + 1] : nullptr;
            // Recorded indexes date from before any insertion, hence the offset. With rows at
            // places 0 to 9, three podium slots and bands at 0, 3 and 5, the band at 3 goes in at
            // 0 + 0 and the band at 5 at 2 + 1 = 3, directly before the row of place 5.
            if (AddPositionBuffOrReward(buffsAndRewards[band], next, childIndexes[row] + inserted, container)) {
                ++inserted;
            }
        }
        ++row;
        ++band;
    }
}

// Returns true only when a child was really added, because the caller shifts its later insert
// positions by that result. A band with neither an effective buff nor a reward adds nothing.
bool LeaderboardMenu::AddPositionBuffOrReward(const LeaderboardReward& current, const LeaderboardReward* next,
                                              int childIndex, Node& root) {
    const BuffConfig* buffConfig = current.buffId.empty() ? nullptr : gameConfig->GetBuff(current.buffId);
    const bool buffHasEffect =
        buffConfig != nullptr && buffConfig->buffEffect.has_value() && buffConfig->buffEffect->HasEffect();
    if (!buffHasEffect && !current.HasReward()) {
        return false;
    }
    auto* element =
        RenderUtil::InstantiateBlueprint<PvpLeaderboardBuffElement>(buffElementBlueprint.Get(), &root, childIndex);
    if (element == nullptr) {
        return false;
    }
    element->GetNode().SetActive(true);
    SetupBuffElement(*element, current, next, buffConfig, *menuSetup, assetBundleGroup);
    return true;
}

// Static, so it uses the setup and bundle group handed in rather than the members of the same
// name. Text, buff icons and the item lists are filled independently, as far as the element has a
// place for them.
void LeaderboardMenu::SetupBuffElement(PvpLeaderboardBuffElement& element, const LeaderboardReward& current,
                                       const LeaderboardReward* next, const BuffConfig* buffConfig,
                                       const MenuSetup& menuSetup, const std::string& assetBundleGroup) {
    if (element.positionText) {
        const std::string first = std::to_string(current.position + 1);
        std::string text;
        if (next == nullptr) {
            text = first + " - :";
        } else if (next->position == current.position + 1) {
            text = first + ":";
        } else {
            // The next band's start counted from 0 equals this band's last place counted from 1.
            // Starts of 3 and 10 give "4 - 10:", starts of 3 and 4 give "4:", and a start of 3
            // with no next band gives "4 - :".
            text = first + " - " + std::to_string(next->position) + ":";
        }
        element.positionText->SetText(text);
    }
    if (element.buffRoot) {
        RenderUtil::DestroyChildren(element.buffRoot.Get());
        // The element's own icon blueprint takes precedence over the one shared through the menu
        // setup.
        const Node* icon =
            element.statBuffIconBlueprint ? element.statBuffIconBlueprint.Get() : menuSetup.statBuffIcon.Get();
        if (buffConfig != nullptr && buffConfig->buffEffect.has_value() && icon != nullptr) {
            const SimpleBuffEffect effect(*buffConfig->buffEffect);
            UIUtils::SetupBuffEffects(&effect, *element.buffRoot, menuSetup, *icon);
        }
    }
    ShowItems(current.dailyReward, element.dailyRewardGroup, element.dailyRewardContainer, menuSetup, assetBundleGroup);
    ShowItems(current.weeklyReward, element.weeklyRewardGroup, element.weeklyRewardContainer, menuSetup,
              assetBundleGroup);
}

// Chooses between three states of the panel: an unranked player sees the first config's chest, a
// player whose place earns a reward sees that reward's chest, and a ranked player outside the
// rewards sees no chest.
void LeaderboardMenu::SetupCurrentReward(const PvpLeaderboard& page, const std::string& leaderboardId) {
    RenderUtil::DestroyChildren(currenChestRewardLocator.Get());
    const std::vector<LeaderboardRewardConfig> rewards =
        MainScheduleRewards(*userProgressionData, *gameConfig, leaderboardId);
    // A board of fewer bands tells no current reward: what the panel shows stays as it was.
    if (static_cast<int>(rewards.size()) < kMinRewardConfigs || !currentChestRewardGroup || !currenChestRewardLocator ||
        !seasonRewardText) {
        return;
    }
    const auto chestOf = [](const LeaderboardRewardConfig& config) -> const ChestConfig* {
        return config.reward != nullptr ? config.reward->GetChest() : nullptr;
    };

    if (page.heroPosition < 0) {
        PvpTournamentLeaderboardMenu::SetupSeasonalRewardsPanel(chestOf(rewards.front()), *currentChestRewardGroup,
                                                                *currenChestRewardLocator, *seasonRewardText, {}, {},
                                                                false);
        return;
    }
    int percent = 0;
    // Besides the index, the call fills percent, which matters only when the index is negative and
    // no reward matches the place.
    const int index = LeaderboardProgressionData::GetRewardIndexForPosition(page.heroPosition, page.numParticipants,
                                                                            rewards, percent);
    if (index >= 0) {
        const LeaderboardRewardConfig& config = rewards[static_cast<size_t>(index)];
        PvpTournamentLeaderboardMenu::SetupSeasonalRewardsPanel(chestOf(config), *currentChestRewardGroup,
                                                                *currenChestRewardLocator, *seasonRewardText,
                                                                config.positionPercentage, page.heroPosition, true);
        return;
    }
    // Rewards by absolute place say how far up the player stands instead.
    std::optional<int> shownPercent;
    if (!rewards.back().positionPercentage.has_value()) {
        shownPercent = percent;
    }
    PvpTournamentLeaderboardMenu::SetupSeasonalRewardsPanel(nullptr, *currentChestRewardGroup,
                                                            *currenChestRewardLocator, *seasonRewardText, shownPercent,
                                                            page.heroPosition, false);
}

// Looks the live event up again by its id, so handlers work with the current progression object.
// If the lookup returns null, the id is gone with it and the event stays null until the next
// Populate.
void LeaderboardMenu::OnFrame() {
    if (liveEvent != nullptr && userProgressionData != nullptr) {
        liveEvent = userProgressionData->liveEvents.GetLiveEvent(liveEvent->liveEventId, false);
    }
    SceneNodeExtensions::SetActiveNullSafe(yourPositionGroup.Get(), leaderboard != nullptr);
    SceneNodeExtensions::SetActiveNullSafe(debugPanel.Get(), settings != nullptr && settings->IsCheatMode());
}

// The lock makes further presses do nothing while a view is opening or open. After it is taken,
// each way out must release it: at once when there is no profile menu, otherwise through the
// callback given to the profile.
void LeaderboardMenu::OnPlayerPressed(const PvpLeaderboardPlayer& player) {
    if (viewSemaphore == nullptr || !viewSemaphore->Lock()) {
        return;
    }
    PlayerProfileMenu* profile = menuSystems->GetPlayerProfileMenu();
    if (profile == nullptr) {
        viewSemaphore->Release();
        return;
    }
    profile->Show(player.userId, player.avatarId, uiTrackingId, player.isPlayer,
                  Bind(this, [this] { viewSemaphore->Release(kProfileReleaseSeconds); }),
                  PlayerProfileMenu::Context::None, std::nullopt);
}

void LeaderboardMenu::OnYourPositionButton() {
    if (!scroller) {
        return;
    }
    // 1 is the top of the list, which is where the button leads when the player has no row on this
    // page.
    float target = 1;
    if (yourElement != nullptr) {
        target = UIUtils::GetNormalizedVerticalScrollValue2(scroller.Get(), &yourElement->GetNode(),
                                                            UIUtils::FocusOn::Middle, 0);
    }
    engine::ScrollView& scroll = *scroller;
    // The animation starts from the current scroll position, so a press in mid-scroll continues
    // from there without a jump. The lambda captures the scroll view itself and needs nothing from
    // this menu.
    engine::Tweens::Value(scroll, scroll.VerticalPosition(), target, kScrollSeconds, [view = &scroll](float position) {
        view->SetVerticalPosition(position);
    }).Eased(engine::Ease::ExpoOut);
}

void LeaderboardMenu::OnRewardsButtonPressed() {
    // The page is tested before Lock, because a lock taken first would stay held on this early
    // return.
    if (leaderboard == nullptr || viewSemaphore == nullptr || !viewSemaphore->Lock()) {
        return;
    }
    const std::string leaderboardId = liveEvent != nullptr ? liveEvent->leaderboardId : std::string();
    const std::vector<LeaderboardRewardConfig> rewards =
        MainScheduleRewards(*userProgressionData, *gameConfig, leaderboardId);
    // -1 tells the popup that no reward is the player's; an unranked player keeps it without a
    // lookup.
    int rewardIndex = -1;
    if (leaderboard->heroPosition >= 0) {
        // Needed for the call but not used here; the popup gets just the index.
        int percent = 0;
        rewardIndex = LeaderboardProgressionData::GetRewardIndexForPosition(
            leaderboard->heroPosition, leaderboard->numParticipants, rewards, percent);
    }

    PvpTournamentRewardsPopupConfig config;
    config.promotionalAssetId = "leaderboardrewardoverview_hero_challenge";
    config.header = LocalizationUtil::GetString("term:tournament/tournament_header_leaderboard_reward");
    config.description = LocalizationUtil::GetString("term:tournament/tournament_leaderboard_reward_description");
    if (liveEvent != nullptr && liveEvent->metaEvent2.has_value()) {
        config.promotionalAssetId = liveEvent->metaEvent2->leaderboardRewardOverviewPromotionalAssetId;
        config.header = LocalizationUtil::GetString("term:events/event_leaderboard_reward_header");
        config.description = LocalizationUtil::GetString("term:events/event_leaderboard_reward_description");
    }
    // Copied after the event's override above, so both ids name the same asset whichever source
    // was chosen.
    config.scrollablePromotionalAssetId = config.promotionalAssetId;
    // Runs for the popup later and tests the lock first, so a semaphore released in the meantime
    // is not released twice.
    PvpTournamentRewardsPopup::Show(*menuSystems, config, rewards, rewardIndex, Bind(this, [this] {
        if (viewSemaphore->IsLocked()) {
            viewSemaphore->Release();
        }
    }));
}

// Opens the status popup with fixed sample values, such as 33 gold for both item lists and an end
// time one hour ahead. It takes no lock, unlike the other handlers that open a view.
void LeaderboardMenu::OnDebugShowPvpStatusUpdatedPopup() {
    PvpStatusUpdatedPopup* popup = menuSystems->GetPvpStatusUpdatedPopup();
    if (popup == nullptr) {
        return;
    }
    const std::vector<ItemAmountConfig> gold = {ItemAmountConfig(gameConfig->standardItems.goldItem, 33)};
    const DateTime now = TimeManager::CurrentClientTimeUtc();
    // The event's own asset is used only for a season that has metaEvent2. The null test comes
    // first, so the button also works without a live event.
    const std::string& assetId =
        liveEvent != nullptr && liveEvent->type == LiveEventType::Season && liveEvent->metaEvent2.has_value()
            ? liveEvent->metaEvent2->dailyRewardChangedPromotionalAssetId
            : kPvpSimplePopupAssetId;
    popup->Show(
        assetId, 0, 0, -1, -1, std::nullopt, std::nullopt, now, gold, gold, now + TimeSpan::FromHours(1), std::nullopt,
        std::vector<PositionRewardProgressionData>{{.position = 1}, {.position = 2}}, false, [] {},
        "DebugShowPvpStatusUpdatedPopup", PvpStatusUpdatedPopup::Style::Pvp);
}

}  // namespace grix
