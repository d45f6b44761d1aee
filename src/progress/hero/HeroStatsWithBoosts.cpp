/*
 * Explains each hero stat as a base value plus boosts recorded by source. HeroStatsWithBoosts runs
 * SetBaseValues, Add and AddBuff over one table of stats, and each StatWithBoosts files the
 * amounts in BoostValues, from whose sums GetBoostedValue gets the final number.
 */
#include "progress/hero/HeroStatsWithBoosts.h"

#include "content/heroes/HeroStatsData.h"
#include "content/tuning/BuffConfig.h"
#include "progress/hero/HeroStatCalculator.h"

namespace grix {

namespace {

// Pairs each stat with its breakdown. A stat without a row here would be skipped silently by
// SetBaseValues, Add and AddBuff.
constexpr std::pair<int HeroStatsData::*, StatWithBoosts HeroStatsWithBoosts::*> kBreakdowns[] = {
    {&HeroStatsData::health, &HeroStatsWithBoosts::healthWithBoosts},
    {&HeroStatsData::maxMana, &HeroStatsWithBoosts::maxManaWithBoosts},
    {&HeroStatsData::spellPower, &HeroStatsWithBoosts::spellPowerWithBoosts},
    {&HeroStatsData::wallPower, &HeroStatsWithBoosts::wallPowerWithBoosts},
    {&HeroStatsData::colorBombPower, &HeroStatsWithBoosts::colorBombPowerWithBoosts},
    {&HeroStatsData::potency, &HeroStatsWithBoosts::potencyWithBoosts},
};

BoostSourceType BoostSourceOf(BuffOwner owner) {
    switch (owner) {
        case BuffOwner::Player:
            return BoostSourceType::Item;
        case BuffOwner::Guild:
            return BoostSourceType::Guild;
        case BuffOwner::LiveEvent:
            return BoostSourceType::Encounter;
    }
    // None tells AddBuff to leave out a buff whose owner has no case above.
    return BoostSourceType::None;
}

}  // namespace

// The source total takes every non-zero value, the detailed list only those that name a unit or an
// item, so the two can add up differently.
void BoostValues::AddValue(int value, BoostSourceType source, const BoostValueWithDetailedSource& detail) {
    if (value == 0) {
        return;
    }

    AddValueToValues(value, source);
    if (detail.IsValid()) {
        AddDetailedValue(value, source, detail);
    }
}

const std::vector<BoostValueWithDetailedSource>* BoostValues::GetDetailedSources(BoostSourceType source) const {
    return valuesWithDetailedSource.Find(source);
}

// Both sums change together here, which keeps accumulatedValue equal to the sum of values.
void BoostValues::AddValueToValues(int value, BoostSourceType source) {
    values[source] += value;
    accumulatedValue += value;
}

// detail is a copy, so AddBuff can pass one detail twice and have a different value stored each
// time.
void BoostValues::AddDetailedValue(int value, BoostSourceType source, BoostValueWithDetailedSource detail) {
    detail.value = value;
    valuesWithDetailedSource[source].push_back(std::move(detail));
}

void StatWithBoosts::AddBaseModifier(int value, BoostSourceType source, const BoostValueWithDetailedSource& detail) {
    baseModifiers.AddValue(value, source, detail);
}

void StatWithBoosts::AddBuff(int buffPercentage, int boostFromBuff, BoostSourceType source,
                             const BoostValueWithDetailedSource& detail) {
    percentageModifiers.AddValue(buffPercentage, source, detail);
    absoluteModifiers.AddValue(boostFromBuff, source, detail);
}

// Works on net sums: +10 and -10 from two sources cancel out, and a penalty alone is not a boost.
bool StatWithBoosts::IsBoosted() const {
    return baseModifiers.accumulatedValue > 0 || percentageModifiers.accumulatedValue > 0 ||
           absoluteModifiers.accumulatedValue > 0;
}

// A base of 100 with base modifiers of 20, 10 percent and 5 absolute is passed on as 120, 10 and
// 5.
int StatWithBoosts::GetBoostedValue() const {
    return HeroStatCalculator::GetHeroStat(baseValue + baseModifiers.accumulatedValue,
                                           percentageModifiers.accumulatedValue, absoluteModifiers.accumulatedValue);
}

void HeroStatsWithBoosts::SetBaseValues(const HeroStatsData& stats) {
    for (const auto& [stat, breakdown] : kBreakdowns) {
        (this->*breakdown).baseValue = stats.*stat;
    }
}

void HeroStatsWithBoosts::Add(const HeroStatsData& stats, int multiplier, BoostSourceType boostSourceType,
                              const BoostValueWithDetailedSource& valueWithDetailedSource) {
    if (boostSourceType == BoostSourceType::None) {
        return;
    }
    for (const auto& [stat, breakdown] : kBreakdowns) {
        (this->*breakdown).AddBaseModifier(multiplier * stats.*stat, boostSourceType, valueWithDetailedSource);
    }
}

void HeroStatsWithBoosts::AddBuff(const BuffConfig& buff) {
    const BoostSourceType source = BoostSourceOf(buff.owner);
    if (!buff.buffEffect || source == BoostSourceType::None) {
        return;
    }

    // Only a player's buff gets an item id; for guild and event buffs detail is not valid, so they
    // count in the totals alone.
    const BoostValueWithDetailedSource detail{.itemId = buff.owner == BuffOwner::Player ? buff.visualId : ""};
    const HeroStatsChange& change = buff.buffEffect->heroBuffEffect.statChange;
    for (const auto& [stat, breakdown] : kBreakdowns) {
        (this->*breakdown).AddBuff(change.percentage.*stat, change.absolute.*stat, source, detail);
    }
}

}  // namespace grix
