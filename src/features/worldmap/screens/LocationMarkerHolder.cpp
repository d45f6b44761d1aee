/*
 * Refreshes one place of the world map. Init stores the map and the database; each Setup call then
 * picks the active location and takes one of two paths: the shown path resolves the location's
 * state and hands it to the marker, texts, countdown and chest, while the hidden path switches the
 * place off or, on the festival grounds, shows a running event. Both paths end in the monster and
 * glow, which follow two flags that only the shown path can raise. Init has to come before Setup,
 * since a holder without a database counts as having no location.
 */
#include "features/worldmap/screens/LocationMarkerHolder.h"

#include <algorithm>

#include "content/catalogue/Location.h"
#include "content/world/LocationConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/text/LocalizationUtil.h"
#include "core/time/TimeSpanExtensions.h"
#include "engine/render/components/Renderer.h"
#include "engine/render/components/SpriteRenderer.h"
#include "engine/render/components/TextMesh.h"
#include "engine/scene/Node.h"
#include "features/gamemodes/screens/GameModesMenuBountySections.h"
#include "features/gamemodes/screens/GameModesMenuCrusadeSection.h"
#include "features/gamemodes/screens/GameModesMenuTreasureCavesSection.h"
#include "features/guildboss/screens/GuildBossSection.h"
#include "features/worldmap/logic/LocationMarkerDatabase.h"
#include "features/worldmap/screens/LocationMarker.h"
#include "features/worldmap/screens/LocationMarkerChestHolder.h"
#include "features/worldmap/screens/LocationMarkerLabels.h"
#include "features/worldmap/screens/WorldMap.h"
#include "progress/UserProgressionData.h"
#include "progress/cooldowns/TimeUntilTimerReady.h"
#include "progress/events/LiveEventEncounterProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/locations/LocationProgressionData.h"
#include "progress/locations/LocationState.h"
#include "progress/locations/LocationStateResolver.h"
#include "ui/bundles/AssetBundleBlueprintReferences.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/utils/TimeStringUtil.h"

