#pragma once

#include <optional>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

namespace engine {
class CanvasGroup;
class UiImage;
}  // namespace engine

class UnitCardBgUnfilled;
class UserProgressionData;
struct UnitTypeConfig;

/// The background of a collection cell, which joins the backgrounds of the owned units around it into one surface:
/// full when all eight neighbours are owned, else made of the pieces that face an owned neighbour.
class UnitCardBg : public Component {
public:
    /// Whether the player owns the unit of each cell around, and of the cell itself.
    struct NeighborsUnlocked {
        bool tl = false;
        bool tr = false;
        bool l = false;
        bool self = false;
        bool r = false;
        bool bl = false;
        bool b = false;
        bool br = false;

        /// A missing unit counts as not owned.
        static NeighborsUnlocked Make(const UserProgressionData& userProgressionData, const UnitTypeConfig* topLeftUnit,
                                      const UnitTypeConfig* topRightUnit, const UnitTypeConfig* leftUnit,
                                      const UnitTypeConfig* selfUnit, const UnitTypeConfig* rightUnit,
                                      const UnitTypeConfig* bottomLeftUnit, const UnitTypeConfig* bottomUnit,
                                      const UnitTypeConfig* bottomRightUnit);
        /// Only an owned unit stands on a background.
        bool NeedsBackground() const { return self; }
        bool AllNeighbours() const { return tl && tr && l && r && bl && b && br; }

        bool operator==(const NeighborsUnlocked&) const = default;
    };

    void Describe(Archive& archive) override;

    /// Without flags, or for a unit that is not owned, there is no background.
    void Init(const NeighborsUnlocked* neighbours);

    UnitCardBgUnfilled* GetUnfilled() const { return unfilledBg.Get(); }

    /// The full background.
    Ref<engine::UiImage> filled;
    /// The template of the partial background, made on need.
    Ref<Node> unitCardBgUnfilled;

private:
    void DestroyUnfilled();

    OptionalRef<UnitCardBgUnfilled> unfilledBg;
    std::optional<NeighborsUnlocked> shown;
};

/// The pieces of a partial collection background: the fill, and for each side and corner the piece that joins an
/// owned neighbour or the border that closes the surface.
class UnitCardBgUnfilled : public Component {
public:
    void Describe(Archive& archive) override;

    /// Hides the pieces that the flags do not call for, and shows the rest.
    void Show(const UnitCardBg::NeighborsUnlocked& neighbours);

    Ref<engine::UiImage> fill;
    Ref<engine::UiImage> leftFilled;
    Ref<engine::UiImage> leftBorder;
    Ref<engine::UiImage> rightFilled;
    Ref<engine::UiImage> rightBorder;
    Ref<engine::UiImage> bottomFilled;
    Ref<engine::UiImage> bottomBorder;
    Ref<engine::UiImage> bottomLeftBorder;
    Ref<engine::UiImage> bottomLeftBorderBottom;
    Ref<engine::UiImage> bottomLeftCorner;
    Ref<engine::UiImage> bottomLeftFilled;
    Ref<engine::UiImage> bottomRightBorder;
    Ref<engine::UiImage> bottomRightBorderBottom;
    Ref<engine::UiImage> bottomRightCorner;
    Ref<engine::UiImage> bottomRightFilled;
    Ref<engine::UiImage> topLeftBorder;
    Ref<engine::UiImage> topLeftCorner;
    Ref<engine::UiImage> topLeftFilled;
    Ref<engine::UiImage> topRightBorder;
    Ref<engine::UiImage> topRightCorner;
    Ref<engine::UiImage> topRightFilled;
    OptionalRef<engine::CanvasGroup> unfilled;
};

}  // namespace grix
