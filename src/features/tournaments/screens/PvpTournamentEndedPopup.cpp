/*
 * Shows the result of a finished tournament and takes the player through claiming its reward. Show
 * adds up the record into three texts and fills the reward area, then the modal waits for
 * OnCloseButton. The button either claims the unclaimed main schedule or, when there is none, goes
 * straight to OnRewardClaimed, which ends the flow in one of three ways: refused claim, nothing to
 * open, or loot menu. The latter two pass through FinishTournament, which claims the live event
 * and resets the tournament state. The live event and the close callback kept by Show carry over
 * the wait for the claim's answer.
 */
#include "features/tournaments/screens/PvpTournamentEndedPopup.h"

#include <string>
#include <utility>

#include "base/Archive.h"
#include "base/Bind.h"
#include "content/catalogue/Chest.h"
#include "content/items/ChestConfig.h"
#include "content/items/ItemConfig.h"
#include "content/loot/Reward.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "features/leaderboards/logic/LeaderboardProgression.h"
#include "features/liveevents/logic/LiveEventsProgression.h"
#include "features/postgame/screens/LootOpeningMenu.h"
#include "features/postgame/screens/PostGameBackdrop.h"
#include "presentation/sound/SoundPlayer.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/herochallenge/HeroChallengeProgressionData.h"
#include "progress/leaderboards/LeaderboardProgressionData.h"
#include "progress/leaderboards/LeaderboardsProgressionData.h"
#include "progress/rewards/RewardResult.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalManager.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/topbar/TopBar.h"

namespace grix {
namespace {

// Shared by the popup and by the backdrop that takes its place behind the loot menu, so change it
// with both in mind.
constexpr int kDepth = 450;

/// The final place's reward while it waits to be claimed; null without a main schedule or once claimed.
const LeaderboardRewardScheduleData* UnclaimedMainSchedule(const LiveEventProgressionData& liveEvent) {
    const LeaderboardProgressionData* record = liveEvent.GetLeaderboard();
    if (record == nullptr) {
        return nullptr;
    }
    const LeaderboardRewardScheduleData* schedule = record->GetMainLeaderboardScheduleData();
    return schedule != nullptr && !schedule->claimed ? schedule : nullptr;
}

// The name, level and heading labels are optional in the layout; the labels held by Ref are
// written without this check.
void SetTextNullSafe(const OptionalRef<engine::Label>& label, const std::string& text) {
    if (label) {
        label->SetText(text);
    }
}

}  // namespace

void PvpTournamentEndedPopup::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, pointsText, winsLossesText, opponentsText, rewardGroup, rewardLocator, rewardName, rewardLevel,
                rewardHeading, buttonBlueprint, buttonText);
    GRIX_METHODS(archive, OnCloseButton);
}

// The services are kept as plain pointers and not owned, so they must outlive the popup. Init has
// to run before Show, which uses menuSystems and userProgression unchecked; only soundPlayer may
// be null.
void PvpTournamentEndedPopup::Init(UserProgression& newUserProgression, MenuSystems& newMenuSystems,
                                   SoundPlayer* newSoundPlayer, const MenuSetup& newMenuSetup,
                                   const GameConfig& newGameConfig) {
    userProgression = &newUserProgression;
    menuSystems = &newMenuSystems;
    soundPlayer = newSoundPlayer;
    menuSetup = &newMenuSetup;
    gameConfig = &newGameConfig;
    GetNode().SetActive(false);
}

