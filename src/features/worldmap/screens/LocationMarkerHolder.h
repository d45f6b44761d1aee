#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

namespace engine {
class Material;
class SpriteRenderer;
class TextMesh;
}  // namespace engine

class GameConfig;
class LocationMarker;
class LocationMarkerChestHolder;
class LocationMarkerCountDown;
class LocationMarkerDatabase;
class LocationMarkerFlag;
class LocationMarkerTimePlate;
class MenuSetup;
class UserProgressionData;
class WorldMap;
struct LiveEventProgressionData;
struct LocationConfig;
struct LocationState;
struct QuestInstanceConfig;

/// One place of the campaign map. It stands for the content locations that the marker database files under its
/// `id` (a campaign location, its elite twin, a mode entrance, a timed event), picks the one that is active on the
/// map now shown at each refresh, and dresses its marker, flag, glow, texts, chest and monster by that location's
/// state. Placed in the map scene; the world map initialises it once and refreshes it about once a second.
class LocationMarkerHolder : public Component {
public:
    /// On the elite map every renderer under the monster that shows `targetMaterial` shows `sourceMaterial`.
    struct EliteMaterials {
        std::shared_ptr<engine::Material> targetMaterial;
        std::shared_ptr<engine::Material> sourceMaterial;

        void Describe(Archive& archive);
    };

    static constexpr std::string_view kFestivalGroundsId = "FestivalGrounds";

    void Describe(Archive& archive) override;

    void Init(WorldMap* worldMap, const LocationMarkerDatabase* database);
    void UpdateActiveLocation(const UserProgressionData& userProgressionData, bool eliteMap);
    /// The refresh; `didJustCompleteMarker` gets the marker whose location was completed for the first time just
    /// now, else null.
    void Setup(UserProgressionData& userProgressionData, const GameConfig& gameConfig,
               const std::vector<std::shared_ptr<QuestInstanceConfig>>& activeQuests, bool cheat, bool showIfDev,
               bool showLocationName, bool isJustAfterLevelCompleted, LocationMarker*& didJustCompleteMarker,
               const MenuSetup* menuSetup, bool eliteMap, bool forceRefresh);

    /// A path from this holder's location to another holder, from this holder's chest when `questEnd`.
    void AddLine(LocationMarkerHolder& toLocationMarkerHolder, bool questEnd);
    /// The path from the location to its own chest.
    void AddLineToChest();
    Node* GetChestLocator() const;

    /// The text of a mode entrance's time plate: available now, or the shortest wait. Empty for other types.
    std::string GetTimeStringForActiveLocationType(const UserProgressionData& userProgressionData,
                                                   const GameConfig& gameConfig) const;

    const LocationConfig* GetActiveLocation() const { return activeLocation; }
    bool IsDev() const { return dev; }
    bool IsFestivalGrounds() const { return isFestivalGrounds; }
    bool HasLocation() const { return hasLocation; }
    const std::shared_ptr<LiveEventProgressionData>& GetFestivalEvent() const { return festivalEvent; }
    WorldMap* GetWorldMap() const { return worldMap; }

    // Scene
    std::string id;
    Ref<LocationMarker> locationMarker;
    std::string monsterId;
    OptionalRef<Node> monsterRoot;
    OptionalRef<Node> monster;
    std::vector<EliteMaterials> monsterEliteMaterials;
    OptionalRef<engine::SpriteRenderer> glow;
    Color availableGlowColor = Color::White();
    Color unavailableGlowColor{0.5f, 0.5f, 0.5f, 1};
    OptionalRef<LocationMarkerFlag> flag;
    OptionalRef<engine::TextMesh> locationText;
    /// The plate behind the location's name: its height is designed, its width follows the name.
    OptionalRef<engine::SpriteRenderer> locationTextPlate;

    /// How far along x a name's plate of that width moves from under its marker at that x, so that it ends within
    /// reach of the map's middle, where a phone's narrow view still shows it: at most half its width, so that it
    /// still stands under its marker.
    static float NamePlateShift(float markerX, float plateWidth);
    OptionalRef<LocationMarkerTimePlate> timePlate;
    OptionalRef<LocationMarkerChestHolder> locationMarkerChestHolder;
    OptionalRef<LocationMarkerCountDown> locationMarkerCountDown;

private:
    void SetupShown(UserProgressionData& userProgressionData, const GameConfig& gameConfig,
                    const std::vector<std::shared_ptr<QuestInstanceConfig>>& activeQuests, bool cheat,
                    bool showLocationName, bool isJustAfterLevelCompleted, LocationMarker*& didJustCompleteMarker,
                    const MenuSetup* menuSetup, bool eliteMap, bool forceRefresh, bool& showMonster, bool& showGlow);
    void SetupHidden(UserProgressionData& userProgressionData);
    void UpdateMonster(bool showMonster, const MenuSetup* menuSetup, bool eliteMap);
    void SwapEliteMaterials(Node& root) const;
    bool HasMonster();
    bool HasGlow();
    bool HasLocationText();
    void SizeLocationTextPlate();
    bool HasTimePlate();
    /// The content locations that the database files under `id` now; null without a database or an entry.
    const std::vector<const LocationConfig*>* LocationsOfThisMarker() const;

    const LocationConfig* activeLocation = nullptr;
    bool dev = false;
    bool previousShowMonster = false;
    bool inited = false;
    bool isFestivalGrounds = false;
    std::shared_ptr<LiveEventProgressionData> festivalEvent;
    bool hasLocation = false;
    const LocationMarkerDatabase* locationMarkerDatabase = nullptr;
    bool defaultActive = true;
    std::optional<bool> hasMonster;
    std::optional<bool> hasGlow;
    std::optional<bool> hasLocationText;
    std::optional<bool> hasTimePlate;
    WorldMap* worldMap = nullptr;
};

}  // namespace grix
