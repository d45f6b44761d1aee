/*
 * Shows the tournament's leaderboard and fills its rows and reward panels. The menu subscribes to
 * the leaderboard answers, requests the page of the event's board and hands the matching answer to
 * the embedded leaderboardMenu. Until then the held page is null, which is what switches the
 * groups between fetching and showing. Close and OnDestroy both end the subscription, and Close
 * also drops the page and its assets.
 */
#include "features/tournaments/screens/PvpTournamentLeaderboardMenu.h"

#include <utility>

#include "base/Archive.h"
#include "base/TimeSpan.h"
#include "content/catalogue/Chest.h"
#include "content/catalogue/Universe.h"
#include "content/items/ChestConfig.h"
#include "content/store/ChestConfigExtension.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "core/engine/SceneNodeExtensions.h"
#include "core/text/LocalizationUtil.h"
#include "core/text/StringReplaceParameters.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "features/leaderboards/logic/LeaderboardProgression.h"
#include "features/leaderboards/screens/LeaderboardMenu.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/leaderboards/PvpLeaderboard.h"
#include "progression/UserProgression.h"
#include "services/events/GameEventService.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/utils/UIUtilsTemplates.h"

namespace grix {
namespace {

constexpr double kPageCacheSeconds = 30;

}  // namespace

void PvpTournamentLeaderboardElement::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, positionText, nameText, pointsText, titleText, avatarLocator, highlight);
    GRIX_METHODS(archive, OnPressed);
}

// The position is printed as given, so the caller passes it counted from one. The labels, the
// avatar and the highlight are optional, so row layouts may leave them out.
void PvpTournamentLeaderboardElement::Init(const MenuSetup& menuSetup, int64_t position,
                                           const PvpLeaderboardPlayer& player, const Universe& universe, bool isMe,
                                           std::function<void()> newOnPressed) {
    onPressed = std::move(newOnPressed);
    if (positionText) {
        positionText->SetText(std::to_string(position));
    }
    if (nameText) {
        nameText->SetTextAsTyped(player.displayName);
    }
    if (titleText) {
        titleText->SetText(menuSetup.GetPvpTitleName(player.pvpTitleId));
    }
    SceneNodeExtensions::SetActiveNullSafe(highlight.Get(), isMe);
    if (pointsText) {
        pointsText->SetText(std::to_string(player.rating));
    }
    if (avatarLocator) {
        UIUtils::SetAvatar(*avatarLocator, universe.GetAvatarEntry(player.avatarId, isMe));
    }
}

void PvpTournamentLeaderboardElement::OnPressed() {
    // A row may be set up without an action, and calling an empty std::function would throw.
    if (onPressed) {
        onPressed();
    }
}

void PvpTournamentLeaderboardMenu::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, hasLeaderboardGroup, fetchingLeaderboardGroup, offlineGroup, leaderboardMenu);
}

// Must run before Show and Close, which use leaderboardMenu and the stored progression. The
// progression is not owned and has to outlive the menu.
void PvpTournamentLeaderboardMenu::Init(const Universe& universe, const MenuSetup& menuSetup, MenuSystems& menuSystems,
                                        UserProgression& newUserProgression, Settings* settings,
                                        ViewSemaphore& viewSemaphore, const GameConfig& gameConfig) {
    userProgression = &newUserProgression;
    leaderboardMenu->Init(newUserProgression.userProgressionData, universe, menuSetup, gameConfig, menuSystems,
                          settings, kAssetBundleGroup, &viewSemaphore, "herochallenge-leaderboard");
    GetNode().SetActive(false);
}

void PvpTournamentLeaderboardMenu::Show(std::shared_ptr<LiveEventProgressionData> newLiveEvent) {
    // While the menu is open, further calls change nothing, so a screen that refreshes often
    // doesn't request the page again. Switching to another event therefore takes a Close first.
    if (GetNode().IsActive() || newLiveEvent == nullptr) {
        return;
    }
    liveEvent = std::move(newLiveEvent);
    LeaderboardProgression& leaderboards = *userProgression->leaderboardProgression;
    // Removing the handler before adding it keeps it to a single subscription, even if the menu
    // was hidden without Close.
    leaderboards.onGetLeaderboard.Unsubscribe(this, &PvpTournamentLeaderboardMenu::OnGetLeaderboard);
    leaderboards.onGetLeaderboard.Subscribe(this, &PvpTournamentLeaderboardMenu::OnGetLeaderboard);
    // The old page must go before the request: it keeps the fetching group on until the answer,
    // and a reset afterwards would wipe an answer delivered during the request itself.
    leaderboard.reset();
    GetNode().SetActive(true);
    leaderboardMenu->Show();
    // Comes after the subscription, so that an answer given straight away still reaches
    // OnGetLeaderboard.
    leaderboards.RequestLeaderboard(liveEvent->leaderboardId, TimeSpan::FromSeconds(kPageCacheSeconds));
    UpdateGroups();
}

