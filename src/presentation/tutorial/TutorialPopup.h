#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/ZTContentAsset.h"
#include "content/tutorials/Dialog.h"
#include "content/tutorials/MetaTutorial.h"
#include "engine/animation/Tween.h"
#include "engine/math/Curve.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class Animator;
class Button;
class CanvasGroup;
class Label;
}  // namespace grix::engine

namespace grix {

class HeroGearManager;
class HighlightHelper;
class IStringReplaceParameters;
class MenuSetup;

/// The curves and templates that every tutorial popup's arrows share.
struct TutorialPopupSetup : ZTContentAsset {
    void Describe(Archive& archive) override;

    /// The arrow's alpha over its appearance, 0 to 1.
    Curve arrowAppearFade;
    /// The easing of the arrow's slide-in.
    Curve arrowAppearCurve;
    /// Designer data that the client does not read.
    Curve arrowGlowCurve;
    OptionalRef<Node> arrowBlueprint;
    OptionalRef<Node> tapHintBlueprint;
};

/// Where an arrow was last put.
struct CachedArrowPosition {
    Vector2 anchorMin{0, 0};
    Vector2 anchorMax{0, 0};
    Vector2 anchoredPosition{0, 0};

    /// Equal within the engine's vector tolerance.
    bool operator==(const CachedArrowPosition& other) const;
};

/// One arrow or tapping hand of a tutorial popup: it sits at fixed canvas coordinates or beside one of the popup's
/// highlights, may point from its own start towards its target, fades in after its delay and slides the last 100
/// units into place. Its popup calls `UpdateArrow` every frame.
class TutorialPopupArrow : public Component {
public:
    static constexpr float kSlideDistance = 100;

    void Describe(Archive& archive) override;

    void Init(const TutorialArrow& arrow, HighlightHelper& helper, const TutorialPopupSetup* popupSetup);
    TutorialArrow::Icon GetIcon() const { return cachedArrowIcon; }
    void UpdateArrow();

    /// The rotation, in degrees counter-clockwise from up, of an arrow pointing from `start` to `target`; 0 when
    /// they are one point.
    static float PointingRotation(Vector2 start, Vector2 target);

    const CachedArrowPosition& CachedPosition() const { return cachedArrowPosition; }
    float TimeUntilAppear() const { return timeUntilAppear; }

    OptionalRef<engine::CanvasGroup> canvasGroup;
    /// The idle animation of the view, run once it has appeared.
    OptionalRef<engine::Animator> idleAnimator;

private:
    /// True when the placement changed.
    void UpdatePosition();
    void TriggerTransition();

    const TutorialArrow* tutorialArrow = nullptr;
    HighlightHelper* highlightHelper = nullptr;
    const TutorialPopupSetup* tutorialPopupSetup = nullptr;
    CachedArrowPosition cachedArrowPosition;
    bool hasCachedPosition = false;
    float cachedAppearDuration = 0;
    float cachedAppearDelay = 0;
    TutorialArrow::Icon cachedArrowIcon = TutorialArrow::Icon::Arrow;
    engine::Tween appearTween;
    float timeUntilAppear = 0;
    float lastTimeUntilAppear = 0;
};

/// One speech panel of a tutorial popup: the text of one part of the dialog, its icons, the speaking character
/// beside the first panel, the joint to the panel above, and the close button on the last.
class TutorialPopupPopup : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(const Dialog& shownDialog, MetaTutorial::StingerPosition stingerPosition,
              std::function<void()> onCloseButton, int partIndex, int lastPart, const MenuSetup* setup,
              HeroGearManager* gearManager, const IStringReplaceParameters* parameters, const Node* iconBlueprint);
    void Show();
    void Hide();
    void SetText(const std::string& text);
    void AddButton(const std::string& buttonText, std::function<void()> onClickCallback);
    void AddIcon(const Node* iconBlueprint);
    void ForceShowCloseButton() { forceShowCloseButton = true; }
    void SetPart(int partIndex) { part = partIndex; }
    void ResetStartTime();
    void UpdateText();
    /// The character, the close button, the joint, the fade and the icons.
    void UpdateState();

    int Part() const { return part; }
    Dialog::Character CurrentTalkingCharacter() const { return currentTalkingCharacter; }

    OptionalRef<engine::Label> message;
    OptionalRef<engine::Button> closeButton;
    OptionalRef<Node> unitContainer;
    OptionalRef<Node> unitContainerRight;
    OptionalRef<Node> zozazStencilGroup;
    float zozazScale = 1;
    Vector3 zozazOffset{0, 0, 0};
    /// Has the bools "Show" and "Hide".
    OptionalRef<engine::Animator> popupAnimator;
    OptionalRef<Node> iconArea;
    OptionalRef<Node> topIconLocator;
    OptionalRef<Node> buttonArea;
    OptionalRef<Node> buttonBlueprint;
    OptionalRef<Node> connector;
    OptionalRef<Node> topStinger;
    OptionalRef<Node> bottomStinger;
    OptionalRef<engine::CanvasGroup> canvasGroup;

protected:
    void OnFrame() override;

private:
    void UpdateCharacter();
    void BuildCharacter(Dialog::Character character, Node& container);

    const MenuSetup* menuSetup = nullptr;
    HeroGearManager* heroGearManager = nullptr;
    const Dialog* dialog = nullptr;
    int part = 0;
    int lastPartIndex = 0;
    float startTime = 0;
    const IStringReplaceParameters* localizationParameters = nullptr;
    Dialog::Character currentTalkingCharacter = Dialog::Character::None;
    bool forceShowCloseButton = false;
    std::function<void()> closeButtonCallback;
    std::optional<std::string> overrideText;
};

