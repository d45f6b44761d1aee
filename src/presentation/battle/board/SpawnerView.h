#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class Animator;
class Mesh;
class MeshRenderer;
class TextMesh;
}  // namespace grix::engine

namespace grix {

class Effects;
class SoundPlayer;
class Spawner;
class SoundSetup;

/// On a spawner tile: shows in how many turns, and what kind of unit, the spawner brings next.
class SpawnerView : public Component {
public:
    void Describe(Archive& archive) override;
    void Init(Spawner& spawner);
    /// The board's views are torn down while the node lives to the end of the frame: the spawner is let go at once,
    /// since the battle may go before the node does.
    void Detach();

    OptionalRef<engine::TextMesh> timeToSpawnText;
    OptionalRef<engine::Animator> animator;
    OptionalRef<Effects> effects;
    OptionalRef<engine::MeshRenderer> meshFilter;
    OptionalRef<Node> moveScaleRoot;
    std::vector<std::shared_ptr<engine::Mesh>> enemyMesh;
    std::shared_ptr<engine::Mesh> helpfulMesh;
    std::shared_ptr<engine::Mesh> lootMesh;
    std::shared_ptr<engine::Mesh> obstacleMesh;

    int GetDelay() const { return delay; }
    Node* GetHint() const { return hint.Get(); }

private:
    // The parameters of its animator.
    static constexpr std::string_view turnToSpawn = "TurnToSpawn";

    void OnFixedStep() override;
    void OnSpawn();
    /// Whether it may still spawn, as the battle will find when it next asks.
    bool IsActive() const;
    void SizeTile();
    void ChooseMesh();

    Spawner* spawner = nullptr;
    OptionalRef<Node> hint;
    int delay = 0;
    int previousDelay = -1;
    OptionalRef<SoundPlayer> soundPlayer;
    const SoundSetup* soundSetup = nullptr;
};

}  // namespace grix
