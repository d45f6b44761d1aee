#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

namespace engine {
class Label;
}  // namespace engine

class GameConfig;
class ProgressBar2;
class UserProgression;

/// The attunement of the hero's spells: its level and the experience toward the next, or the hero level that the
/// next attunement level waits for, or the mark of the highest attunement there is.
class HeroSpellAttunementXpBar : public Component {
public:
    enum class State { Normal, HigherHeroLevelNeeded, MaxAttunementLevel };

    void Describe(Archive& archive) override;

    void Init(UserProgression& userProgression, const GameConfig& gameConfig);
    void Show();
    void ShowAsMaxLevel(int level);
    void ShowAttunementLevel(int level);
    State GetState() const { return state; }

    void HandleOnCheatAttunementLevelUpTapped();
    void HandleOnCheatAttunementLevelDownTapped();

    Ref<ProgressBar2> progressBar;
    Ref<engine::Label> attunementLevelText;
    OptionalRef<engine::Label> heroLevelNeededText;
    std::vector<Ref<Node>> toEnableWhenMaxAttunementLevel;
    std::vector<Ref<Node>> toEnableWhenHigherHeroLevelNeeded;
    std::vector<Ref<Node>> toEnableWhenNormal;

private:
    static void SetActive(const std::vector<Ref<Node>>& nodes, bool active);

    UserProgression* userProgression = nullptr;
    const GameConfig* gameConfig = nullptr;
    State state = State::Normal;
};

}  // namespace grix
