/*
 * Declares the scene component behind a treasure hunt's post-game block, with its scene
 * references, entry points and the state of one result. Callers hand over shared services through
 * Init and the finished game through Show, while the counting itself is exposed as a routine that
 * Sequence returns. The outcome of the level change is kept in fields, so other screens can read
 * it through the const getters.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "messages/state/GameModeStateDtos.h"
#include "ui/widgets/progress/SingleLevelProgressElement.h"

namespace grix {

// Forward declarations are enough here, because the header uses these types only through pointers,
// references and scene references. Code that touches their members needs the full headers.
class Effects;
class GameConfig;
class MenuSetup;
class ModalManager;
struct PostGameMenuSetup;
class ProgressBar2;
struct Encounter;
struct GameEndData;
struct RewardResult;
struct TreasureHuntBattleConfig;

namespace engine {
class Label;
class UiImage;
}  // namespace engine

namespace PostgameMenu {

/// The post-game block of a treasure hunt: the score of the gnome's, the other enemies' and the portal's hits counted
/// into a bar towards the target, the gnome's level going up, staying or going down, the defeats left before it
/// drops, and the first-time bonus.
class TreasureHuntContent : public Component {
public:
    /// Seconds of counting for each target's worth of score.
    static constexpr float kCountSecondsPerTarget = 3;
    static constexpr float kDimmedPipAlpha = 0.2f;

    void Describe(Archive& archive) override;

    void Init(const MenuSetup& menuSetup, const PostGameMenuSetup& postGameMenuSetup, ModalManager* modalManager,
              const GameConfig& gameConfig, const std::string& assetBundleGroup);
    // Taken by value as shared ownership, so the component can keep the result alive after the
    // caller lets go of it.
    void Show(std::shared_ptr<const GameEndData> gameEndData);
    /// Run by the menu's loot sequence, which waits for it.
    engine::Routine Sequence(std::shared_ptr<const RewardResult> rewardResult);

    // Returns a reference to the member, so it is valid only while the component lives, and later
    // changes show through it. Copy it to keep a snapshot.
    const TreasureHuntStateDto& PredictedState() const { return predictedState; }
    // This flag and the next start out false, so false from both is also the answer before any
    // result has been worked out.
    bool LevelsUp() const { return levelUp; }
    bool LevelsDown() const { return levelDown; }

    // An OptionalRef may be unset and has to be tested before use, whereas a Ref is expected to be
    // assigned in the scene.
    OptionalRef<engine::Label> gnomeRarityText;
    Ref<Node> totalRewardProgressBarContainer;
    Ref<Node> totalRewardList;
    Ref<Node> gnomeHitRewardList;
    Ref<Node> enemyHitRewardList;
    Ref<Node> portalHitRewardList;
    Ref<Node> levelUpBonusRewardList;
    OptionalRef<Node> rewardEffectBlueprint;
    Ref<Node> encounterRoot;
    Ref<Node> gnomeHitRoot;
    Ref<Node> unitHitRoot;
    Ref<Node> firstTimeBonusGroup;
    OptionalRef<Node> progressBarRect;
    OptionalRef<Node> movingArrow;
    OptionalRef<Node> movingContent;
    Ref<Node> attemptsGroup;
    Ref<Node> levelUpGroup;
    Ref<Node> levelMaxGroup;
    Ref<Node> levelDownGroup;
    OptionalRef<engine::Label> levelUpOldLevelText;
    OptionalRef<engine::Label> levelUpNewLevelText;
    OptionalRef<engine::Label> levelDownOldLevelText;
    OptionalRef<engine::Label> levelDownNewLevelText;
    OptionalRef<engine::Label> levelMaxText;
    Ref<engine::Label> attemptsText;
    Ref<Node> attemptsBlueprint;
    Ref<Node> attemptsRoot;
    Ref<Node> winHeader;
    Ref<Node> loseHeader;
    Ref<Node> winMaxHeader;
    LevelProgressElementSetup textPopupSetup;
    OptionalRef<Node> textPopupContainer;
    std::vector<Ref<engine::UiImage>> lutImages;
    OptionalRef<Effects> soundEffects;
    OptionalRef<Node> winEffects;
    OptionalRef<Node> winEffectLocator;

protected:
    void OnDisable() override;

private:
    // Both references must outlive the routine, since it can be suspended between frames and still
    // use them afterwards. The total is passed by reference so that one row's count can carry on
    // into the next.
    engine::Routine CountRow(Node& row, int score, float& runningTotal);
    void PlaceMarker(float fraction);
    void ShowRow(Node& row) const;
    void SetPipDimmed(size_t index) const;
    std::string LevelText(int tier) const;

    // These four pointers start null and own nothing, so whatever they point to must outlive this
    // component's use of it.
    const MenuSetup* menuSetup = nullptr;
    const PostGameMenuSetup* setup = nullptr;
    ModalManager* modalManager = nullptr;
    const GameConfig* gameConfig = nullptr;
    std::string assetBundleGroup;
    OptionalRef<ProgressBar2> totalRewardProgressBar;

    bool victory = false;
    std::shared_ptr<const GameEndData> gameEndData;
    // This pointer and the next are also non-owning; unlike gameEndData, they keep nothing alive
    // by themselves.
    const Encounter* encounter = nullptr;
    const TreasureHuntBattleConfig* battleConfig = nullptr;
    TreasureHuntStateDto predictedState;
    int oldLevel = 0;
    int lossesBefore = 0;
    int bonusAmount = 0;
    bool levelUp = false;
    bool levelDown = false;
    bool newPersonalBest = false;
    float personalBestAtProgress = -1;
};

}  // namespace PostgameMenu

}  // namespace grix
