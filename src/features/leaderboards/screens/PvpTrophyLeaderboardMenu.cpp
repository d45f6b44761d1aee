/*
 * Shows the board of PvP trophy scores as a scrolling list whose first three rows have their own
 * blueprints and roots. Init subscribes to the progression's leaderboard event and must run before
 * Show. Show reveals the menu, puts up the loading blocker and sends a request, which OnFrame
 * repeats until hasData is set. The answer comes through the event: OnGetTrophyLeaderboard swaps
 * the blocker for the scroll area, and UpdateLeaderboard rebuilds the rows from the board the
 * progression holds. Positions in that data count from zero, so one is added wherever they are
 * printed.
 */
#include "features/leaderboards/screens/PvpTrophyLeaderboardMenu.h"

#include <cstdint>
#include <limits>
#include <string>

#include "base/Archive.h"
#include "content/catalogue/modes/PvpConfiguration.h"
#include "core/engine/RenderUtil.h"
#include "core/engine/SceneNodeExtensions.h"
#include "core/text/LocalizationUtil.h"
#include "core/text/StringReplaceParameters.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/ScrollView.h"
#include "features/profiles/screens/PlayerProfileMenu.h"
#include "features/pvp/logic/PvpProgression.h"
#include "features/pvp/screens/PvpLeagueStyle.h"
#include "progress/leaderboards/PvpTrophyLeaderboard.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalManager.h"
#include "ui/widgets/utils/UIUtilsTemplates.h"

namespace grix {
namespace {

/// The place of a player whom the board does not rank.
constexpr int64_t kUnranked = std::numeric_limits<int64_t>::max();

}  // namespace

void PvpTrophyLeaderboardElement::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, positionText, playerNameText, playerTitleText, playerScoreText, trophyContainer,
                evenBackground, oddBackground, avatarLocator, youHighlightGroup, secondPlaceMedal, thirdPlaceMedal);
    GRIX_METHODS(archive, OnClicked);
}

// Calling an empty std::function throws, so a row that has no action yet ignores the press.
void PvpTrophyLeaderboardElement::OnClicked() {
    if (onClicked) {
        onClicked();
    }
}

void PvpTrophyLeaderboardElement::SetIsYou(bool isYou) {
    SceneNodeExtensions::SetActiveNullSafe(youHighlightGroup.Get(), isYou);
}

void PvpTrophyLeaderboardMenu::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, menuRoot, elementBlueprint, topElementBlueprint, secondAndThirdElementBlueprint,
                pvpSpacerElementBlueprint, firstElementRoot, secondAndThirdElementRoot, elementsRoot, loadingBlocker,
                scrollArea, scroller, playerPositionText);
    GRIX_METHODS(archive, Close);
}

// Keeps plain pointers to its arguments, so all three must outlive the menu.
void PvpTrophyLeaderboardMenu::Init(UserProgression& progression, MenuSystems& registry, const MenuSetup& setup) {
    userProgression = &progression;
    menuSystems = &registry;
    menuSetup = &setup;
    // The blueprints stay hidden and serve only to be copied; AddEntry and AddSeparator therefore
    // activate each copy they make.
    for (const Ref<Node>* blueprint :
         {&elementBlueprint, &topElementBlueprint, &secondAndThirdElementBlueprint, &pvpSpacerElementBlueprint}) {
        (*blueprint)->SetActive(false);
    }
    // The subscription lasts until OnMenuRelease whether the menu is visible or not, so an answer
    // that comes after Close still fills the rows.
    progression.pvpProgression->onGetTrophyLeaderboard.Subscribe(this,
                                                                 &PvpTrophyLeaderboardMenu::OnGetTrophyLeaderboard);
    GetNode().SetActive(false);
}

// Without a prior Init there is no subscription to end. Otherwise the object and method given here
// must match the pair given in Init.
void PvpTrophyLeaderboardMenu::OnMenuRelease() {
    if (userProgression != nullptr) {
        userProgression->pvpProgression->onGetTrophyLeaderboard.Unsubscribe(
            this, &PvpTrophyLeaderboardMenu::OnGetTrophyLeaderboard);
    }
}

