/*
 * Checks how a target on the world map becomes a pointer at the screen's edge. The geometry runs
 * as static functions on plain numbers: FromViewport turns a viewport point into a centred
 * position with edge flags, AngleFor turns those flags into the arrow's rotation, and
 * AdjustXPositionForOverlaps and SlideClearOf keep pointers off each other and off plates. The
 * last two tests load the pointer's layout on a UiStage instead, to measure its icon and to follow
 * its lock from one live event to the next. There, Init hands over the progression and content
 * before ShowLiveEvent is called.
 */
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "content/world/LocationConfig.h"
#include "engine/assets/Assets.h"
#include "engine/scene/FrameLoop.h"
#include "features/worldmenu/screens/WorldMapLocationPointer.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventEncounterProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/ftue/FtueProgressionData.h"
#include "support/engine/UiStage.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

using Pointer = WorldMapLocationPointer;

// A canvas as large as the pointer area, so that viewport and area coordinates agree.
constexpr Vector2 kCanvas{540, 960};

TEST(WorldMapLocationPointer, ATargetOutOfViewIsBroughtToTheEdgeOnItsSide) {
    // The viewport's middle is 0.5 and the position's middle is 0, so y 0.5 becomes 0. By the same
    // shift x 1.7 would become 1.2, but it is held at 0.55.
    const Pointer::ScreenCoordinates right = Pointer::FromViewport({1.7f, 0.5f, 10}, false, kCanvas, kCanvas);
    EXPECT_NEAR(right.position.x, 0.55f, 1e-5);
    EXPECT_NEAR(right.position.y, 0, 1e-5);
    EXPECT_TRUE(right.IsOnScreen()) << "0.55 is inside the area's off-screen limit of 0.6";

    // In a smaller area the same point lies beyond the edge.
    const Pointer::ScreenCoordinates inArea = Pointer::FromViewport({1.7f, 0.5f, 10}, false, kCanvas, {400, 960});
    // The held point lies 0.55 * 540 = 297 units right of the middle. In an area 400 wide that is
    // 297 / 400 = 0.7425, past the limit of 0.6, so the right flag is set.
    EXPECT_TRUE(inArea.right);
    EXPECT_FALSE(inArea.left || inArea.top || inArea.bottom);

    const Pointer::ScreenCoordinates visible = Pointer::FromViewport({0.6f, 0.4f, 10}, false, kCanvas, kCanvas);
    EXPECT_TRUE(visible.IsOnScreen());
}

TEST(WorldMapLocationPointer, ATargetBehindTheCameraPointsToTheOppositeSide) {
    // The negative depth puts the target behind the camera, so the side is reversed: y 2.0 would
    // be above the view in front, yet must give the bottom edge here. The area is 800 high against
    // the canvas's 960, so that the edge point falls outside it and sets a flag.
    const Pointer::ScreenCoordinates behind = Pointer::FromViewport({0.5f, 2.0f, -10}, false, kCanvas, {540, 800});
    EXPECT_LT(behind.position.y, 0);
    EXPECT_TRUE(behind.bottom);
    EXPECT_GT(behind.position.z, 0);
}

TEST(WorldMapLocationPointer, AWorldPointsOnlyUpOrDown) {
    // With the second argument true, x is dropped: 0.9 would otherwise give a position right of
    // the middle, but exactly 0 is expected.
    const Pointer::ScreenCoordinates world = Pointer::FromViewport({0.9f, 3.0f, 10}, true, kCanvas, {540, 800});
    EXPECT_EQ(world.position.x, 0);
    EXPECT_TRUE(world.top);
}

