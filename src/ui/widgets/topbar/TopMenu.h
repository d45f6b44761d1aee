#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

class BasicPopupContainer;
class MenuSetup;
class RedDot;
class MenuSystems;
class UserProgression;
class WorldMap;
struct MetaTutorial;
struct Universe;

/// The row under the top bar with the settings and quest buttons. Part of the top bar's template: the bar
/// initialises it, shows it with itself and hides it while its input is off.
class TopMenu : public Component {
public:
    TopMenu();
    ~TopMenu() override;

    void Describe(Archive& archive) override;

    void Init(UserProgression& userProgression, MenuSystems& menuSystems, const Universe* universe,
              const MenuSetup* menuSetup);
    void Hide();
    /// The world map whose level cheats hide the tutorial popup; the top bar hands it over when the map starts.
    void SetWorldMap(WorldMap* map) { worldMap = map; }

    void OnSettingsButton();
    void OnQuestOverviewButton();
    /// Closes the tutorial popup with tracking, if there is one, and forgets it.
    void HideTutorial();
    /// The popup shows a step that the player cannot close.
    bool IsShowingForcedActionTutorial() const;
    BasicPopupContainer* GetTutorialPopup() const { return tutorialPopup.get(); }

    /// Drawn over the quest button to point at it.
    Ref<Node> questHighlight;
    Ref<Node> questMenuButton;
    Ref<Node> settingsMenuButton;
    Ref<RedDot> settingsRedDot;
    Ref<RedDot> battlePassRedDot;

protected:
    void OnFrame() override;
    /// Hidden with the bar's input, or with the bar, it sets its tutorial popup aside: nothing would follow the quest
    /// button that the popup lights, whose lesson shows again once the menu is back and it is due.
    void OnDisable() override;
    void OnDestroy() override;

private:
    void UpdateTutorial();
    /// Forgets the popup without tracking it: its lesson is shown again from where it stood once it is due there.
    void SetTutorialAside();
    /// A level cheat of the world map hides it too.
    void InstantiateTutorialPopup(const MetaTutorial* metaTutorial, const std::string& tutorialDialogId);
    /// Places the popup's spotlight on what it points at again once that has moved: the quest button, or, for the
    /// tab step over an open quest overview, that overview's Tutorials tab, which the player's tap must reach.
    void KeepHighlightOnQuestButton();

private:
    UserProgression* userProgression = nullptr;
    MenuSystems* menuSystems = nullptr;
    const Universe* universe = nullptr;
    const MenuSetup* menuSetup = nullptr;
    WorldMap* worldMap = nullptr;
    /// The tutorial popup on show, at most one.
    std::unique_ptr<BasicPopupContainer> tutorialPopup;
    /// One that closed from its own callback lives until the next one, as its call is still running.
    std::unique_ptr<BasicPopupContainer> retiredTutorialPopup;
    /// Where the quest button stood when the spotlight was last placed on it.
    std::optional<Vector3> highlightedAt;
    /// The popup on show is the tab step's.
    bool showingTabTutorial = false;
    /// The tab step's spotlight stands on the quest overview's Tutorials tab and lets the tap through.
    bool highlightOnTutorialsTab = false;
    /// The player closed the tab step's lesson over the quest overview: it does not show again this run.
    bool tabTutorialDismissed = false;
};

}  // namespace grix
