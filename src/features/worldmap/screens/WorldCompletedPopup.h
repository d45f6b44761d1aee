#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/Ref.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"

namespace grix::engine {
class Animator;
}  // namespace grix::engine

namespace grix {

class GameConfig;
class MenuSetup;
class MenuSystems;
class SoundPlayer;
class UserProgression;
class WorldMap;

/// Celebrates a completed world, with the creatures that the next world can drop.
class WorldCompletedPopup : public AModal, public IMenuView {
public:
    using AModal::IsOpen;

    static constexpr std::string_view kAssetBundleGroup = "world-complete-popup";
    static constexpr std::string_view kTrackingId = "WorldComplete";

    void Describe(Archive& archive) override;

    void Init(MenuSystems& menuSystems, const GameConfig& gameConfig, UserProgression& userProgression,
              SoundPlayer* soundPlayer, const MenuSetup& menuSetup);
    /// `worldIndex` counts from 0; `elite` for the elite map.
    void Show(int worldIndex, bool elite);

    void Close() override;
    void OnCloseButton() { Close(); }
    /// A developer's level cheat on the map moves on, and this popup with it.
    void OnCheatLevel() { Close(); }
    void OnModalBackButtonPressed(bool& consume) override;
    bool IsOpen() const override { return IsOpen(false); }
    /// However it closes, the toasts that it held back come again.
    void OnDisable() override;

    /// Each world's own content, by world index.
    std::vector<Ref<Node>> worldContentRoots;
    OptionalRef<engine::Animator> animator;
    OptionalRef<Node> creatureContainer;
    OptionalRef<Node> creatureGroup;

private:
    MenuSystems* menuSystems = nullptr;
    const GameConfig* gameConfig = nullptr;
    UserProgression* userProgression = nullptr;
    SoundPlayer* soundPlayer = nullptr;
    const MenuSetup* menuSetup = nullptr;
    /// The map whose level cheats close the popup while it is open.
    Ref<WorldMap> cheatingMap;
};

}  // namespace grix
