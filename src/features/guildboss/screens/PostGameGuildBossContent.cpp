/*
 * Fills the post-game panel of a guild boss battle and plays back the HP that the battle took from
 * the boss or crystal. Init must run first, since it stores the progression and menu setups that
 * the rest reads. Show then hides the panel for other battles, works out the damage, sets headers,
 * crystal and boss parts, and starts HpSequence. That routine cuts the damage into legs at the
 * buff thresholds it crossed and counts the bar and HP text through them, popping the buff figure
 * where it changed. The leg arithmetic sits in functions that take plain numbers and touch no
 * nodes.
 */
#include "features/guildboss/screens/PostGameGuildBossContent.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "base/Archive.h"
#include "base/Bind.h"
#include "base/Rounding.h"
#include "battle/definitions/levels/Level.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameRoundValues.h"
#include "battle/modes/GameEndData.h"
#include "content/world/LocationConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "engine/animation/Tween.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "features/guildboss/logic/GuildBossProgression.h"
#include "features/guildboss/screens/GuildBossTierColor.h"
#include "features/postgame/screens/PostGameMenuSetup.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/GuildBossEncounter.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/guild/GuildState.h"
#include "progress/guildboss/GuildBossBuffProgression.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/icons/GuildBossCrystal.h"
#include "ui/widgets/progress/ProgressBar2.h"
#include "ui/widgets/progress/SegmentedProgressBar.h"
#include "ui/widgets/utils/UIUtilsCounters.h"

namespace grix {

namespace {

constexpr const char* kBossDefeatedHeader = "term:ui/guild_sub_header_boss_defeated";
constexpr const char* kOutOfTurnsHeader = "term:ui/boss_hack_header_survived_many_turns";
constexpr const char* kOutOfTurnsSubHeader = "term:ui/boss_hack_message_survived_many_turns";
constexpr const char* kCrystalShatteredHeader = "term:guild_boss/guild_boss_crystal_shattered";

/// The next-buff and shattered sub-header terms of a crystal.
struct CrystalTerms {
    GuildBossEncounterType type;
    const char* nextBuff;
    const char* shattered;
};

// One row for each crystal colour, and none for Boss. A type without a row gets no sub-header,
// because GetCrystalHeaderStrings skips that text when the lookup finds nothing.
constexpr CrystalTerms kCrystalTerms[] = {
    {GuildBossEncounterType::Blue, "term:guild_boss/guild_boss_next_blue_crystal_buff",
     "term:guild_boss/guild_boss_blue_crystal_shattered_effect"},
    {GuildBossEncounterType::Green, "term:guild_boss/guild_boss_next_green_crystal_buff",
     "term:guild_boss/guild_boss_green_crystal_shattered_effect"},
    {GuildBossEncounterType::Purple, "term:guild_boss/guild_boss_next_purple_crystal_buff",
     "term:guild_boss/guild_boss_purple_crystal_shattered_effect"},
    {GuildBossEncounterType::Red, "term:guild_boss/guild_boss_next_red_crystal_buff",
     "term:guild_boss/guild_boss_red_crystal_shattered_effect"},
    {GuildBossEncounterType::Yellow, "term:guild_boss/guild_boss_next_yellow_crystal_buff",
     "term:guild_boss/guild_boss_yellow_crystal_shattered_effect"},
};

// Null when the type has no row. The pointer leads into the constant table, so it stays valid
// after the call.
const CrystalTerms* TermsOf(GuildBossEncounterType type) {
    const auto found = std::ranges::find(kCrystalTerms, type, &CrystalTerms::type);
    return found != std::end(kCrystalTerms) ? &*found : nullptr;
}

// Null when the battle had no encounter or its encounter is not a guild boss one. Show checks this
// before it starts HpSequence, which dereferences the result without a check.
const GuildBossEncounter* RaidOf(const GameEndData& gameEndData) {
    const Encounter* encounter = gameEndData.gameRoundValues.encounter.get();
    return encounter != nullptr ? encounter->guildBoss.get() : nullptr;
}

// HP as a share of the total, from 0 to 100: 750 of 1000 gives 75. The casts keep the division
// from dropping to whole numbers. Callers must rule out a total of zero first, as there is no
// check here.
float Percent(int hp, int totalHp) {
    return static_cast<float>(hp) / static_cast<float>(totalHp) * 100.0f;
}

}  // namespace

void PostGameGuildBossContent::DamageToLocalizedString::Describe(Archive& archive) {
    GRIX_FIELDS(archive, minDamage, text);
}

void PostGameGuildBossContent::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, headerText, damageDealtText, subText, hpLeftProgressText, crystalBuffValue, crystalDamageRoot,
                bossDamageRoot, bossIconRoot, crystalIconRoot, crystalBuffRoot, crystalBuffChangeTextContainer,
                crystalRoot, dividerContainer, guildBossGemLoot, guildBossCurrencyLoot, bossIconGroup, crystalBuffIcon,
                guildBossCrystalBlueprint, hpBar, invisibleDividerBlueprint);
    GRIX_FIELDS(archive, visibleDividerBlueprint, headerStrings, subHeaderStrings);
}

