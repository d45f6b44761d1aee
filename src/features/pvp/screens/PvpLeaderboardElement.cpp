/*
 * Draws one player's row and answers to presses and to the list's visibility reports. Init does
 * all the filling and must run first: it copies the ids that a later press needs and builds the
 * line-up icons switched off. The list then reports through OnFullyVisible when those icons may be
 * seen. The row's height depends on how many icons were really created, so a player whose line-up
 * gives no icons gets a row of regular height.
 */
#include "features/pvp/screens/PvpLeaderboardElement.h"

#include <string>

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "content/units/UnitElement.h"
#include "content/units/UnitTypeConfig.h"
#include "core/engine/RenderUtil.h"
#include "core/engine/SceneNodeExtensions.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/layout/LayoutElement.h"
#include "features/profiles/screens/PlayerProfileMenu.h"
#include "features/units/screens/UnitIcon.h"
#include "progress/leaderboards/PvpLeaderboard.h"
#include "progress/pvp/PvpOpponentProgressionData.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/utils/UIUtilsTemplates.h"

namespace grix {
namespace {

/// The line-up reads in the board's own colour order.
constexpr UnitElement kLineupOrder[] = {UnitElement::RED, UnitElement::YELLOW, UnitElement::GREEN, UnitElement::PURPLE};

}  // namespace

void PvpLeaderboardElement::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, content, positionText, positionTop3Text, nameText, titleText, ratingText, avatarLocator,
                lineupRoot, lineupIconBlueprint, evenBackground, oddBackground, bronzeBackground, silverBackground,
                goldBackground, highlight, layoutElement, regularHeight, lineupHeight);
    GRIX_METHODS(archive, OnPressed, OnFullyVisible);
}

void PvpLeaderboardElement::Init(int64_t position, const PvpLeaderboardPlayer& player,
                                 const PvpOpponentProgressionData* playerData, MenuSystems& newMenuSystems,
                                 const MenuSetup& menuSetup, const GameConfig& gameConfig) {
    // The address is kept for later presses, so the menu systems must outlive this row. The ids
    // are copied and do not depend on the leaderboard entry staying alive.
    menuSystems = &newMenuSystems;
    userId = player.userId;
    me = player.isPlayer;
    avatarId = player.avatarId;

    const std::string place = std::to_string(position);
    positionText->SetText(place);
    if (positionTop3Text) {
        positionTop3Text->SetText(place);
    }
    // Another player's name is shown as typed.
    nameText->SetTextAsTyped(player.displayName);

    // Exactly one of the five backgrounds is chosen: place 2 gets silver and not the even stripe,
    // while place 4 gets even and place 5 gets odd. The two place labels swap on the same
    // condition.
    const bool top3 = position >= 1 && position <= 3;
    SceneNodeExtensions::SetActiveNullSafe(goldBackground.Get(), position == 1);
    SceneNodeExtensions::SetActiveNullSafe(silverBackground.Get(), position == 2);
    SceneNodeExtensions::SetActiveNullSafe(bronzeBackground.Get(), position == 3);
    SceneNodeExtensions::SetActiveNullSafe(evenBackground.Get(), !top3 && position % 2 == 0);
    SceneNodeExtensions::SetActiveNullSafe(oddBackground.Get(), !top3 && position % 2 != 0);
    positionText->GetNode().SetActive(!top3);
    if (positionTop3Text) {
        positionTop3Text->GetNode().SetActive(top3);
    }
    SceneNodeExtensions::SetActiveNullSafe(highlight.Get(), me);

    ratingText->SetText(std::to_string(player.rating));
    if (avatarLocator) {
        UIUtils::SetAvatar(*avatarLocator, player.avatar);
    }

    // Missing opponent data, an empty title id and an empty title name all end in an empty string,
    // which hides the label.
    if (titleText) {
        const std::string title =
            playerData != nullptr && !playerData->titleId.empty() ? menuSetup.GetPvpTitleName(playerData->titleId) : "";
        // The menu setup names the title in the player's language already.
        titleText->GetNode().SetActive(!title.empty());
        titleText->SetText(title);
    }

    int icons = 0;
    if (lineupRoot) {
        RenderUtil::DestroyChildren(lineupRoot.Get());
        for (const UnitElement element : kLineupOrder) {
            // Each step of the lookup may fail: no opponent data, no unit for this colour, an
            // unknown unit id or a unit without visuals. The colour is then left out without a
            // gap, and the remaining icons keep their order.
            const std::string* unitId = playerData != nullptr ? playerData->lineup.Find(element) : nullptr;
            const UnitTypeConfig* unit = unitId != nullptr && !unitId->empty() ? gameConfig.GetUnit(*unitId) : nullptr;
            if (unit == nullptr || unit->visuals == nullptr) {
                continue;
            }
            if (auto* icon = RenderUtil::InstantiateBlueprint<UnitIcon>(lineupIconBlueprint.Get(), lineupRoot.Get())) {
                icon->Show("PvpMenu", *unit->visuals, 0, 0);
                // Shown once the list finds the whole row in view.
                icon->GetNode().SetActive(false);
                // Only icons that were created count, since this number decides both the root's
                // visibility and the row's height.
                ++icons;
            }
        }
        lineupRoot->SetActive(icons > 0);
    }
    if (layoutElement) {
        layoutElement->SetPreferredHeight(icons > 0 ? lineupHeight : regularHeight);
    }
}

// A press before Init finds no menu systems and does nothing. The `me` flag goes along, so the
// profile knows whether it shows the player's own data.
void PvpLeaderboardElement::OnPressed() {
    if (menuSystems == nullptr) {
        return;
    }
    if (PlayerProfileMenu* profile = menuSystems->GetPlayerProfileMenu()) {
        profile->Show(userId, avatarId, "leaderboard", me, {}, PlayerProfileMenu::Context::None, std::nullopt);
    }
}

void PvpLeaderboardElement::SetShowContent(bool showContent) {
    SceneNodeExtensions::SetActiveNullSafe(content.Get(), showContent);
}

void PvpLeaderboardElement::OnFullyVisible(bool fullyVisible) {
    if (!lineupRoot) {
        return;
    }
    // This switches every child of the root, so anything added beside the icons would follow the
    // same visibility.
    for (Node* icon : lineupRoot->Children()) {
        icon->SetActive(fullyVisible);
    }
}

}  // namespace grix