TEST(WorldMapLocationPointer, TheArrowTurnsToTheEdgesItPointsBeyond) {
    // The angle starts at 0 for the bottom and grows by 90 through right, top and left. A corner
    // takes the angle halfway between its two edges: bottom and left lie between 270 and 360,
    // which gives 315. With no flag set the angle is 0, the same as for the bottom.
    const struct {
        bool bottom, top, left, right;
        float angle;
    } cases[] = {{true, false, false, true, 45},   {false, true, false, true, 135}, {false, true, true, false, 225},
                 {true, false, true, false, 315},  {false, false, false, true, 90}, {false, false, true, false, 270},
                 {false, true, false, false, 180}, {true, false, false, false, 0},  {false, false, false, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bottom << c.top << c.left << c.right);
        Pointer::ScreenCoordinates coordinates;
        coordinates.bottom = c.bottom;
        coordinates.top = c.top;
        coordinates.left = c.left;
        coordinates.right = c.right;
        EXPECT_EQ(Pointer::AngleFor(coordinates), c.angle);
    }
}

TEST(WorldMapLocationPointer, PointersAtOneSpotOfTheTopEdgeEndUpSideBySide) {
    const float threshold = 0.1f;
    const float step = 0.01f;
    std::vector<Vector2> occupied;
    for (int pointer = 0; pointer < 3; ++pointer) {
        // Each pointer asks for the same x of 0 and sees the places taken before it, so the result
        // depends on the order of the calls.
        const float x = Pointer::AdjustXPositionForOverlaps(0, 0.5f, 1, occupied, threshold, step);
        occupied.push_back({x, 0.5f});
    }
    // Three entries come from the three pushes above, so the function must not record a place in
    // the list itself.
    ASSERT_EQ(occupied.size(), 3u);
    for (size_t a = 0; a < occupied.size(); ++a) {
        for (size_t b = a + 1; b < occupied.size(); ++b) {
            // Distances are compared for each pair, not just for neighbours in the list, as a
            // third pointer could clear the second and still land on the first. The small
            // tolerance absorbs rounding from adding up steps of 0.01.
            EXPECT_GE(std::abs(occupied[a].x - occupied[b].x), threshold - 1e-5f) << a << " and " << b;
        }
    }
    EXPECT_EQ(occupied[0].x, 0) << "the first keeps its place";
    EXPECT_LT(occupied[1].x, occupied[2].x) << "in the order they were placed";
}