// A null live event still opens the popup, with zeros in the texts and no reward. The callback is
// kept until one of the exits in OnRewardClaimed takes it.
void PvpTournamentEndedPopup::Show(std::shared_ptr<LiveEventProgressionData> newLiveEvent,
                                   std::shared_ptr<const Reward> reward, std::function<void()> newOnClose) {
    liveEvent = std::move(newLiveEvent);
    onClose = std::move(newOnClose);
    if (soundPlayer != nullptr) {
        soundPlayer->PvpTierUp();
    }
    GetNode().SetActive(true);

    int bouts = 0;
    int wins = 0;
    int losses = 0;
    int points = 0;
    // Wins and losses count duels, while the opponents are counted in bouts. With history bouts of
    // 3 won of 5 and 1 won of 3, and a running bout at 2 won and 0 lost, the texts read 3
    // opponents and "6/4": 3+1+2 wins, 2+2+0 losses.
    if (const HeroChallengeProgressionData* tournament =
            liveEvent != nullptr ? liveEvent->heroChallenge.get() : nullptr) {
        points = tournament->score.points;
        if (tournament->boutHistory) {
            for (const HeroChallengeCompletedBoutData& bout : *tournament->boutHistory) {
                ++bouts;
                wins += bout.matchesWon;
                losses += bout.matchesPlayed - bout.matchesWon;
            }
        }
        // A bout still on the record is not in the history loop above, so its opponent and the
        // duels decided so far are added here.
        if (tournament->bout) {
            ++bouts;
            wins += tournament->bout->GetNumWins();
            losses += tournament->bout->GetNumLosses();
        }
    }
    pointsText->SetText(std::to_string(points));
    opponentsText->SetText(std::to_string(bouts));
    winsLossesText->SetText(std::to_string(wins) + "/" + std::to_string(losses));
    // The popup can be shown again, and what an earlier Show placed on the locator would otherwise
    // stand beside the new reward.
    RenderUtil::DestroyChildren(rewardLocator.Get());

    // A leaderboard record decides the offer by its main schedule: missing or already claimed
    // hides the reward. Without a record there is nothing to check against, and the given reward
    // is shown.
    const bool offered = reward != nullptr && liveEvent != nullptr &&
                         (liveEvent->GetLeaderboard() == nullptr || UnclaimedMainSchedule(*liveEvent) != nullptr);
    rewardGroup->SetActive(offered);
    if (offered) {
        // The position counts from zero and is negative when unknown: 0 is shown as place 1, 4 as
        // place 5, and -1 picks the heading that names no place.
        const int place =
            userProgression->userProgressionData.leaderboards.GetMainLeaderboardPosition(liveEvent->leaderboardId);
        SetTextNullSafe(rewardHeading,
                        place >= 0 ? LocalizationUtil::GetString2("term:tournament/tournament_ended_reward_place")
                                         .Replace("place", place + 1)
                                         .ToString()
                                   : LocalizationUtil::GetString("term:tournament/tournament_ended_reward"));
        buttonText->SetText(LocalizationUtil::GetString("term:buttons/open"));
        // A chest is shown as one model under its own name; a reward without one is laid out item
        // by item. A chest whose visuals or blueprint can't be found still gets its name.
        if (const ChestConfig* chest = reward->GetChest()) {
            if (const Chest* visuals = RewardExtension::GetChestVisuals(*reward)) {
                if (const Node* blueprint = visuals->LoadBlueprint(kAssetBundleGroup)) {
                    RenderUtil::InstantiateBlueprint(blueprint, rewardLocator.Get());
                }
            }
            // The level label is emptied in each branch, so a text from the layout or an earlier
            // Show can't remain.
            SetTextNullSafe(rewardName, LocalizationUtil::GetString(chest->displayName));
            SetTextNullSafe(rewardLevel, {});
        } else {
            ShowRewardItems(*reward);
        }
    } else {
        buttonText->SetText(LocalizationUtil::GetString("term:buttons/got_it"));
        SetTextNullSafe(rewardName, {});
        SetTextNullSafe(rewardLevel, {});
    }
    menuSystems->modalManager.Show(*this, kTrackingId, kDepth, false, true, false, false, ModalGroup::Popups);
}

// The final places pay currencies as often as chests: each item stands on the locator with its amount, and the name
// says what they are.
void PvpTournamentEndedPopup::ShowRewardItems(const Reward& reward) {
    std::string names;
    for (const auto& [id, lootItem] : reward.GetItems()) {
        const int amount = lootItem.GetMin();
        // Entries without an item or with an amount of zero or less get neither icon nor name, so
        // they leave no stray comma behind.
        if (lootItem.item == nullptr || amount <= 0) {
            continue;
        }
        if (auto* icon = RenderUtil::InstantiateBlueprint<ItemIcon>(menuSetup->icon.Get(), rewardLocator.Get())) {
            icon->GetNode().SetActive(true);
            icon->Init(lootItem.item->ToItemVisuals(), *menuSetup, kAssetBundleGroup, amount);
        }
        // The separator goes before each name but the first: items A and B give "A, B", and a
        // single item gives "A".
        names += (names.empty() ? "" : ", ") + lootItem.item->GetDisplayName();
    }
    SetTextNullSafe(rewardName, names);
    SetTextNullSafe(rewardLevel, {});
}

