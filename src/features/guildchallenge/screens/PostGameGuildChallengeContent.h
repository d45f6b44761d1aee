#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/Rarity.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "progress/units/PostGameHelper.h"

namespace grix {

namespace engine {
class Label;
}  // namespace engine

class CollectionStatusWidget;
class GameConfig;
class GuildChallengeCrest;
class GuildChallengeFortificationElement;
class MenuSystems;
class ProgressBar2;
class SoundEvent;
class SoundPlayer;
class SwipeToClose;
class UserProgression;
struct GameEndData;
struct Universe;

/// The post-game menu's content after a guild challenge battle: in a fixed sequence it counts down the defender's
/// health by the damage dealt, the loss of the player's wyrms and of the opponent's defence, counts up the score won,
/// and plays which of the player's creatures are now exhausted for the challenge. The menu waits for it before it goes
/// on to a disk level-up.
class PostGameGuildChallengeContent : public Component {
public:
    static constexpr float kStartDelay = 0.6f;
    static constexpr float kStepPause = 0.2f;

    void Describe(Archive& archive) override;

    void Init(UserProgression& userProgression, const GameConfig& gameConfig, SoundPlayer* soundPlayer,
              MenuSystems& menuSystems, const Universe& universe, SwipeToClose* closingParent);
    void Show(std::shared_ptr<const GameEndData> gameEndData);
    void ReShow();
    void OnClose();
    bool InSequence() const;

    static float HpDuration(int damageDealt);
    static float FortificationDuration(int damage);
    static float ScoreDuration(int gained);
    /// What a battle's tally of hits takes off a fortification that stood at `standing`, as the back end takes it:
    /// never more than stood, so that the loss shown and the gauge after it agree with the back end's figures.
    static int FortificationLoss(int tally, int standing);

    Ref<engine::Label> headerText;
    Ref<engine::Label> subHeaderText;
    Ref<engine::Label> damageDealtText;
    Ref<engine::Label> scoreText;
    Ref<engine::Label> yourOffensiveText;
    Ref<GuildChallengeFortificationElement> yourOffensiveWidget;
    Ref<engine::Label> opponentDefensiveText;
    Ref<GuildChallengeFortificationElement> opponentDefensiveWidget;
    Ref<Node> progressBarAvatarLocator;
    Ref<ProgressBar2> hpBar;
    Ref<engine::Label> hpLeftProgressText;
    OptionalRef<CollectionStatusWidget> creatureWidget;
    /// The crest of the match in the post-game's header, which the post-game menu fills; this panel leaves it be.
    OptionalRef<GuildChallengeCrest> crest;
    const SoundEvent* countUpSoundEvent = nullptr;
    const SoundEvent* countUpEndSoundEvent = nullptr;

private:
    void SetHeader(const GameEndData& gameEndData);
    engine::Routine Sequence(std::shared_ptr<const GameEndData> gameEndData);
    void SetupExhausted(const GameEndData& gameEndData, const CreatureExhaustStates& after);
    void SetNumExhausted(int numExhausted, const std::vector<Rarity>& rarities);
    void CountDownHp(const GameEndData& gameEndData, int enemyHpLeft, int damageDealt, float duration);
    /// The player's own fortification's loss in the battle, counted on its text and gauge; answers how long it takes.
    float CountUpOffensive(const GameEndData& gameEndData);
    /// The same for the opponent's defensive fortification.
    float CountUpDefensive(const GameEndData& gameEndData);
    /// A gauge, once its loss has played, shows the fortification as it stands after the battle: its total, its tier
    /// and its bar.
    void ShowFortificationAfter(GuildChallengeFortificationElement& gauge, int loss);
    float CountUpScore(const GameEndData& gameEndData, int enemyHpLeft);

    bool inSequence = false;
    UserProgression* userProgression = nullptr;
    SoundPlayer* soundPlayer = nullptr;
    MenuSystems* menuSystems = nullptr;
    SwipeToClose* closingParent = nullptr;
    engine::RoutineHandle sequence;
};

}  // namespace grix
