/*
 * Shows a guild's fortification as a bar within its current tier and plays losses tier by tier.
 * Show stores the data, draws either the last seen or the current value, and for an animated loss
 * has BuildLossSteps split the change into legs that PlayStep runs one after another. Tier index 0
 * stands for destroyed throughout, in the header, the groups and the animation. A press on the
 * element opens a tooltip, which needs the config and universe from Init; the bar itself does not
 * use them.
 */
#include "features/guildchallenge/screens/GuildChallengeFortificationElement.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/Archive.h"
#include "base/Bind.h"
#include "content/guilds/FortificationConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "core/logging/GrixCrashlytics.h"
#include "core/logging/GrixLogger.h"
#include "core/text/LocalizationUtil.h"
#include "core/text/StringReplaceParameters.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "features/guildchallenge/screens/GuildChallengeFortificationTooltip.h"
#include "progression/HeadlessGlobals.h"
#include "settings/Settings.h"
#include "ui/widgets/layout/LayoutBehaviours.h"
#include "ui/widgets/popups/SwipeToClose.h"
#include "ui/widgets/progress/ProgressBar2.h"

namespace grix {

namespace {

// Reached at 60 points, since 60 times 0.02 is 1.2 seconds; larger losses play faster per point.
constexpr float kMaxShowDuration = 1.2f;
constexpr float kShowSecondsPerPoint = 0.02f;
constexpr float kRestingStepDuration = 0.1f;
constexpr int kCheatChange = 100;

// A missing config or a value without a tier counts as tier 0 and so is shown as destroyed.
int TierIndexOf(const FortificationConfig* config, int points) {
    const FortificationTierConfig* tier = config != nullptr ? config->GetTier(points) : nullptr;
    return tier != nullptr ? tier->tierIndex : 0;
}

// Searches by the tierIndex field, so a tier's place in the list need not equal its index.
const FortificationTierConfig* TierByIndex(const FortificationConfig& config, int tierIndex) {
    for (const FortificationTierConfig& tier : config.tiers) {
        if (tier.tierIndex == tierIndex) {
            return &tier;
        }
    }
    return nullptr;
}

// Missing globals or settings count as cheat mode off.
bool IsCheatMode() {
    const HeadlessGlobals* root = HeadlessGlobals::GetHeadlessDontCreate();
    return root != nullptr && root->settings != nullptr && root->settings->IsCheatMode();
}

}  // namespace

std::string GuildChallengeFortificationElement::HeaderText(bool offensive, int tier) {
    const char* term = nullptr;
    if (tier > 0) {
        term = offensive ? "guild_challenge/fortification_offence_wyrm" : "guild_challenge/fortification_defence";
    } else {
        term = offensive ? "guild_challenge/fortification_wyrms_defeated"
                         : "guild_challenge/fortification_defence_destroyed";
    }
    StringReplaceParameters parameters;
    parameters.AddParameter("tier", tier);
    return LocalizationUtil::GetString(term, parameters);
}

void GuildChallengeFortificationElement::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, progressBar, copyRectTransform, headerText, offensiveRoot, defensiveRoot, ownGuildRoot,
                enemyGuildRoot, ownGuildColor, enemyGuildColor, destroyedGroup, notDestroyedGroup,
                fortificationTooltipBlueprint, fortificationTooltipRoot, stingerTarget, animation, totalFortification,
                cheatButtons);
    GRIX_METHODS(archive, Button_Fortification, Button_CheatFortificationUp, Button_CheatFortificationDown,
                 TryToHideTooltip);
}

void GuildChallengeFortificationElement::Init(const GameConfig& newGameConfig, const Universe& newUniverse) {
    gameConfig = &newGameConfig;
    universe = &newUniverse;
}

// Reads the deltas as parallel to the tiers, entry by entry, and stops at the shorter list. An
// unknown tier gives 0.
int GuildChallengeFortificationElement::TierDelta(const FortificationConfig& config, int tierIndex) {
    const std::vector<int> deltas = config.GetDeltas();
    for (size_t i = 0; i < config.tiers.size() && i < deltas.size(); ++i) {
        if (config.tiers[i].tierIndex == tierIndex) {
            return deltas[i];
        }
    }
    return 0;
}

// Above the lowest tier the result is also the number of points to lose to drop out of the tier:
// in a tier starting at 100, 150 gives 51, and 51 points less is 99. BuildLossSteps relies on
// this.
int GuildChallengeFortificationElement::PositionInTier(const FortificationConfig& config, int tierIndex, int value) {
    const FortificationTierConfig* tier = TierByIndex(config, tierIndex);
    if (tier == nullptr) {
        return 0;
    }
    // The lowest tier counts from 0, the others from 1: a tier of 100 to 199 shows 1 to 100 of 100.
    return tier->minPoints > 0 ? value - tier->minPoints + 1 : value - tier->minPoints;
}

