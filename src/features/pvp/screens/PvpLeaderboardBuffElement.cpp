/*
 * Fills one leaderboard row that shows a range of places together with the buff and the daily
 * reward in force there. HasContent decides whether a level deserves a row, and Init repeats that
 * test before it touches a widget, so a rejected level leaves the row unchanged. A level stores
 * just its 0-based start, which is why the text also needs the start of the level after it.
 */
#include "features/pvp/screens/PvpLeaderboardBuffElement.h"

#include <fmt/format.h>

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "core/engine/RenderUtil.h"
#include "core/engine/SceneNodeExtensions.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "progress/buffs/SimpleBuffEffect.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/utils/UIUtilsBuffs.h"

namespace grix {

void PvpLeaderboardBuffElement::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, positionText, buffRoot, dailyRewardGroup, dailyRewardContainer, weeklyRewardGroup,
                weeklyRewardContainer, statBuffIconBlueprint);
}

// The next level's 0-based start equals the 1-based number of the last place before it, so it is
// printed without adding one. Start 3 with next 8 gives "4 - 8:"; start 3 with next 4 leaves a
// single place and gives "4:".
std::string PvpLeaderboardBuffElement::PositionText(int position, const int* next) {
    if (next == nullptr) {
        return fmt::format("{} - :", position + 1);
    }
    if (*next == position + 1) {
        return fmt::format("{}:", position + 1);
    }
    return fmt::format("{} - {}:", position + 1, *next);
}

// A buff counts when its id resolves in the config and its effect does something, whereas a daily
// reward counts by being present, whatever its list holds.
bool PvpLeaderboardBuffElement::HasContent(const PvpLeaderboardMenu::BuffRewardLevel& level,
                                           const GameConfig& gameConfig) {
    const BuffConfig* buff = level.buff ? gameConfig.GetBuff(level.buff->buffId) : nullptr;
    return (buff != nullptr && buff->buffEffect && buff->buffEffect->HasEffect()) || level.dailyReward.has_value();
}

bool PvpLeaderboardBuffElement::Init(const PvpLeaderboardMenu::BuffRewardLevel& current,
                                     const PvpLeaderboardMenu::BuffRewardLevel* next, const GameConfig& gameConfig,
                                     const MenuSetup& menuSetup, const std::string& assetBundleGroup) {
    if (!HasContent(current, gameConfig)) {
        return false;
    }
    const BuffConfig* buff = current.buff ? gameConfig.GetBuff(current.buff->buffId) : nullptr;

    positionText->SetText(PositionText(current.position, next != nullptr ? &next->position : nullptr));
    // Earlier icons go first, so a repeated Init does not add a second set, and a level without a
    // buff ends with an empty root.
    RenderUtil::DestroyChildren(buffRoot.Get());
    if (buff != nullptr) {
        const SimpleBuffEffect effect(buff);
        UIUtils::SetupBuffEffects(&effect, *buffRoot, menuSetup, *statBuffIconBlueprint);
    }

    SceneNodeExtensions::SetActiveNullSafe(dailyRewardGroup.Get(), current.dailyReward.has_value());
    if (current.dailyReward && dailyRewardContainer) {
        RenderUtil::DestroyChildren(dailyRewardContainer.Get());
        for (const ItemAmountConfig& item : *current.dailyReward) {
            // An entry without an item has no visuals to draw and is passed over; the others still
            // get icons.
            if (item.item == nullptr) {
                continue;
            }
            if (auto* icon =
                    RenderUtil::InstantiateBlueprint<ItemIcon>(menuSetup.icon.Get(), dailyRewardContainer.Get())) {
                icon->GetNode().SetActive(true);
                icon->Init(item.item->ToItemVisuals(), menuSetup, assetBundleGroup, item.amount, false, false, true);
            }
        }
    }
    // The weekly reward is not handed out by the arena.
    SceneNodeExtensions::SetActiveNullSafe(weeklyRewardGroup.Get(), false);
    return true;
}

void PvpLeaderboardDividerElement::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, informationText);
}

}  // namespace grix
