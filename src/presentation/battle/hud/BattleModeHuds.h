#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Curve.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class Camera;
class Label;
}  // namespace grix::engine

namespace grix {

class CrusadeGameChanger;
class GameHudTurnsLeftCounter;
class GameLogic;
class ISuddenDeathGameChanger;
class MenuSetup;
class ProgressBar;
class Settings;
struct GameRoundValues;
struct PvpMenuSetup;
struct UnitTypeConfig;

/// A crusade battle's prisoners, the units that the sacrificer takes next, and on a boss level the boss's hit
/// points and the turns until its final attack.
class CrusadeHud : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(const MenuSetup* setup) { menuSetup = setup; }
    /// For each battle scene; none lets go of the last battle.
    void Init2(GameLogic* logic);
    void SetUiCamera(engine::Camera* camera);
    /// Shows the widget only in a crusade.
    void StartLevel(const GameRoundValues& values);

    Ref<Node> helSacrificeRoot;
    Ref<Node> playerHpSacrificeRoot;
    /// Where a boss level shows the boss's model.
    OptionalRef<Node> raraModelRoot;
    Color redSacrificeColor = Color::White();
    Color yellowSacrificeColor = Color::White();
    Color greenSacrificeColor = Color::White();
    Color purpleSacrificeColor = Color::White();
    Ref<ProgressBar> crusadeBossHp;
    Ref<GameHudTurnsLeftCounter> turnsToCrusadeBossCounter;
    OptionalRef<engine::Label> imprisonedCreaturesCounter;
    OptionalRef<Node> raraHpToStrengthEffectBlueprint;
    Curve raraHpToStrengthMoveCurve = Curve::EaseInOut(0, 0, 0.6f, 1);
    /// Kept for the templates that set it; the transfer plays once, when the boss is about to strike.
    bool playRaraTransferEffect = false;

protected:
    void OnFixedStep() override;

private:
    void PlayRaraTransferEffect();
    void ShowBossModel();
    void ShowSacrifices(Node& row, const std::vector<const UnitTypeConfig*>& units) const;
    void RefreshImprisoned();

    int oldBossHp = 0;
    GameLogic* gameLogic = nullptr;
    const GameRoundValues* gameRoundValues = nullptr;
    CrusadeGameChanger* gameChanger = nullptr;
    bool didPlayRaraTransferEffect = false;
    bool boss = false;
    int currentlyImprisoned = -1;
    Ref<engine::Camera> gameCamera;
    Ref<engine::Camera> uiCamera;
    const MenuSetup* menuSetup = nullptr;
};

/// The turns until a PvP or guild-challenge battle's sudden-death unit comes, and the banner once it has.
class PvpHud : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(const Settings* gameSettings, const MenuSetup* setup);
    /// For each battle scene; none lets go of the last battle.
    void Init2(GameLogic* logic);
    /// Shows the widget only in a battle with a sudden-death rule.
    void StartLevel(const GameRoundValues& values);

    OptionalRef<Node> suddenDeathBlueprint;
    OptionalRef<Node> guildChallengeSuddenDeathBlueprint;
    OptionalRef<Node> suddenDeathRoot;
    OptionalRef<engine::Label> debugAiConfigName;
    Ref<GameHudTurnsLeftCounter> turnsToSuddenDeathCounter;
    const PvpMenuSetup* pvpMenuSetup = nullptr;
    /// Where the sudden-death unit's icon goes.
    OptionalRef<Node> bossIconContainer;
    OptionalRef<Node> turnCounterScale;
    /// Kept for the templates that set them; the banner and the counter's place come from the PvP setup.
    bool displaySuddenDeath = false;
    Vector3 turnCounterScaleOrg{1};

protected:
    void OnFixedStep() override;

private:
    void ShowSuddenDeathUnitIcon() const;

    ISuddenDeathGameChanger* gameChanger = nullptr;
    GameLogic* gameLogic = nullptr;
    const GameRoundValues* gameRoundValues = nullptr;
    bool guildChallenge = false;
    bool didSuddenDeath = false;
    Ref<Node> suddenDeathSceneNode;
    const Settings* settings = nullptr;
    const MenuSetup* menuSetup = nullptr;
};

}  // namespace grix