TEST(WorldMapLocationPointer, APointerOverAPlateSlidesAlongItsEdgeToTheNearestClearSpot) {
    const Vector2 half{0.05f, 0.08f};
    const float threshold = 0.1f;
    const float step = 0.01f;
    // A plate in the top left corner, where a pointer to a place further up and left stands.
    const Rect corner = Rect::FromMinMax({-0.55f, 0.425f}, {-0.405f, 0.56f});
    // A pointer moves in whole steps from where it stands. Along the top it must pass the plate's
    // right side plus its own half width, -0.405 + 0.05 = -0.355, and the first step from -0.5
    // beyond that is -0.35. Down the side the limit is 0.425 - 0.08 = 0.345, which gives 0.34.
    // With a pointer at -0.305, -0.35 is only 0.045 away and -0.21 is 0.095 away, so -0.2 is the
    // first spot that keeps the threshold of 0.1.
    const struct {
        const char* what;
        Vector2 at;
        // True moves the pointer in x and leaves y alone; false does the reverse.
        bool alongX;
        std::vector<Rect> plates;
        std::vector<Vector2> occupied;
        // Where the plate spans the whole edge, this is the starting point: the pointer stays put
        // if no clear spot exists.
        Vector2 expected;
    } cases[] = {
        {"no plate under it", {-0.2f, 0.5f}, true, {corner}, {}, {-0.2f, 0.5f}},
        {"along the top", {-0.5f, 0.5f}, true, {corner}, {}, {-0.35f, 0.5f}},
        {"down the side", {-0.5f, 0.45f}, false, {corner}, {}, {-0.5f, 0.34f}},
        {"past a pointer there", {-0.5f, 0.5f}, true, {corner}, {{-0.305f, 0.5f}}, {-0.2f, 0.5f}},
        {"an edge with no room", {0, 0.5f}, true, {Rect::FromMinMax({-0.6f, 0.4f}, {0.6f, 0.6f})}, {}, {0, 0.5f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Vector2 placed = Pointer::SlideClearOf(c.at, half, c.alongX, c.plates, c.occupied, threshold, step);
        EXPECT_NEAR(placed.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(placed.y, c.expected.y, 1e-3f);
    }
}

TEST(WorldMapLocationPointer, PointersSideBySideOverlapByTheirRimsAloneSoEveryIconShows) {
    UiStage stage;
    Node& shown = stage.Show("ui/worldmenu/location_pointer.xml");
    const Pointer& pointer = Required(shown.GetComponent<Pointer>());
    Node& icon = Required(shown.FindDescendant("Player"));
    icon.SetActive(true);
    engine::FrameLoop::Step();
    // The next pointer along the edge stands this far from this one, as the overlap allows.
    const float apart = (1 - pointer.overlapRatio) * stage.ScreenRect(shown).width;
    // The two bounds hold overlapRatio in a range: too large a ratio hides part of the icon, while
    // a ratio of 0 would leave no overlap and fail the second check.
    EXPECT_GE(apart, stage.ScreenRect(icon).width) << "the next pointer covers this one's icon";
    EXPECT_LT(apart, stage.ScreenRect(shown).width) << "side by side, the badges still touch";
}

/// A rainbow event at its own place of the map, behind a collection lock of its rarity when `locked`.
std::unique_ptr<LiveEventProgressionData> RainbowEvent(const LocationConfig& location, bool locked) {
    auto made = std::make_unique<LiveEventProgressionData>();
    // The reference stays good after the return, since moving the unique_ptr does not move the
    // event it owns.
    LiveEventProgressionData& event = *made;
    event.type = LiveEventType::Encounter;
    // Only the address is stored, so the location has to outlive the event.
    event.location = &location;
    auto& encounter = *event.encounters.emplace_back(std::make_shared<LiveEventEncounterProgressionData>());
    encounter.encounterType = LiveEventEncounterType::Rainbow;
    encounter.rarity = Rarity::Epic;
    if (locked) {
        event.availabilityLockConfig.emplace().simpleCollectionRequirements =
            CollectionLockConfig{.rarity = Rarity::Epic, .all = false};
    }
    return made;
}

TEST(WorldMapLocationPointer, ALiveEventBehindACollectionLockShowsTheSmallLockUntilThePlayerOpensIt) {
    TestProgression progression;
    UserProgression& userProgression = progression.Make();
    UiStage stage;
    Node& shown = stage.Show("ui/worldmenu/location_pointer.xml");
    Pointer& pointer = Required(shown.GetComponent<Pointer>());
    const MenuReference reference{.userProgression = &userProgression,
                                  .gameConfig = &progression.Content(),
                                  .menuSetup = engine::Assets::Load<MenuSetup>("ui/menu_setup.json")};
    pointer.Init(reference, nullptr, shown, stage.CanvasNode());
    // Three separate locations give each event a place of its own, so the second call below is
    // shown a different event and still has to report no change. They are declared here because
    // the events keep pointers to them.
    LocationConfig first;
    LocationConfig second;
    LocationConfig third;
    Node& lock = Required(pointer.locationPointerLock.Get());

    // The return value tells whether the lock changed, not whether a lock is showing. The event is
    // a temporary that is gone after this statement.
    EXPECT_TRUE(pointer.ShowLiveEvent(*RainbowEvent(first, true), 0)) << "the lock came";
    EXPECT_EQ(lock.ChildCount(), 1);

    EXPECT_FALSE(pointer.ShowLiveEvent(*RainbowEvent(second, true), 0)) << "still locked: nothing to rebuild";

    // Opened: the event's step of its rarity is done.
    const std::unique_ptr<LiveEventProgressionData> opened = RainbowEvent(third, true);
    // The event is still built with its lock config; the completed step alone opens it. The step's
    // id is derived from the event, so the event has to exist first.
    progression.Player().ftue.SetStepCompleted(FtueProgressionData::GetCollectionLockId(opened.get()));
    EXPECT_TRUE(pointer.ShowLiveEvent(*opened, 0)) << "the lock went";
    engine::FrameLoop::Step();
    EXPECT_EQ(lock.ChildCount(), 0);
}

}  // namespace
}  // namespace grix
