#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "content/tutorials/MetaTutorial.h"
#include "core/text/StringReplaceParameters.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class RectTransform;
}  // namespace grix::engine

namespace grix {

class BasicPopup;
class HeroGearManager;
class MenuSystems;
class ModalManager;
class TutorialPopup;
class MenuSetup;

/// Plays one meta tutorial outside battles: a modal screen of its own on the menu canvas, showing the sequence's
/// current popup, moving on when the player closes it, reporting each closed popup to the first-time funnel, and
/// calling its owner back at the end. The owner keeps it, may move its highlight, change its text or skip ahead, and
/// destroys it.
class BasicPopupContainer {
public:
    /// `tutorialPopupId` names the sequence in the funnel tracking; empty tracks nothing.
    BasicPopupContainer(const MetaTutorial* tutorial, MenuSystems& menus, const MenuSetup& setup,
                        HeroGearManager* gearManager, std::string popupId,
                        const StringReplaceParameters* parameters = nullptr);
    /// The form of the tutorials tab: it also leads to each popup's designed screen and always offers the close.
    BasicPopupContainer(const MetaTutorial* tutorial, MenuSystems& menus, const MenuSetup& setup, std::string popupId);
    ~BasicPopupContainer();
    BasicPopupContainer(const BasicPopupContainer&) = delete;
    BasicPopupContainer& operator=(const BasicPopupContainer&) = delete;

    void AddLocalizationParameter(const std::string& parameterName, const std::string& parameterValue);
    /// Shows the current step; `onNextCallback` runs each time the sequence moves on, `closeCallback` once at its end.
    void Show(std::function<void()> closeCallback, std::function<void()> onNextCallback = {});
    /// Moves to the next step; false past the last.
    bool ShowNext(std::function<void()> onClose);
    /// Closes the current step as its close button does.
    void CloseAndTrack();
    /// The step stays current.
    void Hide();
    bool IsOpen() const;
    void Destroy();

    void SetText(const std::string& text);
    void SetHighlightPosition(Vector2 position);
    void SetHighlightSize(Vector2 size);
    void SetHighlightPosition(int highlightIndex, Vector2 position);
    void SetHighlightSize(int highlightIndex, Vector2 size);
    void SetHighlightPositionWorldSpace(Vector2 position);
    /// Lights a point of the screen given as a share of its width and height, from the bottom left.
    void SetHighlightPositionFromViewport(Vector2 viewport);
    /// Lights the middle of the rectangle, measured where the popup stands: the first highlight, or the one given.
    void SetHighlightPositionFromRectTransform(const engine::RectTransform& rectTransform);
    void SetHighlightPositionFromRectTransform(int highlightIndex, const engine::RectTransform& rectTransform);
    /// Puts each highlight of the current step that names a screen element (its `anchorToObject`) on the middle of
    /// that element, as `find` answers it (null when no screen shows it). A step whose element stays missing for
    /// `kMissingAnchorSeconds` is a fault of its design: it is logged once and the step offers its close, so that a
    /// tap ends it and it never holds the screen. Called each frame while the step shows.
    void FollowAnchors(const std::function<const Node*(const std::string&)>& find);
    /// Lights the current step's first highlight on the middle of the element that its owner finds for it this frame,
    /// for a step lit by its screen's code rather than by a name; null when the screen does not show it now. As with a
    /// named element, one missing for `kMissingAnchorSeconds` makes the step offer its close, so that no lesson holds
    /// a screen whose element has gone. Called each frame while the step shows.
    void FollowElement(const Node* element);
    /// Whether the current step names an element that its screen did not show in time.
    bool IsMissingAnchor() const { return missingAnchorStep == tutorialModalId; }
    /// What each step's panel stands off, beside the HUD's buttons: what the owner's screen leaves in sight; and, in
    /// `atNeed`, what it may cover where nothing else leaves it room.
    void KeepClearOf(std::vector<Ref<const Node>> nodes, std::vector<Ref<const Node>> atNeed = {});
    void DisableInputBlocker(bool disable);
    /// What the owner does with the back key while the popup is on the stack, before the screens below have it.
    void SetOnBackKey(std::function<void(bool&)> onBackKey);
    /// For the current step: whether its spotlight takes the touches outside its light, as a step without a close does.
    void SetSpotlightBlocksTaps(bool blocks);
    void ShowCloseButtonOnCurrentTutorial();

    static constexpr float kMissingAnchorSeconds = 1.0f;

    int GetCurrentTutorialModalId() const { return tutorialModalId; }
    /// The name of the sequence in the funnel tracking; empty when it tracks nothing.
    const std::string& GetTutorialPopupId() const { return tutorialPopupId; }
    const MetaTutorial* GetCurrentTutorial() const { return metaTutorial; }
    /// None without a sequence or past its end.
    const MetaTutorial::Modal* GetCurrentModal() const;
    TutorialPopup* GetTutorialPopup() const { return tutorialPopup.Get(); }
    BasicPopup* GetScreen() const { return basicPopup.Get(); }

    /// Whether the player must act: the current step's dialog has no close button.
    static bool IsShowingForcedActionTutorial(const BasicPopupContainer* popup);
    static const Node* GetPopupBlueprint(MetaTutorial::PopupType popupType, const MenuSetup& menuSetup);

private:
    void CreateScreen();
    void CreatePopup();
    void ShowPopup();
    void EndWithoutPopup();
    /// Notes whether the current step's element is missing this frame, told by its name or by its owner; once missing
    /// for `kMissingAnchorSeconds`, the step offers its close.
    void NoteMissingElement(const std::string* missing, bool named);
    /// The middle of the rectangle as a highlight position of the popup.
    static Vector2 HighlightPositionOf(const TutorialPopup& popup, const engine::RectTransform& rectTransform);

    OptionalRef<BasicPopup> basicPopup;
    const MetaTutorial* metaTutorial;
    MenuSystems& menuSystems;
    ModalManager& modalManager;
    const MenuSetup& menuSetup;
    std::function<void()> closeCallback;
    std::function<void()> nextCallback;
    OptionalRef<TutorialPopup> tutorialPopup;
    std::string tutorialPopupId;
    int tutorialModalId = 0;
    StringReplaceParameters localizationParameters;
    HeroGearManager* heroGearManager = nullptr;
    bool navigates = false;
    /// Since when the current step's named element has been missing; none while it is found.
    std::optional<float> anchorMissingSince;
    /// The step whose named element was told of as missing; -1 for none.
    int missingAnchorStep = -1;
    std::vector<Ref<const Node>> keepClearOf;
    std::vector<Ref<const Node>> keepClearAtNeed;
};

}  // namespace grix
