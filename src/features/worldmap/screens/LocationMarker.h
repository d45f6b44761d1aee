#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace grix {

class LocationMarkerDebug;
class LocationMarkerCountDown;
class LocationMarkerHolder;
class LocationMarkerLine;
class LocationMarkerPlate;
class LocationMarkerSmallStandardPlate;
class MapProfilePictureContainer;
class MenuSetup;
class PathCurve;
class UserProgressionData;
class WorldMap;
struct LocationConfig;
struct LocationState;

/// What a map place shows of its active location: the plate (standard, boss, elite, bonus, dungeon or event, normal
/// or floating) or the small numbered plate of a step not reached yet, the plate's state, the paths onwards, the
/// countdown of a timed event, the latest-location effect, the portraits of players there and a developer label.
/// Owned by its holder, which refreshes it.
class LocationMarker : public Component {
public:
    LocationMarker();
    ~LocationMarker() override;

    void Describe(Archive& archive) override;

    void Init(WorldMap* worldMap, LocationMarkerHolder* holder);
    void UpdateState(bool showLocationName, const LocationConfig& location, bool cheat, bool hideTimePlate,
                     bool didJustComplete, UserProgressionData& userProgressionData, bool isJustAfterLevelCompleted,
                     const MenuSetup* menuSetup, bool forceRefresh);
    /// The festival grounds: the dungeon plate, made once.
    void UpdateState();

    void SetCanClick(bool value);
    bool GetCanClick() const { return canClick; }
    void SetTutorialHighlighted(bool highlighted) { tutorialActive = highlighted; }
    /// The node that the glow of the path revealed last travels on; null without one.
    Node* GetActiveLineLocator() const;
    bool HasLines() const { return !lines.empty() || chestLine != nullptr; }
    Vector3 GetPlatePosition() const;
    /// The position the paths start and end at: the marker raised by its location's connection offset.
    Vector3 GetConnectionPoint() const;
    MapProfilePictureContainer* GetOrCreateProfilePictureContainer();

    void AddLine(LocationMarkerHolder& toLocationMarkerHolder, bool fromChest);
    void AddLineToChest();
    void UpdateLines(UserProgressionData& userProgressionData, bool didJustComplete, bool forceRefresh);

    LocationMarkerHolder* GetHolder() const { return locationMarkerHolder; }
    const std::shared_ptr<const LocationState>& GetLocationState() const { return locationState; }
    void SetLocationState(std::shared_ptr<const LocationState> state) { locationState = std::move(state); }
    LocationMarkerPlate* GetPlate() const { return plate.Get(); }
    LocationMarkerSmallStandardPlate* GetSmallStandardPlate() const { return smallStandardPlate.Get(); }
    const std::vector<std::unique_ptr<LocationMarkerLine>>& GetLines() const { return lines; }
    LocationMarkerLine* GetChestLine() const { return chestLine.get(); }
    /// The path revealed last, whose glow others follow; null without one.
    LocationMarkerLine* GetActiveLine() const { return activeLine; }
    WorldMap* GetWorldMap() const { return worldMap; }
    bool IsInSequence() const { return isInSequence; }

    static bool IsTimedEvent(const LocationConfig* location);
    static bool IsTimedEventReached(const LocationConfig* location, bool reached);
    static bool IsTimedEventReached(const LocationConfig* location, const LocationState& locationState);

    // Scene
    Ref<Node> marker;
    Ref<Node> plateHolder;
    OptionalRef<LocationMarkerDebug> debugBlueprint;
    OptionalRef<MapProfilePictureContainer> mapProfilePictureContainerBlueprint;
    OptionalRef<LocationMarkerCountDown> countDownBlueprint;
    OptionalRef<LocationMarkerCountDown> countDownRainbowBlueprint;
    OptionalRef<LocationMarkerCountDown> countDownTreasureBlueprint;
    OptionalRef<Node> latestLocationEffectBlueprint;
    OptionalRef<LocationMarkerSmallStandardPlate> smallStandardPlateBlueprint;
    OptionalRef<PathCurve> activeLineBlueprint;
    OptionalRef<LocationMarkerPlate> standardPlateBlueprint;
    OptionalRef<LocationMarkerPlate> standardPlateFloatingBlueprint;
    OptionalRef<LocationMarkerPlate> bossPlateBlueprint;
    OptionalRef<LocationMarkerPlate> bossPlateFloatingBlueprint;
    OptionalRef<LocationMarkerPlate> bonusPlateBlueprint;
    OptionalRef<LocationMarkerPlate> bonusPlateFloatingBlueprint;
    OptionalRef<LocationMarkerPlate> elitePlateBlueprint;
    OptionalRef<LocationMarkerPlate> elitePlateFloatingBlueprint;
    OptionalRef<LocationMarkerPlate> dungeonPlateBlueprint;
    OptionalRef<LocationMarkerPlate> rainbowEventPlateBlueprint;
    OptionalRef<LocationMarkerPlate> rainbowEventPlateFloatingBlueprint;
    OptionalRef<LocationMarkerPlate> treasureEventPlateBlueprint;
    OptionalRef<LocationMarkerPlate> treasureEventPlateFloatingBlueprint;
    float standardPlateScale = 1;
    float bossPlateScale = 1;
    float bonusPlateScale = 1;
    float elitePlateScale = 1;
    float profilePictureYOffset = 0;
    float smallStandardPlateDissapearDelay = 3;
    OptionalRef<LocationMarkerHolder> eventLocationMarker;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    friend class LocationMarkerLine;

    struct PlateChoice {
        const LocationMarkerPlate* blueprint = nullptr;
        float scale = 1;
    };

    PlateChoice GetPlateBlueprint(const LocationConfig& location) const;
    void InstantiatePlate(const LocationConfig& location);
    /// The guild raid's entrance shows the boss that the guild fights now, once the guild's record names one.
    void ShowCurrentGuildBoss(const UserProgressionData& userProgressionData);
    void UpdateCountDown(const LocationConfig& location, bool hideTimePlate, UserProgressionData& userProgressionData,
                         const MenuSetup* menuSetup);
    void UpdateLatestLocationEffect(bool canPlay, bool completed);
    void UpdateDebugLabel(bool showLocationName, const LocationConfig& location, bool cheat);
    void CreateSmallStandardPlate(const LocationConfig& location);
    Routine DestroySmallPlateAfterLoading();
    Routine LineShowAfterLoading(LocationMarkerLine* line, bool toChest);

    LocationMarkerHolder* locationMarkerHolder = nullptr;
    std::shared_ptr<const LocationState> locationState;
    WorldMap* worldMap = nullptr;
    Ref<LocationMarkerPlate> plate;
    const LocationMarkerPlate* activePlateBlueprint = nullptr;
    Ref<LocationMarkerSmallStandardPlate> smallStandardPlate;
    Ref<MapProfilePictureContainer> profilePictureContainer;
    Ref<LocationMarkerDebug> locationMarkerDebug;
    Ref<LocationMarkerCountDown> countDown;
    Ref<Node> latestLocationEffect;
    bool tutorialActive = false;
    bool canClick = true;
    std::vector<std::unique_ptr<LocationMarkerLine>> lines;
    std::unique_ptr<LocationMarkerLine> chestLine;
    LocationMarkerLine* activeLine = nullptr;
    bool isInSequence = false;
    int runningReveals = 0;
    bool smallPlateDestroyScheduled = false;
    const LocationConfig* location = nullptr;
};

}  // namespace grix
