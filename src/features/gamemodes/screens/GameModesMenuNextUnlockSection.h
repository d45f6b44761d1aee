#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

namespace engine {
class Label;
class UiImage;
}  // namespace engine

class GameConfig;
class UserProgressionData;
struct LevelXpTable;
struct PlayerLevelUnlockDataTable;

/// The strip at the foot of the game-modes screen: what the hero's next level of note opens, and how much experience
/// is still missing for it.
class GameModesMenuNextUnlockSection : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(UserProgressionData& userProgressionData, const PlayerLevelUnlockDataTable* playerUnlocks,
              const LevelXpTable* heroLevelXpTable, const GameConfig& gameConfig);
    /// Hidden unless the first unlock above the hero's level is one that the screen shows.
    void UpdateState();

    Ref<engine::Label> header;
    Ref<engine::Label> progressText;
    OptionalRef<engine::UiImage> progressFill;
    OptionalRef<engine::UiImage> icon;

private:
    UserProgressionData* userProgressionData = nullptr;
    const PlayerLevelUnlockDataTable* playerUnlocks = nullptr;
    const LevelXpTable* heroLevelXpTable = nullptr;
    const GameConfig* gameConfig = nullptr;
};

}  // namespace grix