void PvpTournamentLeaderboardMenu::OnFrame() {
    if (userProgression == nullptr) {
        return;  // not initialised: a template shown on its own
    }
    // The connection can drop or return without an answer arriving, so the groups are checked each
    // frame.
    UpdateGroups();
}

// The first two groups are opposites that depend on the page alone. The offline group is
// independent of them and can stand over a page already loaded.
void PvpTournamentLeaderboardMenu::UpdateGroups() {
    SceneNodeExtensions::SetActiveNullSafe(hasLeaderboardGroup.Get(), leaderboard != nullptr);
    SceneNodeExtensions::SetActiveNullSafe(fetchingLeaderboardGroup.Get(), leaderboard == nullptr);
    SceneNodeExtensions::SetActiveNullSafe(offlineGroup.Get(), userProgression->gameEventService.IsOffline());
}

void PvpTournamentLeaderboardMenu::OnGetLeaderboard(const std::string& leaderboardId,
                                                    const std::shared_ptr<PvpLeaderboard>& page) {
    // The page is asked for and answered by the tournament's board id, which may differ from the event's own id.
    if (page == nullptr || liveEvent == nullptr || leaderboardId != liveEvent->leaderboardId) {
        return;
    }
    leaderboard = page;
    leaderboardMenu->Populate(page, nullptr, liveEvent);
    UpdateGroups();
}

// Unsubscribes first, so a late answer can't fill the menu again after it has been cleared. Works
// before Init too as far as the subscription goes, hence the check.
void PvpTournamentLeaderboardMenu::Close() {
    if (userProgression != nullptr) {
        userProgression->leaderboardProgression->onGetLeaderboard.Unsubscribe(
            this, &PvpTournamentLeaderboardMenu::OnGetLeaderboard);
    }
    Clear();
    GetNode().SetActive(false);
}

// The rows are cleared before the bundle group is unloaded, since they were set up with assets of
// that group.
void PvpTournamentLeaderboardMenu::Clear() {
    leaderboardMenu->Clear();
    leaderboard.reset();
    GrixAssets::UnloadAssetBundleGroup(kAssetBundleGroup);
}

// The menu can be destroyed without Close having run, and would then still be subscribed.
void PvpTournamentLeaderboardMenu::OnDestroy() {
    if (userProgression != nullptr) {
        userProgression->leaderboardProgression->onGetLeaderboard.Unsubscribe(
            this, &PvpTournamentLeaderboardMenu::OnGetLeaderboard);
    }
}

// Fills one reward panel: the chest model, and a line made of a place and a reward name. The chest
// is added under chestLocator without emptying it, so the caller provides an empty one.
void PvpTournamentLeaderboardMenu::SetupSeasonalRewardsPanel(const ChestConfig* chest, Node& chestGroup,
                                                             Node& chestLocator, engine::Label& text,
                                                             std::optional<int> percent,
                                                             std::optional<int64_t> position, bool getsReward) {
    chestGroup.SetActive(chest != nullptr);
    if (chest != nullptr) {
        if (const Chest* visuals = ChestConfigExtension::GetChestVisuals(chest)) {
            if (const Node* blueprint = visuals->LoadBlueprint(kAssetBundleGroup)) {
                RenderUtil::InstantiateBlueprint(blueprint, &chestLocator);
            }
        }
    }

    std::string prefix;
    // Percent goes before position: given 10 percent and position 4, the line names the top 10
    // percent; with position 4 alone it starts with "5", as positions count from zero. With
    // neither, a reward leaves the text empty and no reward gives the unranked wording.
    if (percent.has_value()) {
        StringReplaceParameters parameters;
        parameters.AddParameter("percent", *percent);
        prefix = LocalizationUtil::GetString("term:tournament/tournament_top_percent", parameters);
    } else if (position.has_value()) {
        prefix = std::to_string(*position + 1);
    } else if (getsReward) {
        text.SetText({});
        return;
    } else {
        prefix = LocalizationUtil::GetString("term:tournament/tournament_unranked_on_leaderboard");
    }
    // The name is read only where there is a reward; otherwise a text says that no chest is
    // earned. Position 0 with a chest named "X" gives "1: X".
    const std::string suffix = getsReward
                                   ? LocalizationUtil::GetString(ChestConfigExtension::GetDisplayName(chest))
                                   : LocalizationUtil::GetString("term:tournament/tournament_chest_reward_no_chest");
    // A band that pays items rather than a chest has no name to follow the place.
    text.SetText(suffix.empty() ? prefix : prefix + ": " + suffix);
}

}  // namespace grix
