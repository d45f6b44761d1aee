#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

class MenuSetup;
class RedDot;
class MenuSystems;
class UserProgression;
class WorldMap;
struct Universe;

/// The row under the top bar with the settings and quest buttons. Part of the top bar's template: the bar
/// initialises it, shows it with itself and hides it while its input is off.
class TopMenu : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(UserProgression& userProgression, MenuSystems& menuSystems, const Universe* universe,
              const MenuSetup* menuSetup);
    void Hide();
    /// The world map whose level cheats hide the tutorial popup; the top bar hands it over when the map starts.
    void SetWorldMap(WorldMap* map) { worldMap = map; }

    void OnSettingsButton();
    void OnQuestOverviewButton();

    /// Drawn over the quest button to point at it.
    Ref<Node> questHighlight;
    Ref<Node> questMenuButton;
    Ref<Node> settingsMenuButton;
    Ref<RedDot> settingsRedDot;
    Ref<RedDot> battlePassRedDot;

protected:
    void OnFrame() override;

private:
    void UpdateTutorial();

private:
    UserProgression* userProgression = nullptr;
    MenuSystems* menuSystems = nullptr;
    const Universe* universe = nullptr;
    const MenuSetup* menuSetup = nullptr;
    WorldMap* worldMap = nullptr;
    // TODO(BasicPopupContainer): tutorialPopup, the tutorial popup on show, at most one.
};

}  // namespace grix
