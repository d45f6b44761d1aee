#pragma once

#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

class CounterList;
class GameConfig;
class MenuSetup;
class TreasureCavesStatusText;
class UserProgressionData;
struct Encounter;
struct TreasureCaveProgressionData;

namespace engine {
class Label;
}  // namespace engine

/// The pre-game block of a treasure cave: which harvest the fight is on, the three urns with the score each holds,
/// and the wins of the harvest so far with the score it asks for. Made by the pre-game screen from the caves' content.
class PreGameContentTreasureCaves : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(const UserProgressionData& userProgressionData, const MenuSetup& menuSetup, const GameConfig& gameConfig,
              const std::string& menuAssetBundleGroup);
    /// Draws nothing when the player has no record of the encounter's cave.
    void Setup(const Encounter& encounter);
    void Clear();

    Ref<Node> smallUrnHolder;
    Ref<Node> mediumUrnHolder;
    Ref<Node> largeUrnHolder;
    Ref<engine::Label> treasureCavesHarvestNameText;
    OptionalRef<CounterList> goalLights;
    OptionalRef<TreasureCavesStatusText> descriptionText;
    /// The urn widget, made once into each holder.
    Ref<Node> urnBlueprint;

private:
    const MenuSetup* menuSetup = nullptr;
    std::string menuAssetBundleGroup;
    const UserProgressionData* userProgressionData = nullptr;
    const GameConfig* gameConfig = nullptr;
    std::shared_ptr<TreasureCaveProgressionData> treasureCaveProgressionData;
};

}  // namespace grix
