#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/GameConfig.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuCanvas.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalManager.h"

namespace grix {

class Settings;
class UserProgression;

/// A screen for tests of the menu framework: it counts its back keys and may consume them.
class TestScreen : public AModal, public IMenuView {
public:
    using AModal::IsOpen;

    bool consumesBack = true;
    /// A consumed back key closes the screen, as most screens do.
    bool closesOnBack = false;
    int backPresses = 0;
    int closedInSnapshot = 0;
    ModalType modalType = ModalType::Popup;
    int inits = 0;

    void Describe(Archive& archive) override;
    void CountBack() { ++backPresses; }
    void OnModalBackButtonPressed(bool& consume) override;
    void OnModalClosedInSnapshot() override { ++closedInSnapshot; }
    ModalType GetModalType() const override { return modalType; }
    void Close() override { CloseModal(); }
    bool IsOpen() const override { return IsOpen(false); }

protected:
    bool ReleasesInSnapshot() const override { return true; }
};

/// A menu canvas with its modal stack, driven every frame and fixed step as the menu registry drives it.
class MenuStack {
public:
    MenuStack();
    ~MenuStack();

    ModalManager& Modals() { return *modalManager; }
    MenuCanvas& Canvas() const { return *menuCanvas; }
    Node& SafeCanvas() const { return *menuCanvas->safeCanvas; }

    /// A new inactive screen under the safe area.
    TestScreen& AddScreen(const std::string& name);
    void Show(AModal& screen, ModalGroup group, int depth = 100);

    /// The names of the screens' layers from the bottom of the stack up.
    std::vector<std::string> Order() const;
    /// The number of the "UI Popup" sorting layer that the stack gave a layer's canvas.
    static int SortingLayerOf(const Node& layer);

private:
    Ref<MenuCanvas> menuCanvas;
    std::unique_ptr<ModalManager> modalManager;
};

/// The menu registry on its canvas, driven every frame and fixed step as the composition root drives it, which reads
/// the fingers first.
class TestMenus {
public:
    TestMenus();
    /// The registry of a running client, whose menus reach the player through `userProgression`.
    explicit TestMenus(UserProgression& userProgression);
    /// The same with more of the composition root's services and the local settings; without a catalogue among them,
    /// the progression's.
    TestMenus(UserProgression& userProgression, MenuRootServices services, Settings* settings);
    ~TestMenus();

    MenuSystems& Menus() { return *menuSystems; }
    GameConfig& Config() { return *config; }
    Node& SafeCanvas() const { return *menuCanvas->safeCanvas; }

    /// A new inactive screen under the safe area, as a menu of the registry would be.
    TestScreen& AddScreen(const std::string& name);

private:
    void Make(MenuRootServices services, Settings* settings = nullptr);

    std::unique_ptr<GameConfig> gameConfig;
    GameConfig* config = nullptr;
    Ref<MenuCanvas> menuCanvas;
    std::unique_ptr<MenuSystems> menuSystems;
};

}  // namespace grix