// Keeps pointers, not copies, so the progression and both setups must outlive this component.
void PostGameGuildBossContent::Init(UserProgression& newUserProgression, const MenuSetup& newMenuSetup,
                                    const PostGameMenuSetup& newPostGameMenuSetup) {
    userProgression = &newUserProgression;
    userProgressionData = &newUserProgression.userProgressionData;
    menuSetup = &newMenuSetup;
    postGameMenuSetup = &newPostGameMenuSetup;
    // The blueprints are nodes to copy from, so they are switched off here and their copies are
    // switched on where they are made.
    for (Node* blueprint :
         {guildBossCrystalBlueprint.Get(), visibleDividerBlueprint.Get(), invisibleDividerBlueprint.Get()}) {
        if (blueprint != nullptr) {
            blueprint->SetActive(false);
        }
    }
}

// The last row whose minimum is reached wins, so the table has to be in ascending order of
// minDamage. With rows at 0, 1000 and 5000, a damage of 3000 takes the 1000 row. The result is
// empty when no row is reached.
std::string PostGameGuildBossContent::TermForDamage(const std::vector<DamageToLocalizedString>& table,
                                                    int damageDealt) {
    std::string term;
    for (const DamageToLocalizedString& row : table) {
        if (row.minDamage <= damageDealt) {
            term = row.text;
        }
    }
    return term;
}

void PostGameGuildBossContent::Show(std::shared_ptr<const GameEndData> gameEndData, Node& postGameMenu) {
    const Encounter* encounter = gameEndData != nullptr ? gameEndData->gameRoundValues.encounter.get() : nullptr;
    const GuildBossEncounter* raid = gameEndData != nullptr ? RaidOf(*gameEndData) : nullptr;
    // The location must be a guild boss one and the encounter must carry raid data. The calls
    // below rely on this check and use the encounter and its raid without testing them again.
    if (encounter == nullptr || encounter->location == nullptr ||
        encounter->location->type != LocationType::GuildBoss || raid == nullptr) {
        GetNode().SetActive(false);
        return;
    }
    // Also covers a Show before Init, since both progression pointers are set there together.
    // Unlike the branch above, it leaves the node's visibility as it was.
    if (userProgressionData == nullptr || userProgressionData->guild.GetGuildState() == nullptr) {
        return;
    }
    if (userProgression->guildBossProgression) {
        GuildBossTierColor::UpdateTierColors(userProgression->guildBossProgression->GetCurrentGuildBossTierVisualId(),
                                             postGameMenu, *menuSetup);
    }
    // A killing blow can leave HP below zero, and the clamp keeps the excess out of the damage:
    // from 800 HP down to -20 counts as 800 dealt, not 820.
    const int hpLeft = std::max(0, gameEndData->enemyHpLeft);
    const BattleConfig* battleConfig = gameEndData->gameRoundValues.battleConfig.get();
    const int damageDealt = (battleConfig != nullptr ? battleConfig->enemyStartHp : 0) - hpLeft;
    const GuildBossEncounterType type = raid->encounterType;
    const bool isBoss = type == GuildBossEncounterType::Boss;
    const bool won = gameEndData->IsVictory();

    UpdateHeaderTexts(*gameEndData, isBoss, damageDealt, hpLeft, type, won);
    if (damageDealtText) {
        damageDealtText->SetText(std::to_string(damageDealt));
    }
    UpdateCrystalContent(isBoss, type);
    UpdateBossContent(*gameEndData, isBoss);
    // Texts and icons are filled before the panel is switched on, so it doesn't come up with old
    // content.
    GetNode().SetActive(true);
    // The routine takes over the shared pointer, which keeps the battle's data alive through its
    // waits. The move has to stay last, as the calls above still read gameEndData.
    StartRoutine(HpSequence(std::move(gameEndData), hpLeft, damageDealt));
}