// SetVisible comes first because Init and Close leave the node inactive.
void PvpTrophyLeaderboardMenu::Show(AModal* owner) {
    SetVisible(true);
    Setup();
    menuSystems->modalManager.Show(*this, kTrackingId, kDepth, false, true, false, false, ModalGroup::SlideUps);
    // With an owner, the menu is also registered as its sub-modal, along with a callback that
    // hides this menu.
    if (owner != nullptr) {
        menuSystems->modalManager.AddSubModal(*owner, GetNode(), [this] { Close(); });
    }
    ApplyLeagueStyle();
}

void PvpTrophyLeaderboardMenu::Setup() {
    // Cleared before the request goes out, so that an answer delivered during the call itself
    // still counts.
    hasData = false;
    RefreshTrophyLeaderboard();
}

// The rows of an earlier board are not destroyed here but hidden with the scroll area, until
// UpdateLeaderboard replaces them.
void PvpTrophyLeaderboardMenu::RefreshTrophyLeaderboard() {
    SceneNodeExtensions::SetActiveNullSafe(loadingBlocker.Get(), true);
    SceneNodeExtensions::SetActiveNullSafe(scrollArea.Get(), false);
    if (playerPositionText) {
        playerPositionText->SetText({});
    }
    userProgression->pvpProgression->RequestTrophyLeaderboard({});
}

void PvpTrophyLeaderboardMenu::OnFrame() {
    // The arena sends one request at a time and waits out its back-off: asking each frame is how this retries.
    if (!hasData) {
        userProgression->pvpProgression->RequestTrophyLeaderboard({});
    }
}

void PvpTrophyLeaderboardMenu::OnGetTrophyLeaderboard() {
    hasData = true;
    SceneNodeExtensions::SetActiveNullSafe(loadingBlocker.Get(), false);
    SceneNodeExtensions::SetActiveNullSafe(scrollArea.Get(), true);
    UpdateLeaderboard(&userProgression->pvpProgression->GetTrophyLeaderboard());
}

// Rebuilds everything from scratch. A null board leaves an empty list and keeps the old scroll
// target and position text.
void PvpTrophyLeaderboardMenu::UpdateLeaderboard(const PvpTrophyLeaderboard* leaderboard) {
    RenderUtil::DestroyChildren(firstElementRoot.Get());
    RenderUtil::DestroyChildren(secondAndThirdElementRoot.Get());
    RenderUtil::DestroyChildren(elementsRoot.Get());
    // These pointers refer to the rows just destroyed, so the list must be emptied together with
    // them.
    elements.clear();

    if (leaderboard != nullptr) {
        for (const PvpTrophyLeaderboardPlayer& player : leaderboard->topPlayers) {
            AddEntry(player);
        }
        const auto topCount = static_cast<int64_t>(leaderboard->topPlayers.size());
        // With 50 top players the places 0 to 49 are already listed, so 50 is the first that needs
        // the extra block of local players. An unranked hero passes this test too, being at the
        // largest int64_t.
        if (!leaderboard->localPlayers.empty() && leaderboard->heroPosition >= topCount) {
            AddSeparator();
            for (const PvpTrophyLeaderboardPlayer& player : leaderboard->localPlayers) {
                AddEntry(player);
            }
        }

        scrollTarget = 1;
        const auto rows = static_cast<int64_t>(elements.size());
        // A target of 1 means the first rows and 0 the last, where the local players stand. Inside
        // the top list the target falls with the place: heroPosition 10 among 50 rows gives 1 - 9
        // / 50 = 0.82. The spacer is not in elements and so does not count as a row.
        if (rows >= 2) {
            scrollTarget = leaderboard->heroPosition > topCount
                               ? 0.0f
                               : 1.0f - static_cast<float>(leaderboard->heroPosition - 1) / static_cast<float>(rows);
        }
        if (playerPositionText) {
            // Must be tested before the place is printed, because adding one to the largest
            // int64_t would overflow.
            if (leaderboard->heroPosition == kUnranked) {
                playerPositionText->SetText(LocalizationUtil::GetString("term:pvp/pvp_current_position_unranked"));
            } else {
                StringReplaceParameters parameters;
                parameters.AddParameter("position", std::to_string(leaderboard->heroPosition + 1));
                playerPositionText->SetText(LocalizationUtil::GetString("term:pvp/pvp_current_position", parameters));
            }
        }
    }
    ApplyLeagueStyle();
}

