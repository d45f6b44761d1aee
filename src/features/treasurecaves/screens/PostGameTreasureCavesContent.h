#pragma once

#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace grix {

class CounterList;
class Effects;
class FollowProgress;
class GameConfig;
class ItemRewardWithAnimationAndCount;
class MenuSetup;
class MenuSystems;
class ProgressBar2;
class SoundPlayer;
class TreasureCavesStatusText;
class UserProgression;
struct Encounter;
struct ItemConfig;
struct PostGameMenuSetup;
struct TreasureCaveProgressionData;
struct TreasureCavesEncounter;

namespace engine {
class Label;
}  // namespace engine

/// The post-game block of a treasure-caves battle: the score of the small, medium and large urns counted one after
/// another into a bar towards the harvest's target, the goal lights of the harvest's fights, the bonus of a reached
/// target, and the score flying into the top bar. Part of the post-game screen's template; it changes no progress.
class PostGameTreasureCavesContent : public Component {
public:
    /// Seconds of counting for a whole target's worth of score.
    static constexpr float kCountSecondsPerTarget = 3;

    void Describe(Archive& archive) override;

    void Init(UserProgression& userProgression, const MenuSetup& menuSetup, const GameConfig& gameConfig,
              const PostGameMenuSetup& postGameMenuSetup, SoundPlayer* soundPlayer, MenuSystems& menuSystems,
              const std::string& menuAssetBundleGroup);
    /// `debugAddScore` adds nothing; the post-game screen passes 0.
    void Show(std::shared_ptr<const Encounter> encounter, int debugAddScore);
    /// Counts the urns' score in, shows the status and the bonus, and flies the score into the top bar. Runs once per
    /// `Show`; the post-game screen waits for it inside its loot sequence.
    engine::Routine LootSequence(bool slideOutTopBar);

    /// How long an urn's score takes to count: three seconds for the whole target.
    static float CountSeconds(int score, int targetScore);

    Ref<engine::Label> header;
    Ref<engine::Label> harvestCounter;
    OptionalRef<engine::Label> bonusText;
    Ref<Node> progressBarContainer;
    OptionalRef<FollowProgress> followProgress;
    Ref<Node> accumulatedScoreList;
    OptionalRef<Node> bonusScoreItemList;
    Ref<ItemRewardWithAnimationAndCount> smallUrns;
    Ref<ItemRewardWithAnimationAndCount> mediumUrns;
    Ref<ItemRewardWithAnimationAndCount> bigUrns;
    Ref<Node> smallUrnHolder;
    Ref<Node> mediumUrnHolder;
    Ref<Node> largeUrnHolder;
    OptionalRef<Node> winEffectLocator;
    /// Shown once the bar reaches the target.
    OptionalRef<Node> goalReachedIndicator;
    OptionalRef<CounterList> goalLights;
    OptionalRef<TreasureCavesStatusText> statusText;
    OptionalRef<Effects> soundEffects;
    OptionalRef<Node> winEffects;
    OptionalRef<Node> bonusPanel;
    /// The urn widget, made once into each holder.
    Ref<Node> urnBlueprint;

    int ScoreFromSmallVases() const { return scoreFromSmallVases; }
    int ScoreFromMediumVases() const { return scoreFromMediumVases; }
    int ScoreFromBigVases() const { return scoreFromBigVases; }
    int BonusScore() const { return bonusScore; }
    int TargetScore() const { return targetScore; }

protected:
    void OnDisable() override;

private:
    void SetCurrentCave();
    void CacheScores();
    void SetHeader();
    void SetHarvestCounter();
    void SetupRewardsFromUrnsPanel();
    void SetupProgress();
    void SetupBonusPanel();
    void ShowBonusText(bool isLevelUp);
    void ShowWinEffects();
    engine::Routine CountUpScore(ItemRewardWithAnimationAndCount& scoreVase, int score);
    engine::Routine TriggerRewardEffects(float duration);
    /// The reward's first loot item, whose least amount is the bonus; null without one.
    const ItemConfig* BonusItem(int& amount) const;

    UserProgression* userProgression = nullptr;
    const MenuSetup* menuSetup = nullptr;
    const GameConfig* gameConfig = nullptr;
    const PostGameMenuSetup* postGameMenuSetup = nullptr;
    SoundPlayer* soundPlayer = nullptr;
    MenuSystems* menuSystems = nullptr;
    std::string menuAssetBundleGroup;
    OptionalRef<ProgressBar2> progressBar;

    std::shared_ptr<const Encounter> encounter;
    const TreasureCavesEncounter* treasureCaves = nullptr;
    std::shared_ptr<TreasureCaveProgressionData> currentCave;
    const ItemConfig* scoreItem = nullptr;

    int scoreFromSmallVases = 0;
    int scoreFromMediumVases = 0;
    int scoreFromBigVases = 0;
    int startScore = 0;
    int targetScore = 0;
    int bonusScore = 0;
    int totalScore = 0;
    bool goalLit = false;
};

}  // namespace grix
