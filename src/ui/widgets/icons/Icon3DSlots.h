#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/widgets/icons/Icon3DInstantiator.h"

namespace grix {

struct QuestInstanceConfig;
class UserProgressionData;

/// The 3D icon of a quest element: one locator per kind of icon, of which the quest's kind shows its creature, its
/// reward chest or its reward item.
class Icon3DSlots : public Component {
public:
    struct Slot {
        /// "Creature", "Chest" or "Item".
        std::string slotIconId;
        OptionalRef<Node> locator;
        /// Shown and hidden with the slot.
        OptionalRef<Node> layoutHelperGroup;
        /// Replaces the kind's default template.
        OptionalRef<Node> blueprint;

        void SetActive(bool active) const;
        void Describe(Archive& archive);
    };

    void Describe(Archive& archive) override;

    void Init(const UserProgressionData& userProgressionData, const GameConfig& gameConfig, const MenuSetup& menuSetup,
              const Universe& universe, const std::string& assetBundleGroup);
    /// Hides this node when the quest has no icon.
    void Show(const QuestInstanceConfig& quest);
    /// Empties the last locator and hides the layout helpers.
    void Reset();

    /// The challenge's asset, else the creature, reward chest or first reward item; empty for any other icon.
    std::string Get3DIconAssetId(const QuestInstanceConfig& quest) const;
    const Slot* GetSlotForId(std::string_view slotIconId) const;
    static Icon3DInstantiator::SlotType IconIdToSlotType(std::string_view iconId);

    std::vector<Slot> slots;

private:
    std::unique_ptr<Icon3DInstantiator> icon3DInstantiator;
    const UserProgressionData* userProgressionData = nullptr;
};

/// Puts the designed dwarf into a container of the menu when it is made.
class InstantiateDwarfInUI : public Component {
public:
    void Describe(Archive& archive) override;

    OptionalRef<Node> container;

protected:
    void OnCreate() override;
};

}  // namespace grix