void PostGameGuildBossContent::UpdateHeaderTexts(const GameEndData& gameEndData, bool isBoss, int damageDealt,
                                                 int enemyHpLeft, GuildBossEncounterType encounterType, bool won) {
    std::string header;
    std::string subHeader;
    if (isBoss) {
        GetBossHeaderStrings(gameEndData, damageDealt, won, header, subHeader);
    } else {
        GetCrystalHeaderStrings(damageDealt, enemyHpLeft, encounterType, header, subHeader);
    }
    if (headerText) {
        headerText->SetText(header);
    }
    if (subText) {
        subText->SetText(subHeader);
        // A beaten boss has a header only: GetBossHeaderStrings leaves the sub-header empty on a
        // win, so its label is hidden.
        subText->GetNode().SetActive(!(won && isBoss));
    }
}

// Picks by priority: a win first, then running out of turns, and only then the damage tables.
// Strings with no matching term stay as the caller passed them, which is empty.
void PostGameGuildBossContent::GetBossHeaderStrings(const GameEndData& gameEndData, int damageDealt, bool won,
                                                    std::string& header, std::string& subHeader) const {
    if (won) {
        header = LocalizationUtil::GetString(kBossDefeatedHeader);
        return;
    }
    if (gameEndData.gameResultReason == ResultReason::NoMoreTurns) {
        subHeader = LocalizationUtil::GetString(kOutOfTurnsSubHeader);
        header = LocalizationUtil::GetString(kOutOfTurnsHeader);
        return;
    }
    const std::string headerTerm = TermForDamage(headerStrings, damageDealt);
    const std::string subHeaderTerm = TermForDamage(subHeaderStrings, damageDealt);
    if (!headerTerm.empty()) {
        header = LocalizationUtil::GetString(headerTerm);
    }
    if (!subHeaderTerm.empty()) {
        subHeader = LocalizationUtil::GetString(subHeaderTerm);
    }
}

void PostGameGuildBossContent::GetCrystalHeaderStrings(int damageDealt, int enemyHpLeft,
                                                       GuildBossEncounterType encounterType, std::string& header,
                                                       std::string& subHeader) const {
    const CrystalTerms* terms = TermsOf(encounterType);
    const GuildBossBuffProgression buffs(*userProgressionData, userProgression->universe);
    // What counts here is the crystal's remaining HP, not the battle's result: any HP left leads
    // to the next-buff text, and exactly zero to the shattered one. Show has already clamped the
    // value, so it can't be negative.
    if (enemyHpLeft != 0) {
        const std::string headerTerm = TermForDamage(headerStrings, damageDealt);
        if (!headerTerm.empty()) {
            header = LocalizationUtil::GetString(headerTerm);
        }
        if (terms != nullptr) {
            int levelHp = 0;
            int levelBuff = 0;
            // Fills both out parameters: the HP at which the next buff level is reached and the
            // buff it gives. The text needs the damage still missing, hence the subtraction below:
            // with 620 HP left and a level at 500, it says 120.
            buffs.GetNextBuffLevel(encounterType, levelHp, levelBuff);
            subHeader = LocalizationUtil::GetString2(terms->nextBuff)
                            .Replace("hp_left", std::to_string(enemyHpLeft - levelHp))
                            .Replace("amount", std::to_string(levelBuff))
                            .ToString();
        }
        return;
    }
    header = LocalizationUtil::GetString(kCrystalShatteredHeader);
    if (terms != nullptr) {
        subHeader = LocalizationUtil::GetString2(terms->shattered)
                        .Replace("total_buff", std::to_string(buffs.GetMaxIntBuffFrom(encounterType)))
                        .ToString();
    }
}

