#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"

namespace grix {

class LocationMarker;
class LocationMarkerHolder;
class PathCurve;
struct LocationConfig;

/// One path that a location marker shows: onwards to a following location's marker (from the location, or from
/// its chest), or from the location to its own chest. A plain object of its marker; its curve exists only while the
/// path is shown.
class LocationMarkerLine {
public:
    LocationMarkerLine(LocationMarker& fromLocationMarker, LocationMarkerHolder* toLocationMarkerHolder, bool fromChest,
                       bool chestLine, const PathCurve* activePathCurveBlueprint);
    ~LocationMarkerLine();
    LocationMarkerLine(const LocationMarkerLine&) = delete;
    LocationMarkerLine& operator=(const LocationMarkerLine&) = delete;

    /// Not shown destroys the curve. A shown line is built when missing, and goes to `active` (at once with `fast`)
    /// unless it is already there and no refresh is forced.
    void SetVisibility(bool show, bool active, bool fast, bool forceRefresh);
    /// Rebuilds the curve when an input moved; nothing without one.
    void Build();

    LocationMarkerHolder* GetTargetHolder() const { return toLocationMarkerHolder; }
    PathCurve* GetPathCurve() const { return pathCurve.Get(); }
    bool IsActive() const { return active; }
    bool IsChestLine() const { return chestLine; }
    bool IsFromChest() const { return fromChest; }

private:
    void DestroyCurve();
    Vector3 ChestPoint(const LocationConfig* from) const;

    LocationMarkerHolder* toLocationMarkerHolder = nullptr;
    Ref<PathCurve> pathCurve;
    bool fromChest = false;
    LocationMarker& fromLocationMarker;
    bool chestLine = false;
    const PathCurve* activePathCurveBlueprint = nullptr;
    float oldOffset = 0;
    float oldOffsetHeight = 0;
    Vector3 oldFrom{0};
    Vector3 oldTo{0};
    bool active = false;
};

}  // namespace grix
