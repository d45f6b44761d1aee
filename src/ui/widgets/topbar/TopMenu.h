#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

class MenuSetup;
class RedDot;
class MenuSystems;
class UserProgression;
struct Universe;

/// The row under the top bar with the settings and quest buttons. Part of the top bar's template: the bar
/// initialises it, shows it with itself and hides it while its input is off.
class TopMenu : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(UserProgression& userProgression, MenuSystems& menuSystems, const Universe* universe,
              const MenuSetup* menuSetup);
    void Hide();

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
    UserProgression* userProgression = nullptr;
    MenuSystems* menuSystems = nullptr;
    const Universe* universe = nullptr;
    const MenuSetup* menuSetup = nullptr;
};

}  // namespace grix