/// The on-screen form of one dialog: a speech panel per text part, stacked, the spotlight that darkens the screen
/// around the highlights, the arrows and tapping hands, and an optional close button. Its owner makes it from one of
/// the three popup templates, calls `Init` once, then `Show` and `Hide`; while active it updates itself every frame,
/// and it deactivates itself at the end of its fade-out.
class TutorialPopup : public Component {
public:
    TutorialPopup();
    ~TutorialPopup() override;

    void Describe(Archive& archive) override;

    void Init(const Dialog& shownDialog, const MenuSetup* setup, HeroGearManager* gearManager,
              const Node* iconBlueprint, MetaTutorial::StingerPosition position,
              const IStringReplaceParameters* parameters);
    void Show(std::function<void()> onClose);
    void Hide();
    void SetText(const std::string& text);
    void AddButton(const std::string& buttonText, std::function<void()> onClickCallback);
    void EnableCloseButton(bool enable);
    void SetHighlightPosition(Vector2 pos);
    void SetHighlightSize(Vector2 size);
    void SetHighlightPosition(int highlightIndex, Vector2 pos);
    void SetHighlightSize(int highlightIndex, Vector2 size);
    /// A point of the menus' world as a highlight position: its offset from the middle of the popup, in the popup's
    /// units, where the spotlight's moved highlights stand.
    Vector2 HighlightPositionOf(const Vector3& uiWorldPosition) const;
    void DisableInputBlocker(bool disable);
    /// Whether the spotlight of a step without a close takes the touches outside its light; on by design.
    void SetSpotlightBlocksTaps(bool blocks);
    void ShowCloseButtonOnCurrentTutorial();
    const Node* GetArrowBlueprint(TutorialArrow::Icon icon) const;
    /// What the panel also stands off, beside every `KeepClearOfLessons`: what the owner's screen leaves in sight of
    /// the step it shows; and, in `atNeed`, what it may cover where nothing else leaves it room.
    void KeepClearOf(std::vector<Ref<const Node>> nodes, std::vector<Ref<const Node>> atNeed = {}) {
        keepClearOf = std::move(nodes);
        keepClearAtNeed = std::move(atNeed);
    }
    /// Forgets the close callback without calling it, for an owner that goes before its popup has faded out.
    void DropCloseCallback() { closeButtonCallback = nullptr; }

    /// A dialog with a close button that points an arrow at its one highlight asks for a tap on what it lights: the
    /// tap goes through to it, and ends the dialog as its close button would.
    static bool TakesATapInItsLight(const Dialog& dialog);
    bool TakesATapInItsLight() const { return dialog != nullptr && TakesATapInItsLight(*dialog); }

    const std::vector<TutorialPopupPopup*>& Popups() const { return popups; }
    const std::vector<TutorialPopupArrow*>& ArrowPopups() const { return arrowPopups; }
    HighlightHelper* Spotlight() const { return highlightHelper.get(); }
    const Dialog* GetDialog() const { return dialog; }
    /// The element that the screen under the popup lights by its code for the shown step, rather than by a name that
    /// the step gives (`BasicPopupContainer::FollowElement`): what its arrows point at. Null for none, or once gone.
    const Node* GetLitElement() const { return litElement.Get(); }
    void SetLitElement(const Node* element) { litElement = element; }

    OptionalRef<Node> inputBlocker;
    OptionalRef<engine::RectTransform> popupTransform;
    OptionalRef<Node> tutorialPopupPopupBlueprint;
    const TutorialPopupSetup* setup = nullptr;
    /// Not read.
    float transitionSpeed = 0.1f;

protected:
    void OnFrame() override;
    void OnDestroy() override;

private:
    void UpdateParts(bool forceRestart, const Node* iconBlueprint);
    void UpdateArrows(bool forceRestart);
    void UpdatePopup();
    void UpdatePosition();
    /// Moves the panel, placed as its dialog designs, the least way that keeps it inside the popup's screen by the
    /// lessons' margin and off every `KeepClearOfLessons` outside the popup and what its owner keeps it clear of.
    void KeepPanelOnScreen(RectTransform& panel);
    void OnCloseButton();
    /// A tap that presses and lets go in the light, where the spotlight lets touches through, closes the dialog.
    void WatchForATapInTheLight();
    bool InTheLight(Vector2 screenPoint) const;

    const MenuSetup* menuSetup = nullptr;
    HeroGearManager* heroGearManager = nullptr;
    std::vector<TutorialPopupPopup*> popups;
    std::vector<TutorialPopupArrow*> arrowPopups;
    // The popup keeps its own copy: it fades out after whoever showed it may be gone.
    Dialog shownCopy;
    const Dialog* dialog = nullptr;
    MetaTutorial::StingerPosition stingerPosition = MetaTutorial::StingerPosition::None;
    std::function<void()> closeButtonCallback;
    const IStringReplaceParameters* localizationParameters = nullptr;
    std::unique_ptr<HighlightHelper> highlightHelper;
    bool disableInputBlocker = false;
    /// The finger pressed in the light and where, while it is down.
    std::optional<int> lightPressFinger;
    Vector2 lightPressPosition{0, 0};
    Ref<const Node> litElement;
    std::vector<Ref<const Node>> keepClearOf;
    std::vector<Ref<const Node>> keepClearAtNeed;
};

}  // namespace grix
