#pragma once

#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

class FilteredUnitView;
class GameConfig;
class MenuSetup;
class RewardList;
struct Encounter;
struct MenuReference;
struct Universe;

namespace engine {
class Label;
}  // namespace engine

/// The pre-game block of a bounty: the villain's title, its line-up with the line-up's power, and what catching it
/// surely gives. Made by the pre-game screen from the bounty mode's content.
class PreGameMenuBountyContent : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(const MenuReference& menuReference, const std::string& assetBundleGroup);
    void Show(const Encounter& encounter);

    OptionalRef<FilteredUnitView> bountyUnitCards;
    OptionalRef<Node> bountyRewardContainer;
    OptionalRef<RewardList> bountyRewardList;
    Ref<engine::Label> bountyVillainName;
    OptionalRef<engine::Label> bountyLineupPower;

private:
    const Universe* universe = nullptr;
    const GameConfig* gameConfig = nullptr;
    const MenuSetup* menuSetup = nullptr;
    std::string assetBundleGroup;
};

}  // namespace grix
