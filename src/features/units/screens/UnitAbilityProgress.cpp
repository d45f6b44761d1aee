/*
 * Works out one ability's level and how far the player's items cover the cost of the next, then
 * writes both to the row's widgets. Init supplies the config and the progression; without the
 * progression Refresh returns at once and the row stays as it was. Each widget is optional and is
 * skipped when it is not set.
 */
#include "features/units/screens/UnitAbilityProgress.h"

#include <algorithm>

#include "base/Archive.h"
#include "battle/definitions/UnitRules.h"
#include "content/GameConfig.h"
#include "content/items/ItemAmountConfig.h"
#include "content/units/UnitConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "features/units/screens/UnitProfileElevationGroup.h"
#include "progress/UserProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"

namespace grix {

void UnitAbilityProgress::Describe(Archive& archive) {
    GRIX_FIELDS(archive, progressBar, levelText, progressBarRoot, unlockedRoot, elevation);
}

void UnitAbilityProgress::Init(const GameConfig& newGameConfig, const UserProgression& newUserProgression) {
    gameConfig = &newGameConfig;
    userProgression = &newUserProgression;
}

void UnitAbilityProgress::Refresh(const UnitConfig& unitConfig, UnitAbility ability, bool isBoosted) {
    if (userProgression == nullptr || unitConfig.unit == nullptr) {
        return;
    }
    const UserProgressionData& record = userProgression->userProgressionData;
    const UnitTypeConfig& type = *unitConfig.unit;
    int level = -1;
    fill = 0;
    // The unit has to be collected in either case; a boost stands in for the rank only.
    if (record.units.HasCollectedUnit(&type) &&
        (UnitCalculator::IsAbilityUnlockedAtRank(unitConfig.rank, ability) || isBoosted)) {
        level = unitConfig.GetAbilityLevel(ability);
        const int levels = static_cast<int>(type.attackStatsLevels.size());
        if (progressBarRoot) {
            // Levels count from zero: with 5 of them, the bar hides at level 4, the last.
            progressBarRoot->SetActive(level < levels - 1);
        }
        const ItemConfig* gold = gameConfig != nullptr ? gameConfig->standardItems.goldItem : nullptr;
        int needed = 0;
        int owned = 0;
        for (const ItemAmountConfig& cost : type.GetLevelUpCost(level).cost) {
            // Gold is left out, so the bar measures the other items alone.
            if (cost.item == nullptr || cost.item == gold) {
                continue;
            }
            needed += cost.amount;
            // Each item counts up to its own cost, so a surplus of one can't make up for another:
            // owning 30 and 0 where 10 of each is needed gives 10 of 20, a fill of 0.5.
            owned += std::min(record.items.GetAmountOf(cost.item), cost.amount);
        }
        // A cost with nothing but gold leaves needed at zero, and the test keeps that from being a
        // division by zero.
        fill = needed > 0 ? std::min(static_cast<float>(owned) / static_cast<float>(needed), 1.0f) : 0.0f;
    }
    shownLevel = level;
    if (progressBar) {
        progressBar->SetFillAmount(fill);
    }
    if (levelText) {
        levelText->GetNode().SetActive(level >= 0);
        if (level >= 0) {
            levelText->SetText(LocalizationUtil::GetString2("term:ui/ability_card_subheader_level")
                                   .Replace("level", level)
                                   .ToString());
        }
    }
    if (unlockedRoot) {
        unlockedRoot->SetActive(level >= 0);
    }
    if (elevation) {
        elevation->Show(unitConfig.GetNumActivateElevations(ability), unitConfig.GetNumMaxElevations());
    }
}

}  // namespace grix
