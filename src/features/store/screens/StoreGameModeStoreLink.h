#pragma once

#include <optional>
#include <string>

#include "content/GameMode.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class Button;
class Label;
}  // namespace grix::engine

namespace grix {

class GameConfig;
class MenuSystems;
class UserProgressionData;

/// The panel that a store section shows in place of products where the layout reserves a place for a game mode's
/// coin store: the mode's picture, a lock while the mode is locked, and a button that opens the mode's coin store.
class StoreGameModeStoreLink : public Component {
public:
    void Describe(Archive& archive) override;

    /// No mode (an empty `gameMode`) shows no picture and a free button.
    void Set(std::optional<GameMode> gameMode, const GameConfig& gameConfig, UserProgressionData& userProgressionData,
             MenuSystems& menuSystems);
    void Refresh();
    void OnButtonPressed();

    std::optional<GameMode> GetGameMode() const { return gameMode; }
    /// The picture group of a mode that has a link; null for any other.
    Node* GroupOf(GameMode mode) const;

    OptionalRef<Node> treasureCavesGroup;
    OptionalRef<Node> guildGroup;
    OptionalRef<Node> pvpGroup;
    OptionalRef<Node> heroChallengeGroup;
    OptionalRef<Node> crusadeGroup;
    OptionalRef<Node> lockedGroup;
    Ref<engine::Button> button;
    /// The mode's name over the button, and under it while the mode is locked, when it unlocks.
    OptionalRef<engine::Label> heading;
    OptionalRef<engine::Label> lockedText;

private:
    void OpenStore();
    /// When a locked mode unlocks, as its lock says it; empty for an open one.
    std::string LockedReason() const;

    std::optional<GameMode> gameMode;
    MenuSystems* menuSystems = nullptr;
    const GameConfig* gameConfig = nullptr;
    UserProgressionData* userProgressionData = nullptr;
};

}  // namespace grix
