#pragma once

#include <string>
#include <vector>

#include "content/tutorials/Dialog.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

class Board;
class GameViews;
class HeroGearManager;
class MenuSetup;
class TutorialPopup;
class Unit;

/// The help after repeated invalid moves: it lights the units that the player can move, the last of each column, and
/// says in a short popup why the tapped one could not be moved. On the battle view setup's `dynamicMoveTutorial`
/// template.
class DynamicMoveTutorial : public Component {
public:
    DynamicMoveTutorial();
    ~DynamicMoveTutorial() override;

    void Describe(Archive& archive) override;

    void Show(Board& board, GameViews* gameViews, bool canReinforce, bool isAttackingUnit, Node* tutorialRoot,
              const MenuSetup* menuSetup, HeroGearManager* heroGearManager);
    void Hide();
    void Destroy();
    /// The last unit of each column that could be moved: sortable, not charging and no wall.
    static std::vector<Unit*> GetUnits(const Board& board);
    /// The term of the popup's text.
    const std::string& ChooseMessage(bool foundUnits, bool canReinforce, bool isAttackingUnit) const;

    TutorialPopup* Popup() const { return tutorialPopup.Get(); }
    const std::vector<Unit*>& Units() const { return units; }

    OptionalRef<Node> circles;
    OptionalRef<Node> tutorialPopupBlueprint;
    Vector3 dialogPosition{0, 0, 0};
    std::string unitsBehindMessage;
    std::string unitsBehindReinforceMessage;
    std::string attackingUnitMessage;
    std::string attackingUnitReinforceMessage;
    std::string reinforceMessage;

private:
    int id = -1;
    std::vector<Unit*> units;
    GameViews* gameViews = nullptr;
    OptionalRef<TutorialPopup> tutorialPopup;
    const MenuSetup* menuSetup = nullptr;
    HeroGearManager* heroGearManager = nullptr;
    Dialog dialog;
};

}  // namespace grix
