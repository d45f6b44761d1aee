#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace grix {

class CostButton;
class GameConfig;
class MenuSystems;
class UserProgression;
struct GameEndData;
struct ItemConfig;
struct Product;

namespace engine {
class Label;
}  // namespace engine

/// The post-game block of a treasure-caves event's battle: the treasure that the battle missed, and the offer to buy
/// it with gems. Once bought, it flies to the top bar and the block shows that it is done.
class PostGameTreasureCavesEventContent : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(const GameConfig& gameConfig, UserProgression& userProgression, MenuSystems& menuSystems);
    void Show(const GameEndData& gameEndData);
    void Button_Buy();

    int Amount() const { return amount; }

    Ref<Node> missedRoot;
    Ref<engine::Label> numMissedText;
    Ref<CostButton> buyMissedButton;
    OptionalRef<Node> treasureItem;
    std::vector<Ref<Node>> activeObjects;
    std::vector<Ref<Node>> completedObjects;
    float delayBetweenBuyAndComplete = 1;

private:
    void Buy();
    engine::Routine Complete();

    MenuSystems* menuSystems = nullptr;
    const GameConfig* gameConfig = nullptr;
    UserProgression* userProgression = nullptr;
    std::shared_ptr<const Product> product;
    /// What the event collects, which the bought treasure is.
    const ItemConfig* collectItem = nullptr;
    int amount = 0;
};

/// Marks the rainbow event's block of the post-game screen, whose rainbow crests the screen sets up.
class PostGameRainbowEventContent : public Component {};

}  // namespace grix