void PostGameGuildBossContent::UpdateCrystalContent(bool isBoss, GuildBossEncounterType encounterType) {
    for (Node* node : {crystalDamageRoot.Get(), crystalIconRoot.Get()}) {
        if (node != nullptr) {
            node->SetActive(!isBoss);
        }
    }
    // The crystal parts are hidden by now, so a boss fight has nothing more to fill in.
    if (isBoss) {
        return;
    }
    if (crystalRoot) {
        // Clears the crystal of an earlier Show, so that repeated calls don't stack copies under
        // the root.
        RenderUtil::DestroyChildren(crystalRoot.Get(), true);
        if (auto* crystal = RenderUtil::InstantiateBlueprint<GuildBossCrystal>(guildBossCrystalBlueprint.Get(),
                                                                               crystalRoot.Get())) {
            crystal->GetNode().SetActive(true);
            const GuildState* state = userProgressionData->guild.GetGuildState();
            crystal->Setup(state != nullptr ? state->GetCrystalDamage(encounterType) : 0, encounterType);
        }
    }
    if (crystalBuffIcon) {
        crystalBuffIcon->SetSprite(menuSetup->GetGuildBossCrystalBuffIcon(encounterType));
    }
}

// Reads the encounter unchecked, relying on Show's test. An encounter without a level returns
// early, after the damage root is switched but before the icon is touched.
void PostGameGuildBossContent::UpdateBossContent(const GameEndData& gameEndData, bool isBoss) {
    if (bossDamageRoot) {
        bossDamageRoot->SetActive(isBoss);
    }
    const Level* level = gameEndData.gameRoundValues.encounter->level;
    if (level == nullptr) {
        return;
    }
    if (bossIconGroup) {
        bossIconGroup->SetActive(isBoss);
    }
    if (bossIconRoot) {
        bossIconRoot->SetActive(true);
        RenderUtil::DestroyChildren(bossIconRoot.Get(), true);
        RenderUtil::InstantiateBlueprint(level->iconBlueprint, GrixAssets::GroupFor(false), bossIconRoot.Get());
    }
}

// Returns the thresholds that this battle pushed the HP through, in the order in which they were
// given. A total of zero or less gives none, which also keeps Percent from dividing by zero.
std::vector<double> PostGameGuildBossContent::GetBuffThresholdsCrossed(int startHp, int endHp, int totalHp,
                                                                       const std::vector<double>& buffThresholds) {
    std::vector<double> crossed;
    if (totalHp <= 0) {
        return crossed;
    }
    const float startPercent = Percent(startHp, totalHp);
    const float endPercent = Percent(endHp, totalHp);
    for (const double threshold : buffThresholds) {
        // The start must lie strictly above the threshold, while the end may rest on it. A battle
        // from 80 to 75 percent thus crosses 75, and the next one from 75 to 60 does not cross it
        // again. The threshold is cast to float to compare at the precision of the percents.
        if (startPercent > static_cast<float>(threshold) && endPercent <= static_cast<float>(threshold)) {
            crossed.push_back(threshold);
        }
    }
    return crossed;
}

