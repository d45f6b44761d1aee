/*
 * Keeps one curve in step with a wanted visibility and activity. SetVisibility makes the curve
 * from the blueprint under the marker's node, lets Build shape it between two points, then starts
 * its movement and animation. Build remembers the inputs of the last shape and skips the work when
 * they are the same. DestroyCurve clears the curve together with that memory and the active flag,
 * so the next curve starts from a known state.
 */
#include "features/worldmap/screens/LocationMarkerLine.h"

#include "content/catalogue/Location.h"
#include "content/world/LocationConfig.h"
#include "engine/scene/Node.h"
#include "features/worldmap/screens/LocationMarker.h"
#include "features/worldmap/screens/LocationMarkerHolder.h"
#include "features/worldmap/screens/PathCurve.h"

namespace grix {

namespace {

// Ends that moved less than this (squared) leave the curve as it is.
constexpr float kMovedSquared = 1e-10f;

float SquaredDistance(const Vector3& a, const Vector3& b) {
    const Vector3 d = a - b;
    return glm::dot(d, d);
}

}  // namespace

LocationMarkerLine::LocationMarkerLine(LocationMarker& fromMarker, LocationMarkerHolder* toHolder, bool startsAtChest,
                                       bool toOwnChest, const PathCurve* blueprint)
    : toLocationMarkerHolder(toHolder),
      fromChest(startsAtChest),
      fromLocationMarker(fromMarker),
      chestLine(toOwnChest),
      activePathCurveBlueprint(blueprint) {}

LocationMarkerLine::~LocationMarkerLine() {
    // The curve's node hangs under the marker's node, not under this object, so it has to be
    // destroyed here or it would outlive the line.
    DestroyCurve();
}

void LocationMarkerLine::SetVisibility(bool show, bool newActive, bool fast, bool forceRefresh) {
    if (!show) {
        DestroyCurve();
        return;
    }
    if (!pathCurve) {
        if (activePathCurveBlueprint == nullptr) {
            return;
        }
        pathCurve = &engine::Instantiate(*activePathCurveBlueprint, &fromLocationMarker.GetNode());
        Build();
        // Puts a new curve into the inactive look at once. That matches `active`, which is false
        // whenever there is no curve, so a request for an inactive line can return just below.
        pathCurve->TriggerCurveAnimation(false, true);
    }
    if (newActive == active && !forceRefresh) {
        return;
    }
    // Going back to inactive replaces the curve with a fresh one instead of running the old one
    // backwards. The blueprint is not null here, since a curve was made from it before.
    if (!newActive && active) {
        DestroyCurve();
        pathCurve = &engine::Instantiate(*activePathCurveBlueprint, &fromLocationMarker.GetNode());
        Build();
    }
    active = newActive;
    pathCurve->MoveAlongCurve(active, fast);
    pathCurve->TriggerCurveAnimation(active, fast);
}

Vector3 LocationMarkerLine::ChestPoint(const LocationConfig* from) const {
    const LocationMarkerHolder* holder = fromLocationMarker.GetHolder();
    const Node* locator = holder != nullptr ? holder->GetChestLocator() : nullptr;
    if (locator == nullptr) {
        return Vector3(0);
    }
    const Location* asset = LocationConfigExtension::GetLocationAsset(from);
    const float raise = asset != nullptr ? asset->pathCurveToChestLineOffset : 0;
    return locator->Position() + Vector3(0, raise, 0);
}

void LocationMarkerLine::Build() {
    if (!pathCurve) {
        return;
    }
    const LocationMarkerHolder* fromHolder = fromLocationMarker.GetHolder();
    const LocationConfig* from = fromHolder != nullptr ? fromHolder->GetActiveLocation() : nullptr;
    const Location* asset = LocationConfigExtension::GetLocationAsset(from);
    float offset = 0;
    float offsetHeight = 0;
    Vector3 start;
    Vector3 end;
    // A line to the marker's own chest needs no target holder and takes precedence over
    // `fromChest`.
    if (chestLine) {
        start = fromLocationMarker.GetConnectionPoint();
        end = ChestPoint(from);
        offset = asset != nullptr ? asset->pathCurveToChestOffset : 0;
        offsetHeight = asset != nullptr ? asset->pathCurveToChestOffsetHeight : 0;
    } else {
        if (toLocationMarkerHolder == nullptr || !toLocationMarkerHolder->locationMarker) {
            // Leaves the remembered inputs alone, so a later call can still build once the target
            // has its marker.
            return;
        }
        start = fromChest ? ChestPoint(from) : fromLocationMarker.GetConnectionPoint();
        end = toLocationMarkerHolder->locationMarker->GetConnectionPoint();
        offset = asset != nullptr ? asset->pathCurveOffset : 0;
        offsetHeight = asset != nullptr ? asset->pathCurveOffsetHeight : 0;
    }
    // Compared with the last built ends, not with those of the last call, so small drifts add up
    // until they pass the limit. A move of 0.001 gives 0.000001 squared and rebuilds. The mesh
    // test makes a fresh curve build even if its inputs equal the zeros left by DestroyCurve.
    const bool unchanged = offset == oldOffset && offsetHeight == oldOffsetHeight &&
                           SquaredDistance(start, oldFrom) < kMovedSquared &&
                           SquaredDistance(end, oldTo) < kMovedSquared && pathCurve->GetMesh() != nullptr;
    if (unchanged) {
        return;
    }
    oldOffset = offset;
    oldOffsetHeight = offsetHeight;
    oldFrom = start;
    oldTo = end;
    pathCurve->BuildCurve(offset, offsetHeight, start, end);
}

void LocationMarkerLine::DestroyCurve() {
    if (pathCurve) {
        pathCurve->GetNode().Destroy();
    }
    pathCurve = nullptr;
    oldOffset = 0;
    oldOffsetHeight = 0;
    oldFrom = Vector3(0);
    oldTo = Vector3(0);
    active = false;
}

}  // namespace grix
