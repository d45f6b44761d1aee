#pragma once

#include <vector>

#include "base/Enum.h"
#include "content/Rarity.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class CanvasGroup;
class Label;
class UiImage;
}  // namespace grix::engine

namespace grix {

class Effects;
class MenuSetup;
class GameHudTurnsLeftCounter;
class GameLogic;
class ProgressBar2;
class TreasureCavesEventGameChanger;
class Unit;
class World4BossBehavior;
struct Universe;

/// A boss arena's score against the best score so far, celebrating when the best is reached.
class GameHudScoreBar : public Component {
public:
    void Describe(Archive& archive) override;

    void SetVisible(bool visible) { GetNode().SetActive(visible); }
    /// The best score so far, and the look of the arena's rarity.
    void Init(int highScore, Rarity rarity, const MenuSetup* menuSetup);
    void UpdateScore(int newScore);

    Ref<ProgressBar2> progressBar;
    Ref<engine::Label> highScoreText;
    OptionalRef<engine::Label> highScoreText2;
    OptionalRef<engine::Label> highScoreText3;
    OptionalRef<Node> progressBarScoreGroup;
    std::vector<Ref<engine::UiImage>> rarityLutImages;
    Ref<Node> highScoreReachedGroup;
    Ref<Node> highScoreDefaultGroup;
    Ref<Node> highScoreFirstGroup;
    OptionalRef<Effects> effects;

private:
    void SetHighScoreTexts(int value);

    int highScore = 0;
    int oldScore = -1;
};

/// The treasure-cave event's turn rings and its build-up phase.
class TreasureCavesEventHud : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(const Universe* eventUniverse) { universe = eventUniverse; }
    /// For each battle scene; none lets go of the last battle.
    void Init2(GameLogic* logic) {
        gameLogic = logic;
        gameChanger = nullptr;
    }
    /// Shows the widget only in a battle with the event's rules.
    void StartLevel();
    bool IsTreasureCavesEvent() const { return gameChanger != nullptr; }

    OptionalRef<engine::CanvasGroup> buildupCanvasGroup;
    OptionalRef<engine::Label> buildupTurns;
    OptionalRef<engine::Label> turnCounterTwoRingsText;
    Ref<GameHudTurnsLeftCounter> turnCounterOneRing;

protected:
    void OnFixedStep() override;

private:
    GameLogic* gameLogic = nullptr;
    TreasureCavesEventGameChanger* gameChanger = nullptr;
    const Universe* universe = nullptr;
    int buildUpDamage = 0;
};

/// Which unit elements the world-4 boss has cloned, on its custom unit view.
class World4BossCustomHud : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(Unit* boss) { unit = boss; }

    Ref<Node> redUnitSprite;
    Ref<Node> greenUnitSprite;
    Ref<Node> yellowUnitSprite;
    Ref<Node> purpleUnitSprite;
    OptionalRef<Node> background;

protected:
    void OnFrame() override;

private:
    World4BossBehavior* bossBehavior = nullptr;
    Unit* unit = nullptr;
};

/// Keeps a UI node on a target, along both axes or one.
class FollowTargetUI : public Component {
public:
    GRIX_NESTED_ENUM(FollowMode, All = 1, Horizontal = 2, Vertical = 3);

    void Describe(Archive& archive) override;

    OptionalRef<Node> target;
    FollowMode followMode = FollowMode::All;
    bool followScale = false;
    bool followRotation = false;

protected:
    void OnCreate() override { Follow(); }
    void OnFrame() override { Follow(); }

private:
    void Follow();

    Vector3 pos{};
};

}  // namespace grix