// Splits the damage into one leg more than the thresholds crossed. With a total of 1000, a start
// of 800, damage of 500 and thresholds 75, 50 and 25, the HP ends at 30 percent and crosses 75 and
// 50. The legs count damage from 0 to 50, 50 to 300 and 300 to 500. Thresholds must come in
// descending order, or the count would run backwards between legs.
std::vector<AnimationStep> PostGameGuildBossContent::GetHpSequenceSteps(bool isCrystal,
                                                                        const std::vector<double>& buffThresholds,
                                                                        int totalHp, int startHp, int damageDealt,
                                                                        const std::function<int(double)>& buffAt) {
    std::vector<AnimationStep> steps;
    if (totalHp <= 0) {
        // Nothing to measure against: the count runs in one leg.
        steps.push_back(AnimationStep{.endValue = damageDealt, .maxValue = damageDealt, .duration = kMinStepSeconds});
        return steps;
    }
    const int endHp = startHp - damageDealt;
    const std::vector<double> crossed = GetBuffThresholdsCrossed(startHp, endHp, totalHp, buffThresholds);
    const size_t count = crossed.size();
    // Crystal legs share one time budget, so more crossings make each leg's cap shorter. A boss
    // has a fixed cap per leg.
    const float cap = isCrystal ? kCrystalStepsSeconds / static_cast<float>(count + 1) : kBossStepCapSeconds;
    const float perDamage = static_cast<float>(damageDealt) * kSecondsPerPoint;
    // The time comes from the whole damage, not the leg's part, so all legs last equally long. The
    // minimum is tested first and applies to small damage even where the cap is lower.
    const float duration = perDamage < kMinStepSeconds ? kMinStepSeconds : std::min(perDamage, cap);
    const double startPercent = Percent(startHp, totalHp);
    const double endPercent = Percent(endHp, totalHp);

    for (size_t k = 0; k <= count; ++k) {
        const double fromPercent = k == 0 ? startPercent : crossed[k - 1];
        const double toPercent = k == count ? endPercent : crossed[k];
        // The first and last legs use the exact start and end HP. Going through percent and
        // truncating could miss by a point, and the last leg has to end on exactly damageDealt.
        const int fromHp = k == 0 ? startHp : static_cast<int>(fromPercent / 100 * totalHp);
        const int toHp = k == count ? endHp : static_cast<int>(toPercent / 100 * totalHp);
        // A leg's end percent is the next leg's start percent, so both look up the same buff there
        // and a change is seen in one leg, not two.
        steps.push_back(AnimationStep{.startValue = startHp - fromHp,
                                      .endValue = startHp - toHp,
                                      .maxValue = damageDealt,
                                      .duration = duration,
                                      .secondaryValueStart = buffAt ? buffAt(fromPercent) : 0,
                                      .secondaryValueEnd = buffAt ? buffAt(toPercent) : 0});
    }
    return steps;
}

std::vector<AnimationStep> PostGameGuildBossContent::GetHpSequenceSteps(GuildBossEncounterType encounterType,
                                                                        const std::vector<double>& buffThresholds,
                                                                        int totalHp, int startHp,
                                                                        int damageDealt) const {
    const GuildBossBuffProgression buffs(*userProgressionData, userProgression->universe);
    // The lambda holds buffs by reference, which works because the called function uses it before
    // returning and doesn't keep it.
    return GetHpSequenceSteps(
        encounterType != GuildBossEncounterType::Boss, buffThresholds, totalHp, startHp, damageDealt,
        [&buffs, encounterType](double percent) { return buffs.GetIntBuffFrom(encounterType, percent); });
}

