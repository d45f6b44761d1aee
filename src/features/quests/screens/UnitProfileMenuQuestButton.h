#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "progress/quests/GameConfigQuestInstances.h"

namespace grix {

class MenuSystems;
class RedDot;
class UserProgression;
struct UnitTypeConfig;

/// The button of a unit's profile that leads to the story quest about the unit: shown while such a quest is visible,
/// with its red dot, and opening the quest's details with the way back to the unit.
class UnitProfileMenuQuestButton : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(MenuSystems& menuSystems, UserProgression& userProgression);
    void Show(const UnitTypeConfig* unit);
    void Show();
    void OnQuestStarted(const QuestInstancePtr& questInstanceConfig);
    void OnRefreshQuest(const QuestInstancePtr& questInstanceConfig);
    void OnQuestButton();
    void Clear();
    void Hide();

    /// The buttons below `profileRoot` show the unit, made ready on first use; the unit profile calls it as it shows
    /// a unit, with null when it shows the unit alone.
    static void ShowAll(Node& profileRoot, MenuSystems& menuSystems, UserProgression& userProgression,
                        const UnitTypeConfig* unit);

    const QuestInstancePtr& Quest() const { return quest; }

    OptionalRef<RedDot> redDot;

protected:
    void OnDestroy() override { Clear(); }

private:
    /// The button's node, or the button, has been destroyed: its profile went without `Clear`.
    bool IsNodeGone() const;

    MenuSystems* menuSystems = nullptr;
    UserProgression* userProgression = nullptr;
    QuestInstancePtr quest;
    const UnitTypeConfig* unit = nullptr;
    bool listensToStarts = false;
    bool listensToRefresh = false;
};

}  // namespace grix
