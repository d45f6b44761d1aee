#pragma once

#include <string>
#include <vector>

#include "battle/definitions/BattleEnums.h"
#include "battle/definitions/tutorials/ForcedMove.h"
#include "content/ZTContentAsset.h"
#include "content/tutorials/Dialog.h"
#include "content/tutorials/MetaTutorial.h"

namespace grix {

enum class FtueStep;

/// The scripted tutorial of one battle level: its popups and the moves that the player is made to do.
struct Tutorial : ZTContentAsset {
    /// One popup, and when it becomes due.
    struct TutorialPart {
        GRIX_NESTED_ENUM(Trigger, StartOfLevel, StartOfTurn, BeforePlayerInput, AfterMoves, EndOfTurn, StartOfEnemyTurn,
                         Queued);

        /// A board cell whose unit status is shown enlarged.
        struct UnitStatusPosition {
            Side side = Side::Enemy;
            Vector2i pos;

            void Describe(Archive& archive);
        };

        /// Appended to the name of the popup's node.
        std::string name;
        bool disabled = false;
        LazyBlueprint blueprint;
        LazyBlueprint iconBlueprint;
        Trigger trigger = Trigger::StartOfLevel;
        int turn = 0;
        int moves = 0;
        /// Lower first; equal ones in the order they became due.
        int priority = 0;
        int delay = 0;
        bool pausesGame = true;
        bool completelyPausesGame = false;
        std::vector<UnitStatusPosition> zoomedUnitStatuses;
        Dialog dialog;
        MetaTutorial::PopupType popupType = MetaTutorial::PopupType::Tutorial;
        MetaTutorial::StingerPosition stingerPosition = MetaTutorial::StingerPosition::None;

        void Describe(Archive& archive);
    };

    /// None by default.
    FtueStep completedFtueStep{};
    int completedOnTurn = 0;
    std::vector<TutorialPart> modals;
    std::vector<ForcedMove> forcedMoves;

    void Describe(Archive& archive) override;
};

}  // namespace grix
