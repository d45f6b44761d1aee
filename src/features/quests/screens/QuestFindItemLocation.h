#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "progress/quests/GameConfigQuestInstances.h"

namespace grix {

class MenuSystems;
class QuestElementLayout;
class QuestNavigationMenuUtils;
class QuestStateBehavior;
struct MenuReference;

/// A quest in the list of places where an item can be found: the quest's head, and a tap that goes to the quest.
class QuestFindItemLocation : public Component {
public:
    QuestFindItemLocation();
    ~QuestFindItemLocation() override;

    void Describe(Archive& archive) override;

    void Init(const MenuReference& menuReference, const std::string& assetBundleGroup);
    void Show(QuestInstancePtr quest);
    /// A moment later, the world menu goes to the quest.
    void OnGoButton();

    OptionalRef<QuestElementLayout> questElementLayout;
    OptionalRef<QuestStateBehavior> questStateBehavior;

private:
    QuestInstancePtr quest;
    MenuSystems* menuSystems = nullptr;
    std::unique_ptr<QuestNavigationMenuUtils> questNavigationMenuUtils;
};

}  // namespace grix