// Reads the group that Show switched, so the answer is that of the last Show and does not change
// when the reward is claimed later.
bool PvpTournamentEndedPopup::IsRewardOffered() const {
    return rewardGroup->IsActive();
}

void PvpTournamentEndedPopup::OnCloseButton() {
    // The schedule is looked up again at the press rather than remembered from Show, so a reward
    // claimed in the meantime is not claimed twice. Without one, the shared exit runs with neither
    // error nor result and just finishes the tournament.
    const LeaderboardRewardScheduleData* schedule = liveEvent != nullptr ? UnclaimedMainSchedule(*liveEvent) : nullptr;
    if (schedule == nullptr) {
        OnRewardClaimed(std::nullopt, nullptr);
        return;
    }
    // The popup stays open until the answer arrives, as only OnRewardClaimed closes it.
    userProgression->leaderboardProgression->ClaimLeaderboardReward(
        liveEvent->leaderboardId, schedule->rewardScheduleId,
        Bind(this, [this](MaybeError error, std::shared_ptr<RewardResult> result) {
            OnRewardClaimed(std::move(error), std::move(result));
        }));
}

void PvpTournamentEndedPopup::OnRewardClaimed(MaybeError error, std::shared_ptr<RewardResult> result) {
    // A null loot menu stands for two cases, no result to open or no menu to open it in, and both
    // take the exit without loot below.
    LootOpeningMenu* loot = result != nullptr ? menuSystems->GetLootOpeningMenu() : nullptr;
    if (error || loot == nullptr) {
        // A refused claim keeps the reward on the board to claim later; the tournament stays unclaimed with it.
        if (error) {
            Close();
            // The callback is moved into a local before it runs, so it may show this popup again,
            // with a new callback, without replacing the function being executed.
            if (std::function<void()> closed = std::move(onClose)) {
                closed();
            }
            return;
        }
        // With nothing to open, the tournament is put away at once, and before the callback, so
        // that the caller finds the state already reset.
        FinishTournament();
        Close();
        if (std::function<void()> closed = std::move(onClose)) {
            closed();
        }
        return;
    }

    // The popup leaves before the backdrop and the loot menu come up. Its callback is not called
    // yet: it waits for the end of the loot.
    Close();
    if (PostGameBackdrop* backdrop = menuSystems->GetPostGameBackdrop()) {
        backdrop->ShowModal(false, {}, std::nullopt, true, ModalGroup::SlideUps, kDepth);
    }
    if (TopBar* topBar = MenuOf(menuSystems->topBar, false)) {
        topBar->Close();
    }
    loot->Show(result,
               Bind(this,
                    [this] {
                        if (PostGameBackdrop* shown = menuSystems->GetPostGameBackdrop(false)) {
                            shown->Close();
                        }
                        if (TopBar* bar = MenuOf(menuSystems->topBar, false)) {
                            bar->Show();
                        }
                        // Backdrop and top bar are restored first, then the tournament is
                        // finished, and the caller is told last, as it may rebuild screens from
                        // that state.
                        FinishTournament();
                        if (std::function<void()> closed = std::move(onClose)) {
                            closed();
                        }
                    }),
               true, true, ModalGroup::SlideUps, true, false);
}

// Claims the live event and drops the tournament's menu state. A refused claim must not get here,
// or the event would be claimed with its reward still open.
void PvpTournamentEndedPopup::FinishTournament() {
    if (liveEvent != nullptr) {
        userProgression->liveEventsProgression->ClaimLiveEvent(liveEvent.get());
    }
    menuSystems->states.tournament.ResetTournamentState();
}

// Also releases the bundle group under which Show loaded the chest and the item icons. It does not
// call onClose, so each exit has to do that itself.
void PvpTournamentEndedPopup::Close() {
    GetNode().SetActive(false);
    GrixAssets::UnloadAssetBundleGroup(kAssetBundleGroup);
}

}  // namespace grix