namespace grix {

namespace {

constexpr std::string_view kMonsterGroup = "always";
// How far either side of the map's middle a place's name may reach: the places lie a little within it, and a phone's
// narrow view, centred on one of them, shows no more.
constexpr float kNamePlateReach = 10.5f;

}  // namespace

void LocationMarkerHolder::EliteMaterials::Describe(Archive& archive) {
    GRIX_FIELDS(archive, targetMaterial, sourceMaterial);
}

void LocationMarkerHolder::Describe(Archive& archive) {
    GRIX_FIELDS(archive, id, locationMarker, monsterId, monsterRoot, monster, monsterEliteMaterials, glow,
                availableGlowColor, unavailableGlowColor, flag, locationText, locationTextPlate, timePlate,
                locationMarkerChestHolder, locationMarkerCountDown);
}

// The first answer is remembered, so a monster assigned later counts only if `hasMonster` is set
// with it, as UpdateMonster does. The reference itself is still tested each time, so one that has
// since gone empty gives false. The glow, location text and time plate checks work the same way.
bool LocationMarkerHolder::HasMonster() {
    if (!hasMonster) {
        hasMonster = static_cast<bool>(monster);
    }
    return *hasMonster && monster;
}

bool LocationMarkerHolder::HasGlow() {
    if (!hasGlow) {
        hasGlow = static_cast<bool>(glow);
    }
    return *hasGlow && glow;
}

bool LocationMarkerHolder::HasLocationText() {
    if (!hasLocationText) {
        hasLocationText = static_cast<bool>(locationText);
    }
    return *hasLocationText && locationText;
}

// Needs both the text and its plate; SetupShown checks them before the call. The text must already
// be set, because the width is measured from it.
void LocationMarkerHolder::SizeLocationTextPlate() {
    const bool named = !locationText->text.empty();
    locationTextPlate->GetNode().SetActive(named);
    if (named) {
        // The ends are half the plate's height on either side of the name, so that they round off past it.
        const float height = locationTextPlate->size.y;
        // With a name 4 wide and a plate 1 high the plate becomes 5 wide, which leaves 0.5 at each
        // end.
        locationTextPlate->size.x = locationText->LocalSize().x + height;
        Node& name = locationTextPlate->GetNode();
        Vector3 position = name.LocalPosition();
        position.x = NamePlateShift(GetNode().Position().x, locationTextPlate->size.x);
        name.SetLocalPosition(position);
    }
}

// A marker at 9 with a plate 6 wide would end at 12, so the plate moves by 10.5 - 12 = -1.5; at -9
// it moves by 1.5. A plate that already fits stays at 0. The left edge is tested first, so a plate
// too wide for the whole reach is aligned by its left end.
float LocationMarkerHolder::NamePlateShift(float markerX, float plateWidth) {
    const float half = plateWidth / 2;
    float shift = 0;
    if (markerX - half < -kNamePlateReach) {
        shift = -kNamePlateReach - (markerX - half);
    } else if (markerX + half > kNamePlateReach) {
        shift = kNamePlateReach - (markerX + half);
    }
    // Far outside the reach the limit takes over: a marker at 13 with a plate 4 wide asks for -4.5
    // and gets -2, which puts the plate's right end at the marker.
    return std::clamp(shift, -half, half);
}

bool LocationMarkerHolder::HasTimePlate() {
    if (!hasTimePlate) {
        hasTimePlate = static_cast<bool>(timePlate);
    }
    return *hasTimePlate && timePlate;
}

void LocationMarkerHolder::Init(WorldMap* map, const LocationMarkerDatabase* database) {
    // SetupShown sets the node back to this state, which undoes the hiding of mode entrances on
    // the elite map.
    defaultActive = GetNode().IsActive();
    locationMarkerDatabase = database;
    worldMap = map;
    // The map and database are taken over on every call, while the wiring below runs only on the
    // first.
    if (inited) {
        return;
    }
    inited = true;
    if (monster) {
        // UpdateMonster acts on the monster only when this value changes, so it has to start from
        // what the scene already shows. Without a monster it stays false, and the first request to
        // show one counts as a change.
        previousShowMonster = monster->IsActive();
    }
    const std::vector<const LocationConfig*>* locations = LocationsOfThisMarker();
    hasLocation = locations != nullptr && !locations->empty();
    if (flag) {
        if (hasLocation) {
            // Until a refresh picks a location, the flag carries the highest order filed under
            // this marker: orders 12 and 14 give 14. SetupShown later replaces it with the active
            // location's own order.
            int highest = 0;
            for (const LocationConfig* location : *locations) {
                highest = std::max(highest, location->order);
            }
            flag->UpdateNumber(highest);
        } else {
            flag->GetNode().SetActive(false);
        }
    }
    if (locationMarkerChestHolder) {
        locationMarkerChestHolder->SetLocationMarkerHolder(this);
    }
    locationMarker->Init(map, this);
    isFestivalGrounds = id == kFestivalGroundsId;
}

const std::vector<const LocationConfig*>* LocationMarkerHolder::LocationsOfThisMarker() const {
    return locationMarkerDatabase != nullptr ? locationMarkerDatabase->GetLocationsForLocationMarker(id) : nullptr;
}

void LocationMarkerHolder::UpdateActiveLocation(const UserProgressionData& userProgressionData, bool eliteMap) {
    // Looked up at every refresh: a content load rebuilds the database, whose lists a kept pointer would outlive.
    const std::vector<const LocationConfig*>* locations = LocationsOfThisMarker();
    hasLocation = locations != nullptr && !locations->empty();
    if (!hasLocation) {
        // The old pointer may belong to content that has been replaced, so it must not survive an
        // empty lookup.
        activeLocation = nullptr;
        dev = false;
        return;
    }
    const LocationConfig* chosen = nullptr;
    // A lone location is taken as it is, whatever its type or elite flag; the rules below only
    // settle a choice between several.
    if (locations->size() == 1) {
        chosen = locations->front();
    } else {
        for (const LocationConfig* location : *locations) {
            // On the normal map a treasure hunt that is running and visible wins over any other
            // location, wherever it stands in the list: it overwrites an earlier choice, and a
            // later location finds the choice already made. The `continue` keeps a hunt that is
            // not running from being picked by the general rule below.
            if (!eliteMap && location->type == LocationType::TreasureHuntEvent) {
                const std::shared_ptr<const LocationState> state =
                    userProgressionData.locationStateResolver.GetLocationState(location->id);
                if (userProgressionData.liveEvents.IsLiveEventActiveOnLocation(location) && state && state->visible) {
                    chosen = location;
                }
                continue;
            }
            // The first match wins. A campaign location must belong to the map being shown, so of
            // a normal place and its elite twin the elite map takes the twin; other types fit
            // either map.
            if (chosen == nullptr && (!location->IsCampaignLocationType() || location->elite == eliteMap)) {
                chosen = location;
            }
        }
    }
    activeLocation = chosen;
    // Several locations may be filed here with none that fits. `hasLocation` then stays true,
    // which is why Setup tests the pointer as well.
    if (chosen == nullptr) {
        return;
    }
    // Gives the marker a state when it has none yet or when the dev flag of the chosen location
    // differs from the last one. SetupShown hands over the current state at each refresh it
    // handles.
    if (chosen->dev != dev || !locationMarker->GetLocationState()) {
        dev = chosen->dev;
        locationMarker->SetLocationState(userProgressionData.locationStateResolver.GetLocationState(chosen->id));
    }
}

void LocationMarkerHolder::Setup(UserProgressionData& userProgressionData, const GameConfig& gameConfig,
                                 const std::vector<std::shared_ptr<QuestInstanceConfig>>& activeQuests, bool cheat,
                                 bool showIfDev, bool showLocationName, bool isJustAfterLevelCompleted,
                                 LocationMarker*& didJustCompleteMarker, const MenuSetup* menuSetup, bool eliteMap,
                                 bool forceRefresh) {
    // Has to come first: the choice of path and everything on the shown path read the location
    // picked here.
    UpdateActiveLocation(userProgressionData, eliteMap);
    // Cleared before any return, so the caller never sees a marker left over from the holder it
    // refreshed before.
    didJustCompleteMarker = nullptr;

    // Both stay false on the hidden path, so the calls at the end switch the monster and glow off
    // there.
    bool showMonster = false;
    bool showGlow = false;
    const bool shown = hasLocation && activeLocation != nullptr && (showIfDev || !activeLocation->dev);
    if (shown) {
        // On the elite map a mode entrance hides the whole holder and keeps its monster as it was.
        if (eliteMap && !activeLocation->IsCampaignLocationType()) {
            GetNode().SetActive(false);
            return;
        }
        SetupShown(userProgressionData, gameConfig, activeQuests, cheat, showLocationName, isJustAfterLevelCompleted,
                   didJustCompleteMarker, menuSetup, eliteMap, forceRefresh, showMonster, showGlow);
    } else {
        SetupHidden(userProgressionData);
    }
    UpdateMonster(showMonster, menuSetup, eliteMap);
    if (HasGlow()) {
        glow->GetNode().SetActive(showGlow);
    }
}

void LocationMarkerHolder::SetupShown(UserProgressionData& userProgressionData, const GameConfig& gameConfig,
                                      const std::vector<std::shared_ptr<QuestInstanceConfig>>& activeQuests, bool cheat,
                                      bool showLocationName, bool isJustAfterLevelCompleted,
                                      LocationMarker*& didJustCompleteMarker, const MenuSetup* menuSetup, bool eliteMap,
                                      bool forceRefresh, bool& showMonster, bool& showGlow) {
    (void)gameConfig;
    (void)eliteMap;
    const LocationConfig& location = *activeLocation;
    if (flag) {
        flag->GetNode().SetActive(location.IsCampaignLocationType());
        if (location.IsCampaignLocationType()) {
            flag->UpdateNumber(location.order);
        }
    }

    std::shared_ptr<const LocationState> state = userProgressionData.locationStateResolver.GetLocationState(&location);
    // An unresolved state is replaced by a default one, so that the code below can read it without
    // testing for null.
    if (!state) {
        state = std::make_shared<const LocationState>();
    }
    // Cheat mode shows every location but the timed events that are not for developers.
    if (cheat && !(LocationMarker::IsTimedEvent(&location) && !location.dev) && !state->visible) {
        // The resolved state is shared and const, so the visible flag is set on a copy; the
        // player's real state stays as it was.
        auto forced = std::make_shared<LocationState>(*state);
        forced->visible = true;
        state = forced;
    }
    GetNode().SetActive(defaultActive);
    locationMarker->SetLocationState(state);
    locationMarker->GetNode().SetActive(state->visible);
    if (locationMarkerChestHolder) {
        locationMarkerChestHolder->GetNode().SetActive(state->visible);
    }

    bool clickable = true;
    bool unavailable = false;
    // A location that cannot be started is dimmed and not tappable by itself, except a timed event
    // that has been reached, which is dimmed but still takes taps. Cheat mode skips both limits.
    if (!cheat && !state->canStart) {
        clickable = LocationMarker::IsTimedEventReached(&location, *state);
        unavailable = true;
    }
    if (HasGlow()) {
        glow->color = unavailable ? unavailableGlowColor : availableGlowColor;
        // Being reached decides whether the glow shows, and being startable decides only its
        // colour: a reached place that cannot be started glows in the unavailable colour.
        showGlow = state->reached;
    }
    if (HasLocationText()) {
        const Location* asset = LocationConfigExtension::GetLocationAsset(&location);
        // A location without an asset gets an empty name, for which SizeLocationTextPlate hides
        // the plate.
        locationText->text = asset != nullptr ? asset->GetDisplayName() : std::string();
        if (locationTextPlate) {
            SizeLocationTextPlate();
        }
    }

    // Becomes true when this holder has a countdown, or has a time plate and is visible; the
    // marker's UpdateState receives it below.
    bool hideTimePlate = false;
    if (locationMarkerCountDown) {
        const bool showCountDown = LocationMarker::IsTimedEventReached(&location, state->reached);
        locationMarkerCountDown->UpdateState(*state, showCountDown);
        const std::shared_ptr<LiveEventProgressionData> liveEvent =
            userProgressionData.liveEvents.GetActiveLiveEventOnLocation(&location);
        // The rarity comes from the first encounter, so an event without encounters must be
        // skipped before `front()` is called.
        if (liveEvent && !liveEvent->encounters.empty()) {
            if (menuSetup != nullptr) {
                locationMarkerCountDown->SetRarity(liveEvent->encounters.front()->rarity, *menuSetup);
            }
            locationMarkerCountDown->UpdateCollectionLock(*liveEvent, userProgressionData, menuSetup);
        }
        hideTimePlate = true;
    }

    // Read before the marker and chest are updated, so the monster follows the state as this
    // refresh found it.
    const bool completedBefore = state->completed;
    if (state->visible) {
        if (HasTimePlate()) {
            // Three cases: a reached timed event shows the time from its state, another reached
            // place shows its mode's text, and an unreached one shows no plate. The mode's text is
            // empty for types without a timer, which hides the plate too.
            if (LocationMarker::IsTimedEventReached(&location, state->reached)) {
                timePlate->GetNode().SetActive(true);
                timePlate->UpdateState(true, state->time);
            } else if (state->reached) {
                const std::string text = GetTimeStringForActiveLocationType(userProgressionData, gameConfig);
                timePlate->GetNode().SetActive(!text.empty());
                timePlate->UpdateState(!text.empty(), text);
            } else {
                timePlate->GetNode().SetActive(false);
            }
            hideTimePlate = true;
        }
        // The progress record may be absent, so it is tested before it is asked. The result
        // reaches the caller through `didJustCompleteMarker`.
        const bool didJustComplete =
            state->completed && state->locationProgress && state->locationProgress->DidCompleteFirstTime();
        locationMarker->UpdateState(showLocationName, location, cheat, hideTimePlate, didJustComplete,
                                    userProgressionData, isJustAfterLevelCompleted, menuSetup, forceRefresh);
        if (didJustComplete) {
            didJustCompleteMarker = locationMarker.Get();
        }
        if (locationMarkerChestHolder) {
            // The chest can only add a reason to tap, never take one away: a place that cannot be
            // started still takes taps when a quest can be started or claimed there. `|=` also
            // runs the call when `clickable` is already true, whereas `||` would skip it and leave
            // the chest without its refresh.
            clickable |= locationMarkerChestHolder->UpdateState(location, *state, userProgressionData, activeQuests);
        }
    }
    locationMarker->SetCanClick(cheat || clickable);
    showMonster = !completedBefore;
}

void LocationMarkerHolder::SetupHidden(UserProgressionData& userProgressionData) {
    // The festival grounds get here when they have no content location to show; a running festival
    // event then takes its place.
    if (isFestivalGrounds) {
        const LiveEventsProgressionData::LiveEvents events =
            userProgressionData.liveEvents.GetActiveFestivalEvents(true);
        // The first event is used when several run. It is stored because GetFestivalEvent hands it
        // out, and it goes back to null once no event is left.
        festivalEvent = events.empty() ? nullptr : events.front();
        locationMarker->GetNode().SetActive(festivalEvent != nullptr);
        locationMarker->UpdateState();
        if (HasTimePlate()) {
            timePlate->GetNode().SetActive(festivalEvent != nullptr);
            const std::string text =
                festivalEvent ? TimeStringUtil::GetPrimaryTimeLeft(festivalEvent->GetTimeUntilEnd().timeLeft) : "";
            timePlate->UpdateState(festivalEvent != nullptr, text);
        }
        locationMarker->SetCanClick(festivalEvent != nullptr);
        // Returns before the general hiding below, which would switch the marker off again.
        return;
    }
    locationMarker->GetNode().SetActive(false);
    if (locationMarkerChestHolder) {
        locationMarkerChestHolder->GetNode().SetActive(false);
    }
    if (locationMarkerCountDown) {
        locationMarkerCountDown->GetNode().SetActive(false);
    }
}

// The root follows the flag at each refresh, while the monster itself is touched only when the
// flag changes.
void LocationMarkerHolder::UpdateMonster(bool showMonster, const MenuSetup* menuSetup, bool eliteMap) {
    if (monsterRoot) {
        monsterRoot->SetActive(showMonster);
    }
    if (showMonster != previousShowMonster) {
        previousShowMonster = showMonster;
        if (HasMonster()) {
            monster->SetActive(showMonster);
        } else if (showMonster && !monsterId.empty() && menuSetup != nullptr &&
                   menuSetup->assetBundleBlueprintReferences != nullptr) {
            if (const AssetBundleBlueprintReference* reference =
                    menuSetup->assetBundleBlueprintReferences->GetNamed(monsterId)) {
                if (Node* blueprint = GrixAssets::LoadBlueprint(*reference, std::string(kMonsterGroup))) {
                    Node& created = engine::Instantiate(*blueprint, &GetNode());
                    // The new node hangs under this holder, but its position is set from the
                    // blueprint's own, so it does not depend on where the holder stands.
                    created.SetPosition(blueprint->Position());
                    monster = &created;
                    // HasMonster has already remembered that there was none; without this line it
                    // would go on saying so, and the new monster could be neither hidden nor given
                    // its elite materials.
                    hasMonster = true;
                }
            }
        }
    }
    // Stands outside the change test and after the loading, so a monster created just now gets its
    // elite look in the same refresh. On later refreshes the materials already swapped no longer
    // match their target. The root is dressed only when there is no monster node.
    if (eliteMap && showMonster) {
        if (HasMonster()) {
            SwapEliteMaterials(*monster);
        } else if (monsterRoot) {
            SwapEliteMaterials(*monsterRoot);
        }
    }
}

void LocationMarkerHolder::SwapEliteMaterials(Node& root) const {
    if (monsterEliteMaterials.empty()) {
        return;
    }
    for (engine::Renderer* renderer : root.GetComponentsInChildren<engine::Renderer>(true)) {
        // The reference matters: the assignment below replaces the entry in the renderer's own
        // list, where a copy would change nothing on the map.
        for (std::shared_ptr<engine::Material>& material : renderer->materials) {
            for (const EliteMaterials& swap : monsterEliteMaterials) {
                // Materials match by identity, so an equal-looking copy is left alone, and the
                // null test keeps an unset target from matching an empty slot. The pairs run in
                // order without stopping at a hit: with A to B followed by B to C, A ends as C.
                if (swap.targetMaterial && material == swap.targetMaterial) {
                    material = swap.sourceMaterial;
                }
            }
        }
    }
}

void LocationMarkerHolder::AddLine(LocationMarkerHolder& toLocationMarkerHolder, bool questEnd) {
    locationMarker->AddLine(toLocationMarkerHolder, questEnd);
}

void LocationMarkerHolder::AddLineToChest() {
    locationMarker->AddLineToChest();
}

// Null when the place has no chest holder, so callers must check.
Node* LocationMarkerHolder::GetChestLocator() const {
    return locationMarkerChestHolder ? locationMarkerChestHolder->GetChestLocator() : nullptr;
}

std::string LocationMarkerHolder::GetTimeStringForActiveLocationType(const UserProgressionData& userProgressionData,
                                                                     const GameConfig& gameConfig) const {
    if (activeLocation == nullptr) {
        return {};
    }
    // Starts at the maximum and is handed to the check of the mode; what it holds afterwards is
    // formatted at the end when the mode cannot be played now.
    TimeUntilTimerReady wait = TimeUntilTimerReady::MaxValue();
    bool canPlayWithPasses = false;
    bool playable = false;
    switch (activeLocation->type) {
        case LocationType::TreasureCaves: {
            bool canSimulate = false;
            // The order of the operands matters: CanPlayNow receives `canSimulate`, and `||` reads
            // it only after the call has returned false. Caves that can only be simulated
            // therefore count as available too.
            playable = GameModesMenuTreasureCavesSubSection::CanPlayNow(wait, canPlayWithPasses, canSimulate,
                                                                        userProgressionData, gameConfig) ||
                       canSimulate;
            break;
        }
        case LocationType::Bounty:
            playable = GameModesMenuBountySection::CanPlayProgressionBountiesNow(wait, canPlayWithPasses,
                                                                                 userProgressionData, gameConfig);
            break;
        case LocationType::GuildBoss: {
            // The raid's question needs the player's facade, which the map holds.
            UserProgression* userProgression = worldMap != nullptr ? worldMap->GetUserProgression() : nullptr;
            // Without a map or its player facade the question cannot be asked, and the empty text
            // makes SetupShown hide the plate.
            if (userProgression == nullptr) {
                return {};
            }
            playable = GuildBossSection::CanPlayNow(wait, *userProgression, gameConfig);
            break;
        }
        case LocationType::Crusade:
            playable = GameModesMenuCrusadeSection::CanPlayNow(wait, canPlayWithPasses, userProgressionData.crusades);
            break;
        default:
            return {};
    }
    // Only this answer decides the text; `canPlayWithPasses` is passed to the checks but not read
    // here.
    if (playable) {
        return LocalizationUtil::GetString("term:ui/gms_status_available_now");
    }
    return TimeSpanExtensions::FastHourMinuteSecondFormat(wait.timeLeft);
}

}  // namespace grix