void GuildChallengeFortificationElement::Show(const GuildChallengeFortificationData& data, SwipeToClose* parent,
                                              bool animate) {
    closingParent = parent;
    // Stored before the drawing below, because UpdateTexts and VisualizeChange read it from the
    // member.
    fortificationData = data;
    onCheatChangeFortification = data.onCheatChangeFortification;
    assetBundleGroup.reset();

    if (offensiveRoot) {
        offensiveRoot->SetActive(data.isOffensive);
    }
    if (defensiveRoot) {
        defensiveRoot->SetActive(!data.isOffensive);
    }
    if (ownGuildRoot) {
        ownGuildRoot->SetActive(data.isOwnTeam);
    }
    if (enemyGuildRoot) {
        enemyGuildRoot->SetActive(!data.isOwnTeam);
    }
    progressBar->progressImage->SetColor(data.isOwnTeam ? ownGuildColor : enemyGuildColor);
    if (cheatButtons) {
        // Needs both cheat mode and a callback, as the buttons have no effect without one.
        cheatButtons->SetActive(IsCheatMode() && static_cast<bool>(onCheatChangeFortification));
    }

    // An animated call first draws the value the player last saw, which is where the loss then
    // starts.
    const int shown = animate ? data.lastSeen : data.current;
    const int tier = TierIndexOf(data.fortificationConfig, shown);
    if (totalFortification) {
        totalFortification->SetText(std::to_string(shown));
    }
    if (data.fortificationConfig != nullptr) {
        progressBar->SetProgressIfNecessary(PositionInTier(*data.fortificationConfig, tier, shown),
                                            TierDelta(*data.fortificationConfig, tier), true, false);
    } else {
        progressBar->SetProgressIfNecessary(0, 0, true, false);
    }
    if (copyRectTransform) {
        copyRectTransform->Execute();
    }
    UpdateTexts(tier);

    if (animate && shown != data.current) {
        // From 250 last seen to 230 now, 20 points take 0.4 seconds and the change passed on is
        // -20.
        const float duration =
            std::min(kMaxShowDuration, static_cast<float>(shown - data.current) * kShowSecondsPerPoint);
        VisualizeChange(data.current - shown, duration, shown);
    }
    GetNode().SetActive(true);
}

void GuildChallengeFortificationElement::UpdateTexts(int tier) {
    if (destroyedGroup) {
        destroyedGroup->SetActive(tier == 0);
    }
    if (notDestroyedGroup) {
        notDestroyedGroup->SetActive(tier != 0);
    }
    headerText->SetText(HeaderText(fortificationData.isOffensive, tier));
}

// Splits a loss into one leg per tier it passes through. With tiers starting at 100 and 200 and
// deltas of 100, a loss of 70 from 250 runs 51 to 0 in the upper tier, then 100 to 81 in the lower
// one, which is 180 points. It expects tier indices without gaps, as the next tier down is taken
// to be tier - 1. A gain, no change or a start in tier 0 gives no steps.
std::vector<AnimationStep> GuildChallengeFortificationElement::BuildLossSteps(const FortificationConfig& config,
                                                                              int change, float duration,
                                                                              int startValue) {
    std::vector<AnimationStep> steps;
    int tier = TierIndexOf(&config, startValue);
    if (change >= 0 || tier == 0) {
        return steps;
    }
    int rest = change;
    int value = startValue;
    // Each leg takes its share of the duration by the points it removes.
    const auto share = [&](int points) {
        return std::abs(static_cast<float>(points) * duration / static_cast<float>(change));
    };
    while (true) {
        const int inTier = PositionInTier(config, tier, value);
        const int delta = TierDelta(config, tier);
        // Rest is negative, so this asks whether the tier holds more than is still to be lost.
        // Equality goes on below, because losing exactly inTier points empties the tier.
        if (inTier > -rest) {
            steps.push_back({inTier, inTier + rest, delta, share(rest), 0, tier});
            break;
        }
        // Carries the lower tier as its end value, so the header changes when the bar has reached
        // 0.
        steps.push_back({inTier, 0, delta, share(inTier), 0, tier - 1});
        rest += inTier;
        value -= inTier;
        // The loss ended exactly on a border. A loss of 51 from 250 leaves 199, which belongs at
        // 100 of 100 in the lower tier, so a short step without movement puts the bar there
        // instead of leaving it empty.
        if (rest == 0) {
            const int lower = tier - 1;
            const int position = PositionInTier(config, lower, value);
            steps.push_back({position, position, TierDelta(config, lower), kRestingStepDuration, 0, lower});
            break;
        }
        // Tier 0 has no leg of its own: the bar stays empty, even if part of the loss is left
        // over.
        if (tier - 1 == 0) {
            break;
        }
        --tier;
    }
    return steps;
}

