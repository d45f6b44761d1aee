#pragma once

#include <array>
#include <optional>
#include <vector>

#include "content/tutorials/Dialog.h"
#include "engine/scene/Ref.h"

namespace grix {

class MenuSetup;
class TutorialVignette;

namespace engine {
class RectTransform;
}

/// A point of the menus' world as a highlight position of a spotlight that fills `spotlightParent`: its offset from
/// the middle of that node, in its units, where moved highlights stand. Measured there, the point keeps its place
/// whatever lies between the menus' root and the spotlight (the safe area's insets, a screen's offset).
Vector2 HighlightPositionIn(const Node& spotlightParent, const Vector3& uiWorldPosition);
/// The same for the middle of an element, where its pivot may not be.
Vector2 HighlightPositionIn(const Node& spotlightParent, const engine::RectTransform& element);

/// The tutorial spotlight: a darkening with holes over the highlights, and optionally an input blocker over the one
/// highlight. Shown, it fades in while each hole shrinks from its start size; hidden, it fades out while they grow.
/// Its owner calls `Update` every frame; the fade steps per frame.
class HighlightHelper {
public:
    /// The vignette of the menu setup, under `parent`: of `menuSetup`, or without one the composition root's. The
    /// highlights stay the owner's.
    HighlightHelper(const std::vector<Highlight>& highlights, Node& parent, bool useInputBlocker,
                    const MenuSetup* menuSetup = nullptr);
    /// The same with another vignette template.
    HighlightHelper(const std::vector<Highlight>& highlights, Node& parent, bool useInputBlocker,
                    const Node* vignetteTemplate);

    void Show();
    void Hide();
    bool HideIsDone() const { return hiding && transitionFraction <= 0.02f; }
    void Update();
    /// The designed appear delay is not the one taken at the last `Show`.
    bool DetectChanges() const;

    void SetHighlightPosition(Vector2 pos);
    void SetHighlightSize(Vector2 size);
    void SetHighlightPosition(int highlightIndex, Vector2 pos);
    void SetHighlightSize(int highlightIndex, Vector2 size);
    void OverrideAllHighlights();
    /// Whether touches outside the first highlight are taken, as for a step that only its light ends.
    void SetBlocksTaps(bool blocks) { useInputBlocker = blocks; }

    float GetCurrentScale(float startScale) const { return startScale - (startScale - 1) * transitionFraction; }
    float GetStartScale(Highlight::StartScale startScale) const;
    float GetFalloff(Highlight::Falloff falloff) const;
    void Destroy();

    float TransitionFraction() const { return transitionFraction; }
    TutorialVignette* Vignette() const { return vignette.Get(); }
    bool HasOverrides() const { return overrideHighlights.has_value(); }
    /// The override list when there is one, else the designed highlights.
    const std::vector<Highlight>& CurrentHighlights() const { return *GetHightlights(); }
    bool IsHiding() const { return hiding; }

    float highlightFalloffNormal = 0.7f;
    float highlightFalloffNarrow = 1.2f;
    float highlightFalloffWide = 0.3f;
    float vignetteIntroSpeed = 0.1f;
    float highlightStartScaleSmall = 1.2f;
    float highlightStartScaleMedium = 1.5f;
    float highlightStartScaleLarge = 2;

private:
    /// Takes the instantiated vignette, if any, and pushes the highlights once.
    void Make(Node* root);
    const std::vector<Highlight>* GetHightlights() const;
    int GetHighlightCount() const;
    void UpdateHighlights();
    void UpdateInputBlocker();
    std::vector<Highlight>& OverrideFirst();

    std::array<float, 4> startScaleConstants{};
    std::array<float, 3> fallOffConstants{};
    float transitionFraction = 0;
    float appearDelay = 0;
    float cachedAppearDelay = 0;
    Ref<Node> vignetteRoot;
    Ref<TutorialVignette> vignette;
    const std::vector<Highlight>* highlights;
    std::optional<std::vector<Highlight>> overrideHighlights;
    bool useInputBlocker;
    bool hiding = false;
    int numHighlights = -1;
};

}  // namespace grix
