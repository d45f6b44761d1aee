/*
 * Works out ranks, lucky successes, costs, sizes and sort order from the arguments alone. Nothing
 * is kept between calls; the luck roll alone has a side effect, as it advances the caller's random
 * generator. The spawn helpers pick a form, from the unit type or from the placement, and pass it
 * on to the general rule for cost or size.
 */
#include "battle/definitions/UnitRules.h"

#include <algorithm>
#include <array>

#include "battle/definitions/GameLogicConfig.h"
#include "battle/definitions/UnitType.h"
#include "battle/definitions/levels/Wave.h"
#include "battle/definitions/skills/SkillDefinition.h"
#include "battle/flow/GrixRandom.h"

namespace grix {

namespace {

constexpr int kSecondAttackUpgradeRank = 6;
constexpr int kSpellUpgradeRank = 4;

/// The last weight holds for every further success.
constexpr std::array kBonusWeights = {100, 100, 100, 90, 80, 70, 60, 50, 40, 35, 25};

// The offsets leave wide gaps between the groups. In row 5 with a sort value of 0, a wall gets
// -9995, a charging unit -995 and another unit 5. The order of the groups holds only while row
// plus sort value stays small against these gaps.
constexpr int kWallSortOffset = -10000;
constexpr int kChargingSortOffset = -1000;

int CapAtHighestRank(int skillRank, const SkillDefinition* skill) {
    return skill != nullptr ? std::min(skillRank, static_cast<int>(skill->skillRanks.size()) - 1) : skillRank;
}

}  // namespace

bool UnitCalculator::IsAbilityUnlockedAtRank(int rank, UnitAbility ability) {
    return rank >= (ability == UnitAbility::Attack ? kAttackUnlockRank : kSpellUnlockRank);
}

int UnitCalculator::GetAttackRank(int unitRank, const SkillDefinition* attack) {
    // Each comparison adds 0 or 1, so unit rank 1 gives 0, ranks 2 to 5 give 1, and 6 or more
    // gives 2. A skill with two ranks caps the last at 1.
    return CapAtHighestRank((unitRank >= kAttackUnlockRank) + (unitRank >= kSecondAttackUpgradeRank), attack);
}

int UnitCalculator::GetSpellRank(int unitRank, const SkillDefinition* spell) {
    return CapAtHighestRank(unitRank >= kSpellUpgradeRank ? 1 : 0, spell);
}

int UnitCalculator::GetBonusWeight(int index) {
    return kBonusWeights[std::clamp(index, 0, static_cast<int>(kBonusWeights.size()) - 1)];
}

int UnitCalculator::GetNumSuccessfulRolls(int rolls, int luck, IRandomIntGenerator& random) {
    // A draw equal to `luck` still succeeds. Without luck the generator is not touched.
    if (luck <= 0 || random.Next(100) > luck) {
        return 0;
    }

    int totalWeight = 0;
    for (int i = 0; i < rolls; ++i) {
        totalWeight += GetBonusWeight(i);
    }

    // Drawn even when there are no rolls: replays depend on the number of draws.
    int ticket = random.Next(totalWeight);
    // Walks the weights until the ticket is used up. With 5 rolls the total is 470: a ticket of
    // 150 falls to 50, then -50, and gives 2 successes; a ticket of 0 gives 1.
    int successes = 0;
    while (successes < rolls && ticket >= 0) {
        ticket -= GetBonusWeight(successes);
        ++successes;
    }
    return successes;
}

int UnitCalculator::GetPopulationCost(UnitForm form, const GameLogicConfig& config) {
    switch (form) {
        case UnitForm::Wall:
            return config.wallPopulationCost;
        case UnitForm::Column:
        case UnitForm::TorL:
            return config.matchedPopulationCost;
        case UnitForm::Large2x2:
            return config.large2x2PopulationCost;
        default:
            return config.unmatchedPopulationCost;
    }
}

int UnitCalculator::GetSpawnCost(const UnitType& type, const GameLogicConfig& config) {
    return GetPopulationCost(type.data.startingForm, config);
}

Vector2i UnitCalculator::GetSize(const UnitType* type, UnitForm form) {
    // Both sides must be positive, or the designed size is ignored as a whole and the form
    // decides.
    if (type != nullptr && type->data.size.x > 0 && type->data.size.y > 0) {
        return type->data.size;
    }
    return form == UnitForm::Large2x2 ? Vector2i::Two : Vector2i::One;
}

Vector2i UnitCalculator::GetSpawnSize(const UnitType& type) {
    return GetSize(&type, type.data.startingForm);
}

Vector2i UnitCalculator::GetSpawnSize(const WaveItem* waveItem) {
    if (waveItem == nullptr || waveItem->unitType == nullptr) {
        return Vector2i::Zero;
    }
    return GetSize(waveItem->unitType, waveItem->GetUnitFormToSpawn());
}

int UnitCalculator::GetSortOrder(bool isWall, bool isCharging, int y, int sortValue) {
    return y + (isWall ? kWallSortOffset : 0) + (isCharging ? kChargingSortOffset : 0) + sortValue;
}

bool UnitCalculator::FormIsAttacking(UnitForm form) {
    return form == UnitForm::Column || form == UnitForm::TorL || form == UnitForm::Large2x2;
}

}  // namespace grix