// The number of rows made so far picks the blueprint and root: row 0 is the top one, rows 1 and 2
// share the second kind, and from row 3 on they go into the scrolling list. The printed place and
// the medals follow player.position instead.
void PvpTrophyLeaderboardMenu::AddEntry(const PvpTrophyLeaderboardPlayer& player) {
    const int made = static_cast<int>(elements.size());
    const Node* blueprint = made == 0  ? topElementBlueprint.Get()
                            : made < 3 ? secondAndThirdElementBlueprint.Get()
                                       : elementBlueprint.Get();
    Node* root = made == 0 ? firstElementRoot.Get() : made < 3 ? secondAndThirdElementRoot.Get() : elementsRoot.Get();
    auto* row = RenderUtil::InstantiateBlueprint<PvpTrophyLeaderboardElement>(blueprint, root);
    // Nothing is added to elements here, so the next player takes the slot that this one would
    // have had.
    if (row == nullptr) {
        return;
    }
    row->GetNode().SetActive(true);
    if (row->playerNameText) {
        // Another player's name is shown as typed.
        row->playerNameText->SetTextAsTyped(player.displayName);
    }
    if (row->playerTitleText) {
        const std::string title = menuSetup->GetPvpTitleName(player.titleId);
        // The menu setup names the title in the player's language already.
        row->playerTitleText->SetText(title);
        // A player without a title has its name in the middle of the row.
        row->playerTitleText->GetNode().SetActive(!title.empty());
    }
    if (row->positionText) {
        row->positionText->SetText(std::to_string(player.position + 1));
    }
    if (row->playerScoreText) {
        row->playerScoreText->SetText(std::to_string(player.trophyScore));
    }
    if (row->avatarLocator) {
        UIUtils::SetAvatar(*row->avatarLocator, player.avatar);
    }
    SceneNodeExtensions::SetActiveNullSafe(row->secondPlaceMedal.Get(), player.position == 1);
    SceneNodeExtensions::SetActiveNullSafe(row->thirdPlaceMedal.Get(), player.position == 2);
    SceneNodeExtensions::SetActiveNullSafe(row->evenBackground.Get(), made % 2 == 0);
    SceneNodeExtensions::SetActiveNullSafe(row->oddBackground.Get(), made % 2 == 1);
    row->SetIsYou(player.isPlayer);
    if (row->trophyContainer) {
        // Removes any children that came with the copied blueprint before the player's own
        // trophies go in.
        RenderUtil::DestroyChildren(row->trophyContainer.Get());
        for (const PvpTrophy* trophy : player.trophies) {
            if (trophy != nullptr) {
                RenderUtil::InstantiateBlueprint(trophy->blueprintSmall.Get(), row->trophyContainer.Get());
            }
        }
    }
    elements.push_back(row);
    // The ids are captured as values of their own, not through the player reference, because the
    // press comes long after this call. The profile menu is looked up at the time of the press.
    row->SetOnClicked([this, userId = player.userId, avatarId = player.avatarId, me = player.isPlayer] {
        if (PlayerProfileMenu* profile = menuSystems->GetPlayerProfileMenu()) {
            profile->Show(userId, avatarId, "leaderboard", me, {}, PlayerProfileMenu::Context::None, std::nullopt);
        }
    });
}

void PvpTrophyLeaderboardMenu::AddSeparator() {
    if (Node* spacer = RenderUtil::InstantiateBlueprint(pvpSpacerElementBlueprint.Get(), elementsRoot.Get())) {
        spacer->SetActive(true);
    }
}

void PvpTrophyLeaderboardMenu::SetVisible(bool visible) {
    GetNode().SetActive(visible);
    if (visible && scroller) {
        scroller->SetVerticalPosition(scrollTarget);
    }
}

// Called on show and again after every rebuild, so that rows created later than the show are in
// place when the style is applied.
void PvpTrophyLeaderboardMenu::ApplyLeagueStyle() {
    PvpLeagueStyle::UpdateStyleWithCurrentLeague(userProgression->userProgressionData, GetNode(), *menuSetup, true);
}

void PvpTrophyLeaderboardMenu::OnModalBackButtonPressed(bool& consume) {
    // The key that closes the hall of fame goes no further: passed on, it would close the arena under it as well.
    consume = true;
    Close();
}

// Only hides the node; the rows, hasData and the subscription stay as they are.
void PvpTrophyLeaderboardMenu::Close() {
    GetNode().SetActive(false);
}

}  // namespace grix