engine::Routine PostGameGuildBossContent::HpSequence(std::shared_ptr<const GameEndData> gameEndData, int hpLeft,
                                                     int damageDealt) {
    const GuildBossEncounterType type = RaidOf(*gameEndData)->encounterType;
    const bool isCrystal = type != GuildBossEncounterType::Boss;
    const GuildBossBuffProgression buffs(*userProgressionData, userProgression->universe);
    const std::vector<double> thresholds = buffs.GetBuffThresholdsPercentFrom(type);
    const BattleConfig* battleConfig = gameEndData->gameRoundValues.battleConfig.get();
    const int total = battleConfig != nullptr ? battleConfig->enemyMaxHp : 0;
    // Undoes Show's subtraction to get the HP at the start of the battle.
    const int startHp = hpLeft + damageDealt;

    // The bar shows the damage taken.
    hpBar->SetProgress(static_cast<float>(total - startHp), total, false, false);
    if (hpLeftProgressText) {
        hpLeftProgressText->SetText(std::to_string(startHp) + "/" + std::to_string(total));
    }
    if (crystalBuffValue) {
        const double startPercent = total > 0 ? static_cast<double>(Percent(startHp, total)) : 0;
        crystalBuffValue->SetText(std::to_string(buffs.GetIntBuffFrom(type, startPercent)));
    }
    if (dividerContainer) {
        RenderUtil::DestroyChildren(dividerContainer.Get(), true);
        const int count = static_cast<int>(thresholds.size());
        // Runs one past the thresholds, so the last divider, at the very end of the bar, is an
        // invisible one. Placement goes by count and not by the thresholds' values: three of them
        // stand at 1/4, 2/4 and 3/4, and the invisible one at 4/4.
        for (int index = 0; index <= count; ++index) {
            const Node* blueprint = index < count ? visibleDividerBlueprint.Get() : invisibleDividerBlueprint.Get();
            if (Node* divider = RenderUtil::InstantiateBlueprint(blueprint, dividerContainer.Get())) {
                divider->SetActive(true);
                SegmentedProgressBar::PlaceElementAtProgress(static_cast<float>(index + 1), count + 1, *divider,
                                                             hpBar->progressImage->GetNode(), true);
            }
        }
    }
    co_await engine::Wait::Seconds(kStartPause);

    const float stepInterval = isCrystal ? kCrystalPopSeconds : 0;
    const float popScale = postGameMenuSetup != nullptr ? postGameMenuSetup->buffThresholdAnimScale : 1;
    for (const AnimationStep& step : GetHpSequenceSteps(type, thresholds, total, startHp, damageDealt)) {
        const int change = step.secondaryValueEnd - step.secondaryValueStart;
        // The pop needs a crystal whose buff really changed in this leg. Other legs just count.
        const bool animate = isCrystal && change != 0;
        hpBar->CountUp(total + step.startValue - startHp, total + step.endValue - startHp, total, {}, {}, false, false,
                       step.duration, 0);
        if (hpLeftProgressText) {
            UIUtils::CountUp(
                *this, step.startValue, step.endValue, step.duration, 0, [] {},
                [text = hpLeftProgressText, startHp, total](float value) {
                    // Runs on later frames, so the label is tested again on each call. The counter
                    // rises with the damage while the text shows the HP left, hence the
                    // subtraction.
                    if (text) {
                        const int shown = startHp - static_cast<int>(RoundHalfEven(value));
                        text->SetText(std::to_string(shown) + "/" + std::to_string(total));
                    }
                },
                [] {});
        }
        // Waits as long as the counters run, so the buff pops once the bar has reached the leg's
        // end.
        co_await engine::Wait::Seconds(step.duration);
        if (animate) {
            ScaleBuff(popScale, stepInterval, true);
            if (crystalBuffChangeTextContainer) {
                UIUtils::TextChangePopup(crystalBuffChangeTextContainer->Position(), 0, change,
                                         *crystalBuffChangeTextContainer, *menuSetup);
            }
            if (crystalBuffValue) {
                crystalBuffValue->SetText(std::to_string(step.secondaryValueEnd));
            }
        }
        // Holds the enlarged figure for a moment. For a boss the interval is zero.
        co_await engine::Wait::Seconds(stepInterval);
        if (animate) {
            // Shrinking is not awaited, so the next leg starts counting while the figure returns
            // to its normal size.
            ScaleBuff(1, stepInterval * 0.5f, false);
        }
    }
}

// Scales the HP text and the crystal's buff together, skipping whichever is not set. The flag only
// selects the easing curve, and without a post-game setup the tween keeps its default easing.
void PostGameGuildBossContent::ScaleBuff(float scale, float seconds, bool up) {
    const engine::Curve* curve = postGameMenuSetup == nullptr ? nullptr
                                 : up                         ? &postGameMenuSetup->buffTresholdAnimScaleUpCurve
                                                              : &postGameMenuSetup->buffTresholdAnimScaleDownCurve;
    for (Node* node : {hpLeftProgressText ? &hpLeftProgressText->GetNode() : nullptr, crystalBuffRoot.Get()}) {
        if (node == nullptr) {
            continue;
        }
        engine::Tween tween = engine::Tweens::Scale(*node, Vector3(scale), seconds);
        if (curve != nullptr) {
            tween.Eased(*curve);
        }
    }
}

}  // namespace grix
