#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/engine/IntervalScheduler.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "features/bounties/logic/BountyProgression.h"
#include "ui/framework/IMenu.h"

namespace grix::engine {
class Label;
}  // namespace grix::engine

namespace grix {

class BountyElement;
class BountyLineDrawer;
class BountyMenuLiveEventContent;
class BountyMobElement;
class GameConfig;
class GameModeMenu;
class MenuSetup;
class MenuSystems;
class Settings;
class SoundPlayer;
class UserProgression;
struct LiveEventProgressionData;
struct Universe;

/// The tree of a bounty event's crime families: the head of the family's card on top, the bosses' family below it,
/// the lieutenants' families below that, joined by lines. A family's panel opens its own screen; coming back from a
/// battle started in a family opens that family again.
class BountyMobOverviewMenu : public Component, public IMenuView {
public:
    static constexpr const char* headOfFamilyAssetBundleGroup = "derp bundle group";

    void Describe(Archive& archive) override;

    void Init(MenuSystems& menuSystems, SoundPlayer* soundPlayer, UserProgression& userProgression, Settings* settings,
              const MenuSetup& menuSetup, const Universe& universe, const GameConfig& gameConfig);
    void Show(std::function<void()> onBack, std::shared_ptr<LiveEventProgressionData> liveEvent);
    void Close() override;
    bool IsOpen() const override;
    void OnCheatResetCooldownsButton();

    /// The panels made by the last show, rarest first where present: the upper panel, then the lieutenants.
    const std::vector<BountyMobElement*>& GetPanels() const { return panels; }
    const BountyProgression::BountyMobStructure& GetMobStructure() const { return mobStructure; }

    Ref<Node> bossContainer;
    Ref<Node> lieutenantsContainer;
    Ref<Node> bountyMobGroupBlueprint;
    Ref<engine::Label> headerText;
    Ref<engine::Label> timerText;
    Ref<BountyLineDrawer> lineDrawer;
    Ref<Node> cheatResetCooldownButton;
    Ref<BountyElement> headOfFamilyElement;

protected:
    void OnFrame() override;
    void OnDisable() override;

private:
    void SetupHeadOfFamily(const std::vector<std::shared_ptr<Encounter>>& encounters);
    void AddMobsAndLines(bool raresCompleted, bool epicsCompleted,
                         const std::vector<std::shared_ptr<Encounter>>& encounters, bool legendariesCompleted);
    BountyMobElement* AddMob(const BountyProgression::Group& mob,
                             const std::vector<std::shared_ptr<Encounter>>& encounters, Node& root, bool isPreview,
                             bool isChief);
    void OnGoToMob(const BountyProgression::Group& mob);
    void UpdateTime();
    bool IsBossCompleted(const BountyProgression::Group& mob) const;
    std::shared_ptr<LiveEventProgressionData> CurrentEvent() const;
    bool CheatMode() const;

    MenuSystems* menuSystems = nullptr;
    UserProgression* userProgression = nullptr;
    Settings* settings = nullptr;
    const MenuSetup* menuSetup = nullptr;
    const Universe* universe = nullptr;
    const GameConfig* gameConfig = nullptr;
    OptionalRef<GameModeMenu> gameModeMenu;
    std::function<void()> onBack;
    std::shared_ptr<LiveEventProgressionData> liveEvent;
    BountyProgression::BountyMobStructure mobStructure;
    std::vector<BountyMobElement*> panels;
    IntervalScheduler scheduler{0.5f};
    int linesLayoutFramesCounter = 0;
};

/// The screen of one crime family of a bounty event: its cards and lines, played through the mode's frame.
class BountyMobMenu : public Component, public IMenuView {
public:
    void Describe(Archive& archive) override;

    void Init(MenuSystems& menuSystems, SoundPlayer* soundPlayer, UserProgression& userProgression,
              const Universe& universe, Settings* settings, const MenuSetup& menuSetup, const GameConfig& gameConfig);
    void Show(std::function<void()> onBack, std::shared_ptr<LiveEventProgressionData> bountyMobEvent,
              const BountyProgression::Group& mobGroup);
    void Close() override;
    bool IsOpen() const override;
    void OnCheatResetCooldownsButton();

    Ref<BountyMenuLiveEventContent> mobContent;
    Ref<Node> cheatResetCooldownButton;

protected:
    void OnFrame() override;

private:
    bool CheatMode() const;

    Settings* settings = nullptr;
    UserProgression* userProgression = nullptr;
    MenuSystems* menuSystems = nullptr;
    const GameConfig* gameConfig = nullptr;
    OptionalRef<GameModeMenu> gameModeMenu;
    std::shared_ptr<LiveEventProgressionData> liveEvent;
};

}  // namespace grix