void GuildChallengeFortificationElement::VisualizeChange(int change, float duration, int startValue) {
    if (change > 0) {
        GrixLogger::LogError("Visualizing positive change not yet supported");
        return;
    }
    if (fortificationData.fortificationConfig == nullptr) {
        return;
    }
    std::vector<AnimationStep> steps =
        BuildLossSteps(*fortificationData.fortificationConfig, change, duration, startValue);
    PlayStep(std::move(steps), 0);
}

// Plays one step and starts the next from its completion callback, so the legs never overlap. The
// list moves along from callback to callback, which is why the lambda is mutable.
void GuildChallengeFortificationElement::PlayStep(std::vector<AnimationStep> steps, size_t index) {
    if (index >= steps.size()) {
        return;
    }
    // A copy, because the list is moved into the callback within the same call that reads the
    // step's values.
    const AnimationStep step = steps[index];
    progressBar->CountUp(step.startValue, step.endValue, step.maxValue, {},
                         Bind(this,
                              [this, steps = std::move(steps), index, tierAfter = step.secondaryValueEnd]() mutable {
                                  UpdateTexts(tierAfter);
                                  if (index + 1 < steps.size()) {
                                      // Played only between steps, when a tier has been emptied
                                      // and another step follows.
                                      if (animation) {
                                          animation->Play();
                                      }
                                      PlayStep(std::move(steps), index + 1);
                                  }
                              }),
                         true, false, step.duration, 0);
}

void GuildChallengeFortificationElement::UnloadAssetBundleGroup() {
    if (assetBundleGroup) {
        GrixAssets::UnloadAssetBundleGroup(*assetBundleGroup);
    }
}

void GuildChallengeFortificationElement::CopyFortificationRectTransform(engine::LayoutElement* layoutElement,
                                                                        RectTransform* rectTransform) {
    if (copyRectTransform) {
        copyRectTransform->Execute(layoutElement, rectTransform);
    }
}

void GuildChallengeFortificationElement::Button_Fortification() {
    // Presses are ignored until the surrounding panel is fully open; without such a panel there is
    // no check.
    if (closingParent != nullptr && !closingParent->IsFullyOpen()) {
        return;
    }
    const FortificationConfig* config = fortificationData.fortificationConfig;
    const FortificationTierConfig* tier = config != nullptr ? config->GetTier(fortificationData.current) : nullptr;
    if (tier == nullptr) {
        GrixCrashlytics::TrackError("Missing FortificationTierConfig in GuildChallengeFortificationElement",
                                    "tier " + std::to_string(fortificationData.current) +
                                        ", isOffensive: " + (fortificationData.isOffensive ? "True" : "False"));
        return;
    }
    // The archers follow the tier of the start value and the number of wipes, while the tier shown
    // follows the current value, so losing points does not change which archers are looked up.
    const std::optional<ArcherConfig> archers =
        config->GetArcherConfig(TierIndexOf(config, fortificationData.start), fortificationData.numWipes);

    // Created on the first press and reused afterwards; TryToHideTooltip hides it without
    // destroying it.
    if (!fortificationTooltip && fortificationTooltipBlueprint) {
        fortificationTooltip = RenderUtil::InstantiateBlueprint<GuildChallengeFortificationTooltip>(
            fortificationTooltipBlueprint.Get(), fortificationTooltipRoot.Get());
    }
    if (!fortificationTooltip || gameConfig == nullptr || universe == nullptr) {
        return;
    }
    // The archers pointer refers to a local and is valid only during this call; it is null when
    // there is no archer config.
    fortificationTooltip->Show(*tier, archers ? &*archers : nullptr, stingerTarget.Get(), *gameConfig, *universe,
                               fortificationData.isOffensive);
}

void GuildChallengeFortificationElement::TryToHideTooltip() {
    if (fortificationTooltip) {
        fortificationTooltip->GetNode().SetActive(false);
    }
}

// Passes on plus or minus 100 and changes nothing here; the bar moves when Show is called with new
// data.
void GuildChallengeFortificationElement::Button_CheatFortification(bool increase) {
    if (onCheatChangeFortification) {
        onCheatChangeFortification(increase ? kCheatChange : -kCheatChange);
    }
}

}  // namespace grix
