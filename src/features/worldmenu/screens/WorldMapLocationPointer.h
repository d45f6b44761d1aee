#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Enum.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/render/materials/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"

namespace grix {

class GameConfig;
class MenuSetup;
class UserProgressionData;
class WorldMap;
struct LiveEventProgressionData;
struct LocationConfig;
struct MenuReference;

GRIX_ENUM(WorldMapLocationPointerType, LiveEvent = 0, Player = 1, World = 2);

/// An arrow at the edge of the screen that points at a place of the world map out of view: a live event, the
/// player's own position or another world. A tap glides the camera there. The world menu makes, reuses and destroys
/// pointers and lays them out one after the other, each avoiding the places of those before it.
class WorldMapLocationPointer : public Component {
public:
    /// Where a target lies seen from the screen: its position normalised to the pointer area ((0, 0) the centre, ±0.5
    /// the edges) and on which edges it is out of view.
    struct ScreenCoordinates {
        Vector3 position{};
        bool bottom = false;
        bool top = false;
        bool left = false;
        bool right = false;

        bool IsOnScreen() const { return !bottom && !top && !left && !right; }
    };

    void Describe(Archive& archive) override;

    void Init(const MenuReference& menuReference, WorldMap* map, Node& pointerArea, Node& canvas);

    /// False when it already shows that event's location; else whether the collection lock changed.
    bool ShowLiveEvent(const LiveEventProgressionData& liveEvent, float pointerZOffset);
    bool ShowPlayer(const LocationConfig& target);
    bool ShowWorld(int world, const LocationConfig& target);

    /// Places the pointer clear of the occupied positions and answers its own normalised position.
    Vector2 UpdatePosition(const std::vector<Vector2>& occupied);
    /// After `UpdatePosition`: slides a shown pointer along its edge off the places' plates in view (rectangles in the
    /// area's normalised units) that it would stand over, to the nearest spot that is also clear of the occupied
    /// positions, and answers its normalised position. Where its edge has no such spot it stays where it was.
    Vector2 StandClearOf(const std::vector<Rect>& plates, const std::vector<Vector2>& occupied);
    void OnPressed();
    void SetVisible(bool visible);
    bool IsVisible() const;
    bool IsLocationOnScreen(const LocationConfig& target) const { return GetScreenCoordinates(target).IsOnScreen(); }
    /// The player's pointer is placed first, then the live events, then the worlds, nearer before farther.
    int GetPositionPriority(int currentWorld) const;
    Node* GetHighlightAnchor() const { return locationPointerHighlightAnchor.Get(); }
    const LocationConfig* GetLocation() const { return location; }
    WorldMapLocationPointerType GetLocationPointerType() const { return type; }
    Node* GetLiveEventIconObject() const;
    void SetFrameMaterial(std::shared_ptr<engine::Material> material);
    void ShowLabel(bool show, const std::string& text = {});
    void Close() { worldMap = nullptr; }

    // The layout, apart from the world map, so that it can be checked on its own.
    /// From a viewport point (0 to 1 across, and the depth) to the pointer area's normalised position and edges.
    static ScreenCoordinates FromViewport(Vector3 viewport, bool worldPointer, Vector2 canvasSize, Vector2 areaSize);
    /// The turn of the arrow, in degrees, for the edges that the target lies beyond.
    static float AngleFor(const ScreenCoordinates& coordinates);
    /// Shifts `x` sideways, in steps, until no occupied position lies within the threshold of (x, y).
    static float AdjustXPositionForOverlaps(float x, float y, float direction, const std::vector<Vector2>& occupied,
                                            float overlapThreshold, float overlapAdjustStep);
    /// The nearest position, in steps along the one axis (x when `alongX`), at which a pointer of that half size
    /// covers none of the plates and stands the threshold apart from every occupied position, within the area; the
    /// position itself when it covers no plate or when no such spot exists.
    static Vector2 SlideClearOf(Vector2 position, Vector2 halfSize, bool alongX, const std::vector<Rect>& plates,
                                const std::vector<Vector2>& occupied, float overlapThreshold, float step);

    Ref<Node> locationPointer;
    OptionalRef<Node> locationPointerGraphics;
    OptionalRef<Node> locationPointerShadow;
    OptionalRef<Node> locationPointerLockAnchor;
    OptionalRef<Node> locationPointerIcon;
    OptionalRef<Node> locationPointerLock;
    OptionalRef<Node> locationPointerHighlightAnchor;
    OptionalRef<engine::UiImage> frameImage;
    OptionalRef<engine::Label> label;
    OptionalRef<Node> treasureEventIcon;
    OptionalRef<Node> rainbowEventIcon;
    OptionalRef<Node> playerIcon;
    OptionalRef<Node> blueprintIconContainer;
    OptionalRef<engine::UiImage> dynamicIcon;
    /// The share of its width by which two pointers side by side may overlap: their rims, not their icons.
    float overlapRatio = 0.15f;
    /// Seconds of the camera's glide when the pointer is tapped.
    float goToAnimationDuration = 0.5f;

private:
    ScreenCoordinates GetScreenCoordinates(const LocationConfig& target) const;
    float GetOverlapAdjustDirection(Vector2 position, const std::vector<Vector2>& occupied) const;
    void UpdateIcon(Node* icon, const engine::Sprite* sprite, const Node* iconBlueprint);
    bool UpdateLock(const LiveEventProgressionData& liveEvent);

    Node* locationPointerArea = nullptr;
    Node* canvasRectTransform = nullptr;
    WorldMap* worldMap = nullptr;
    const MenuSetup* menuSetup = nullptr;
    UserProgressionData* userProgressionData = nullptr;
    const GameConfig* gameConfig = nullptr;
    bool hasLock = false;
    float zOffset = 0;
    WorldMapLocationPointerType type = WorldMapLocationPointerType::Player;
    const LocationConfig* location = nullptr;
    float overlapThreshold = 0;
    float overlapAdjustStep = 0;
    /// The edges that its target lay beyond at the last placing.
    ScreenCoordinates placedFor;
};

}  // namespace grix
