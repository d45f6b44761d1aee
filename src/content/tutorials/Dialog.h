#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/Enum.h"
#include "content/catalogue/LazyAssets.h"
#include "engine/math/Vector.h"

namespace grix {

class Archive;
class IStringReplaceParameters;

/// One text of a tutorial popup, with the icons beside it.
struct DialogPart {
    /// A term key.
    std::string text;
    std::vector<LazyBlueprint> iconBlueprints;

    /// The localised text with the parameters filled in; none when the term is missing.
    std::optional<std::string> GetDialogText(const IStringReplaceParameters* parameters) const;

    void Describe(Archive& archive);
};

/// A region of the screen that a tutorial popup leaves bright, and where the player may tap.
struct Highlight {
    GRIX_NESTED_ENUM(StartScale, None, Small, Medium, Large);
    GRIX_NESTED_ENUM(Falloff, Normal, Narrow, Wide);

    /// Of the centre, in canvas units.
    Vector2 position{0, 0};
    Vector2 size{0, 0};
    StartScale startScale = StartScale::None;
    Falloff falloff = Falloff::Normal;
    Vector2 anchors{0.5f, 0.5f};
    /// The scene anchor that the world map resolves to place it; empty for none.
    std::string anchorToObject;
    Vector2 inputBlockerOffsetMin{0, 0};
    Vector2 inputBlockerOffsetMax{0, 0};
    /// Seconds before the darkening fades in.
    float appearDelay = 0;

    /// The same hole, centred, without its anchor object, blocker offsets or delay.
    Highlight Copy() const;

    void Describe(Archive& archive);
};

/// An arrow or a tapping hand of a tutorial popup.
struct TutorialArrow {
    GRIX_NESTED_ENUM(Icon, Arrow, Hand);

    Icon icon = Icon::Arrow;
    /// An offset from the highlight when anchored to one.
    Vector2 position{0, 0};
    Vector2 size{200, 200};
    Vector2 anchors{0.5f, 0.5f};
    bool anchorToHighlight = false;
    /// Clamped to the highlights there are.
    int anchorHighlightIndex = 0;
    /// Degrees; used without a separate start.
    float rotation = 0;
    float appearDuration = 0;
    float appearDelay = 0;
    /// The arrow points from its own start towards its position.
    bool separateArrowStart = false;
    Vector2 arrowStartPosition{0, 0};
    Vector2 arrowStartAnchor{0, 0};
    /// Pulls the arrow back from its target, in canvas units.
    float offsetAlongAxis = 0;

    void Describe(Archive& archive);
};

/// What one tutorial popup shows: its texts, the regions it highlights and its arrows.
struct Dialog {
    GRIX_NESTED_ENUM(Character, None, Rizaredi, Zozaz, Draugr, Nidhogg, Jotar, Rungner, Pumpkin, Maskina, Nykor, Nykva,
                     Voz, Nidhogg2, Mani);

    /// The popup's anchored position on the canvas; z is not used.
    Vector3 position{0, 0, 0};
    Vector2 anchors{0.5f, 0.5f};
    /// Without one the player must do what is highlighted.
    bool closeButton = false;
    bool hideRizaredi = false;
    /// Shown speaking beside the first text.
    Character talkingCharacter = Character::None;
    /// Keeps the popup vertically clear of the first highlight.
    bool avoidCollisionWithHighlight = false;
    float minVerticalDistanceFromHighlight = 0;
    std::vector<DialogPart> parts;
    std::vector<Highlight> highlights;
    std::vector<TutorialArrow> arrows;

    Dialog() = default;
    /// One text at that position.
    Dialog(const std::string& text, Vector3 newPosition, bool newCloseButton);

    void Describe(Archive& archive);
};

}  // namespace grix
