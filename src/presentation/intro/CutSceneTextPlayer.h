#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Tracked.h"
#include "battle/definitions/IntroSetup.h"
#include "engine/scene/Ref.h"

namespace grix {

class BasicPopupContainer;
class HeroGearManager;
class MenuSetup;
class MenuSystems;

/// Plays the timed dialogs of a cut scene one after another: each waits for its delay, shows its meta tutorial, and
/// closes by itself after its duration or, without one, when the player closes it. A full-screen skip button and the
/// back key call the owner's skip callback at any moment. The owner steps it once per tick and asks when it is done.
class CutSceneTextPlayer : public Tracked {
public:
    CutSceneTextPlayer();
    ~CutSceneTextPlayer();
    CutSceneTextPlayer(const CutSceneTextPlayer&) = delete;
    CutSceneTextPlayer& operator=(const CutSceneTextPlayer&) = delete;

    void Init(MenuSystems& menus, const MenuSetup& setup, HeroGearManager* gearManager, std::function<void()> onSkip);
    /// Replaces the dialogs; each popup's funnel id is `prefix` followed by the dialog's index.
    void SetupDialogs(const std::vector<IntroSetup::Dialog>& newDialogs, const std::string& prefix);
    /// One step of `stepSeconds`, the owner's tick length.
    void FixedUpdate(float stepSeconds);
    /// Every dialog has been closed; an empty list is never done.
    bool IsDone() const;
    /// Closes the open dialog and removes the skip button.
    void Close();
    /// Drops the dialogs and the skip button without closing anything, as when the battle goes.
    void Reset();
    void ShowNextPopup();
    void OnDialogClicked();
    void OnFullScreenButtonClicked();

    int CurrentPopup() const { return currentPopup; }
    float TimeSpent() const { return timeSpent; }
    /// The popup of a dialog; none for a dialog without meta tutorial or out of range.
    BasicPopupContainer* GetPopup(int index) const;
    Node* GetFullScreenButton() const { return fullScreenButton.Get(); }

private:
    std::vector<IntroSetup::Dialog> dialogs;
    std::vector<std::unique_ptr<BasicPopupContainer>> tutorialPopups;
    float timeSpent = 0;
    int currentPopup = 0;
    OptionalRef<Node> fullScreenButton;
    std::function<void()> onFullScreenButton;
    bool backButtonDown = false;
    MenuSystems* menuSystems = nullptr;
    const MenuSetup* menuSetup = nullptr;
    HeroGearManager* heroGearManager = nullptr;
};

}  // namespace grix
