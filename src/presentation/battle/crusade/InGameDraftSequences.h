#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Tracked.h"
#include "content/units/UnitConfig.h"
#include "content/units/UnitElement.h"
#include "engine/scene/Routine.h"

namespace grix {

class GameConfig;
class GameLogic;
class IRoutineStarter;
class UserProgressionData;
struct CrusadeProgressionData;
struct ReplayData;
struct TweakValues;

/// The drafts inside a crusade battle: when sacrifices empty an element of the line-up, or a creature box opens, it
/// holds the battle still while the draft picker is open, hands the picks to the battle's rules, records them for a
/// resume and a replay, and lets the battle go on. One per battle scene, made and ticked by its driver.
class InGameDraftSequences : public Tracked {
public:
    /// The creature box waiting to be opened.
    struct CreatureBoxTriggered {
        /// The element(s) it revives from; ALL for any.
        UnitElement element = UnitElement::ALL;
        int numUnits = 0;
        /// A drafted creature may also fill an empty line-up slot.
        bool canReplace = false;
    };

    /// The seconds a replacement draft waits before it opens, so the sacrifice is seen.
    static constexpr float kReplaceDelaySeconds = 1.3f;

    InGameDraftSequences(const GameConfig& gameConfig, UserProgressionData& userProgressionData,
                         const TweakValues& tweakValues, IRoutineStarter& routineStarter);
    ~InGameDraftSequences();

    /// At every level start, a replay's too.
    void OnLevelStarted(GameLogic& logic, std::shared_ptr<ReplayData> recording);
    /// Each logic tick, before the battle's own.
    void FixedUpdate();
    /// As the scene ends: lets go of the battle and of the starter.
    void Release();
    /// As the battle is destroyed, before another may start in the same scene.
    void ForgetBattle();

    const std::optional<CreatureBoxTriggered>& PendingCreatureBox() const { return triggeredCreatureBox; }

private:
    void OnNeedsReplaceUnits(const std::vector<UnitElement>& replace, const std::vector<std::string>& sacrificed);
    void OnCreatureBoxTriggered(UnitElement element, int numUnits, bool canReplace);
    engine::Routine ReplaceUnitsSequence(std::vector<UnitElement> elements, std::vector<std::string> sacrificed);
    void ReplaceUnits(const std::vector<UnitConfig>& draftedToLineup);
    engine::Routine CreatureBoxSequence1();
    void CreatureBoxSequence2(UnitElement element, int numUnits, bool canReplace);
    void OnCreatureBoxesOpened(const std::vector<UnitConfig>& picks, bool canReplace, float savedTimeScale);
    void AddCrusadeGameRoundEvent(const std::vector<std::string>& units);
    /// The battle's crusade record; null, with the error logged, when the player has none.
    std::shared_ptr<CrusadeProgressionData> Crusade() const;
    bool RulesInDraft() const;

    const GameConfig& gameConfig;
    UserProgressionData& userProgressionData;
    const TweakValues& tweakValues;
    IRoutineStarter* routineStarter = nullptr;
    GameLogic* gameLogic = nullptr;
    std::shared_ptr<ReplayData> replayData;
    std::optional<CreatureBoxTriggered> triggeredCreatureBox;
    bool creatureBoxReadyToOpen = false;
};

}  // namespace grix
