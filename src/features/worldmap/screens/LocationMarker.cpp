/*
 * Keeps one map place in step with its progress: each refresh creates, swaps or destroys the child
 * objects that the state calls for and passes the state on to them. The long UpdateState is the
 * entry; it reads `locationState`, which has to be set beforehand, and works through the
 * countdown, portraits, lines, effect, plate and debug label. With pooling disabled it stops after
 * the countdown and the portraits. Two kinds of coroutine outlive a refresh while they wait for
 * the loading screen to fade, and `isInSequence` and `smallPlateDestroyScheduled` keep later
 * refreshes from disturbing or doubling them.
 */
#include "features/worldmap/screens/LocationMarker.h"

#include "battle/definitions/levels/Level.h"
#include "content/catalogue/Location.h"
#include "content/catalogue/Universe.h"
#include "content/quests/QuestConfig.h"
#include "content/world/LocationConfig.h"
#include "core/assets/GrixAssets.h"
#include "engine/animation/Animator.h"
#include "engine/render/images/Sprite.h"
#include "engine/render/physics/Collider.h"
#include "engine/scene/Node.h"
#include "features/worldmap/screens/LocationMarkerChestHolder.h"
#include "features/worldmap/screens/LocationMarkerHolder.h"
#include "features/worldmap/screens/LocationMarkerLabels.h"
#include "features/worldmap/screens/LocationMarkerLine.h"
#include "features/worldmap/screens/LocationMarkerPlate.h"
#include "features/worldmap/screens/MapProfilePictureContainer.h"
#include "features/worldmap/screens/PathCurve.h"
#include "presentation/sound/SoundPlayer.h"
#include "presentation/sound/SoundSetup.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventEncounterProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/guildboss/GuildBossProgressionData.h"
#include "progress/locations/LocationState.h"
#include "progress/quests/QuestsProgressionData.h"
#include "progression/Globals.h"
#include "progression/Loader.h"
#include "settings/Settings.h"

namespace grix {

namespace {

// Portraits stand this much higher, and a little nearer, over a reached underground location.
constexpr float kUndergroundPictureRaise = 9;
constexpr float kUndergroundPictureNearer = -0.7f;

bool IsPoolingDisabled() {
    // Missing globals or settings count as pooling enabled, so a marker without them still builds
    // its plate and updates its lines.
    Globals* globals = Globals::GetDontCreate();
    return globals != nullptr && globals->settings != nullptr && globals->settings->IsPoolingDisabled();
}

bool IsTreasureHunt(const LocationMarkerHolder* holder) {
    // Asks the holder's active location, not the config of the last refresh; a null holder or
    // location gives false.
    return holder != nullptr && holder->GetActiveLocation() != nullptr &&
           holder->GetActiveLocation()->type == LocationType::TreasureHuntEvent;
}

}  // namespace

LocationMarker::LocationMarker() = default;
// The unique_ptr members need the complete LocationMarkerLine here, which the header only
// declares.
LocationMarker::~LocationMarker() = default;

void LocationMarker::Describe(Archive& archive) {
    GRIX_FIELDS(archive, marker, plateHolder, debugBlueprint, mapProfilePictureContainerBlueprint, countDownBlueprint,
                countDownRainbowBlueprint, countDownTreasureBlueprint, latestLocationEffectBlueprint,
                smallStandardPlateBlueprint, activeLineBlueprint, standardPlateBlueprint,
                standardPlateFloatingBlueprint, bossPlateBlueprint, bossPlateFloatingBlueprint, bonusPlateBlueprint,
                bonusPlateFloatingBlueprint, elitePlateBlueprint, elitePlateFloatingBlueprint, dungeonPlateBlueprint,
                rainbowEventPlateBlueprint, rainbowEventPlateFloatingBlueprint, treasureEventPlateBlueprint,
                treasureEventPlateFloatingBlueprint, standardPlateScale, bossPlateScale, bonusPlateScale,
                elitePlateScale, profilePictureYOffset, smallStandardPlateDissapearDelay, eventLocationMarker);
}

void LocationMarker::OnCreate() {
    // The field starts out true, so creation has to turn it off; plates made later take over this
    // value until SetCanClick(true) is called.
    canClick = false;
}

void LocationMarker::OnDestroy() {
    // `activeLine` points at a line owned by `lines` or `chestLine`, so it is cleared before its
    // owners let go.
    activeLine = nullptr;
    lines.clear();
    chestLine.reset();
}

void LocationMarker::Init(WorldMap* map, LocationMarkerHolder* holder) {
    worldMap = map;
    locationMarkerHolder = holder;
}

bool LocationMarker::IsTimedEvent(const LocationConfig* location) {
    return location != nullptr &&
           (location->type == LocationType::RainbowEvent || location->type == LocationType::TreasureHuntEvent);
}

bool LocationMarker::IsTimedEventReached(const LocationConfig* location, bool reached) {
    return reached && IsTimedEvent(location);
}

bool LocationMarker::IsTimedEventReached(const LocationConfig* location, const LocationState& state) {
    // Wider than the overload above: a reached location of another type also counts once its state
    // carries a time. With a non-empty `time` on a CampaignBoss, this one gives true and the other
    // false.
    return state.reached && (IsTimedEvent(location) || !state.time.empty());
}

// The refresh

void LocationMarker::UpdateState(bool showLocationName, const LocationConfig& newLocation, bool cheat,
                                 bool hideTimePlate, bool didJustComplete, UserProgressionData& userProgressionData,
                                 bool isJustAfterLevelCompleted, const MenuSetup* menuSetup, bool forceRefresh) {
    // Kept as a bare pointer that GetConnectionPoint reads when there is no holder, so the config
    // has to live on after this call.
    location = &newLocation;
    // The conditional yields a copy, whose life the reference extends to the end of the method. A
    // missing state is read as a default one.
    const LocationState& state = locationState ? *locationState : LocationState();

    if (eventLocationMarker && eventLocationMarker->locationMarker) {
        // The plate gives way while the linked event holder's marker is active, and returns with
        // the first refresh after that marker is switched off.
        plateHolder->SetActive(!eventLocationMarker->locationMarker->GetNode().IsActive());
    }
    // Comes before the pooling checks, so the countdown is kept up to date even where pooling is
    // disabled.
    UpdateCountDown(newLocation, hideTimePlate, userProgressionData, menuSetup);

    const Location* asset = LocationConfigExtension::GetLocationAsset(&newLocation);
    // With a `profilePictureYOffset` of 2, a reached underground location puts the portraits at y
    // = 2 + 9 = 11 and z = -0.7, an unreached one at y = 2 and z = 0. For other locations the
    // position is left alone here.
    if (profilePictureContainer && asset != nullptr && asset->isUnderground) {
        profilePictureContainer->GetNode().SetLocalPosition(
            state.reached ? Vector3(0, profilePictureYOffset + kUndergroundPictureRaise, kUndergroundPictureNearer)
                          : Vector3(0, profilePictureYOffset, 0));
    }

    const bool pooling = !IsPoolingDisabled();
    if (pooling) {
        UpdateLines(userProgressionData, didJustComplete, forceRefresh);
    }
    // Being reached is not enough. With reached = true, canStart = false and completed = false, a
    // normal campaign step still gets the small plate below; with completed = true it gets the big
    // one, although it cannot be played.
    const bool canPlay = state.reached && state.canStart;
    if (pooling) {
        UpdateLatestLocationEffect(canPlay, state.completed);
    }
    if (!pooling) {
        return;
    }

    const bool normalCampaign = newLocation.IsNormalCampaignLocation();
    if (normalCampaign && !canPlay && !state.completed) {
        if (!smallStandardPlate) {
            CreateSmallStandardPlate(newLocation);
        }
        if (smallStandardPlate) {
            smallStandardPlate->UpdateState(newLocation.order);
        }
        if (plate) {
            // The big and the small plate swap roles here at once, whereas the opposite change,
            // further down, lets both stand for a while.
            plate->GetNode().Destroy();
            plate = nullptr;
            activePlateBlueprint = nullptr;
        }
    } else {
        // Comes first because the boss sign and the plate's state need an instance. `plate` stays
        // null if no blueprint is set for the type, hence the checks that follow.
        InstantiatePlate(newLocation);
        if (plate && newLocation.type == LocationType::GuildBoss) {
            ShowCurrentGuildBoss(userProgressionData);
        }
        if (plate) {
            plate->UpdateState(canPlay, newLocation, state, didJustComplete, tutorialActive, isJustAfterLevelCompleted,
                               normalCampaign);
        }
        const bool startable = state.canStart && !state.showOnCooldown;
        // Completion rules out main story steps only; a location outside the main story passes
        // whether completed or not.
        const bool notDone = !newLocation.IsMainStory() || !state.completed;
        if (isJustAfterLevelCompleted && startable && notDone && state.reached && normalCampaign &&
            !smallStandardPlate) {
            // The step was a small plate before this win: it shows once more and gives way to the big one.
            CreateSmallStandardPlate(newLocation);
        }
        // The flag allows one pending removal: a refresh that arrives while the coroutine is still
        // waiting would otherwise start a second one.
        if (smallStandardPlate && !smallPlateDestroyScheduled) {
            smallPlateDestroyScheduled = true;
            StartRoutine(DestroySmallPlateAfterLoading());
        }
    }
    UpdateDebugLabel(showLocationName, newLocation, cheat);
}

void LocationMarker::UpdateState() {
    if (IsPoolingDisabled() || plate) {
        return;
    }
    if (!dungeonPlateBlueprint) {
        return;
    }
    plateHolder->SetLocalScale(bonusPlateScale);
    plate = &engine::Instantiate(*dungeonPlateBlueprint, plateHolder.Get());
    activePlateBlueprint = dungeonPlateBlueprint.Get();
    // This path has no location config to take an order from, so 0 is passed.
    plate->Init(*this, 0);
    // No location state drives this plate, as its UpdateState is not called here. The animator is
    // therefore put straight into the look of a place that can be played.
    if (plate->animator && plate->animator->GetNode().IsActiveInHierarchy()) {
        plate->animator->SetBool("Available", true);
        plate->animator->SetBool("NextPlayable", true);
    }
}

void LocationMarker::UpdateCountDown(const LocationConfig& newLocation, bool hideTimePlate,
                                     UserProgressionData& userProgressionData, const MenuSetup* menuSetup) {
    const LocationState& state = locationState ? *locationState : LocationState();
    const bool show = IsTimedEventReached(&newLocation, state.reached) && !hideTimePlate;
    const std::shared_ptr<LiveEventProgressionData> liveEvent =
        userProgressionData.liveEvents.GetActiveLiveEventOnLocation(&newLocation);
    // Guards both the event pointer and front(): without an event, or with an event that has no
    // encounters, the rarity and the collection lock are left alone.
    const bool hasEncounters = liveEvent && !liveEvent->encounters.empty();
    if (show && !countDown) {
        const LocationMarkerCountDown* blueprint =
            newLocation.type == LocationType::RainbowEvent        ? countDownRainbowBlueprint.Get()
            : newLocation.type == LocationType::TreasureHuntEvent ? countDownTreasureBlueprint.Get()
                                                                  : countDownBlueprint.Get();
        if (blueprint != nullptr) {
            countDown = &engine::Instantiate(*blueprint, &GetNode());
            if (hasEncounters && menuSetup != nullptr) {
                countDown->SetRarity(liveEvent->encounters.front()->rarity, *menuSetup);
            }
        }
    }
    if (!countDown) {
        return;
    }
    // A countdown that exists is not destroyed when `show` turns false; it is told so and keeps
    // its instance for the next time.
    countDown->UpdateState(state, show);
    if (hasEncounters) {
        if (menuSetup != nullptr) {
            countDown->SetRarity(liveEvent->encounters.front()->rarity, *menuSetup);
        }
        countDown->UpdateCollectionLock(*liveEvent, userProgressionData, menuSetup);
    }
}

void LocationMarker::UpdateLatestLocationEffect(bool canPlay, bool completed) {
    // The effect exists just while the step can be played and is not completed. Repeating a call
    // with the same values changes nothing, and winning the step (canPlay = true, completed =
    // true) takes the effect away.
    if (canPlay && !completed) {
        if (!latestLocationEffect && latestLocationEffectBlueprint) {
            latestLocationEffect = &engine::Instantiate(*latestLocationEffectBlueprint, &GetNode());
        }
    } else if (latestLocationEffect) {
        latestLocationEffect->Destroy();
        latestLocationEffect = nullptr;
    }
}

void LocationMarker::UpdateDebugLabel(bool showLocationName, const LocationConfig& newLocation, bool cheat) {
    const Level* level = LocationConfigExtension::GetLevelAsset(newLocation, 0);
    // The tutorial mark needs the cheat flag as well as a tutorial on the level at index 0, so
    // without cheats it stays off.
    const bool tutorial = cheat && level != nullptr && level->tutorial.IsSet();
    if ((showLocationName || tutorial) && !locationMarkerDebug && debugBlueprint) {
        locationMarkerDebug = &engine::Instantiate(*debugBlueprint, &GetNode());
    }
    // Once made, the label is updated even when both flags are false, so that it learns they were
    // switched off.
    if (locationMarkerDebug) {
        locationMarkerDebug->UpdateState(locationMarkerHolder != nullptr ? locationMarkerHolder->id : "", newLocation,
                                         showLocationName, tutorial);
    }
}

void LocationMarker::CreateSmallStandardPlate(const LocationConfig& newLocation) {
    if (!smallStandardPlateBlueprint) {
        return;
    }
    smallStandardPlate = &engine::Instantiate(*smallStandardPlateBlueprint, marker.Get());
    smallStandardPlate->Init(*this, newLocation.order);
    // Brings the new plate's collider in line with the current value. As the value does not
    // change, the portraits are not refreshed.
    SetCanClick(canClick);
}

Routine LocationMarker::DestroySmallPlateAfterLoading() {
    // The delay starts counting once the loader is gone or has faded out, so the small plate is
    // still in view when the map appears. It lasts 3 seconds unless the scene sets another value.
    co_await Wait::Until([] { return Loader::Get() == nullptr || Loader::IsLoadedAndFadedOut(); });
    co_await Wait::Seconds(smallStandardPlateDissapearDelay);
    // Cleared before the check below, so that a small plate that stays can be scheduled for
    // removal again by a later refresh.
    smallPlateDestroyScheduled = false;
    // The step may have become a small plate again meanwhile, as when the player was reset.
    if (smallStandardPlate && plate) {
        smallStandardPlate->GetNode().Destroy();
        smallStandardPlate = nullptr;
    }
}

// Plates

LocationMarker::PlateChoice LocationMarker::GetPlateBlueprint(const LocationConfig& forLocation) const {
    const Location* asset = LocationConfigExtension::GetLocationAsset(&forLocation);
    const bool floating = asset != nullptr && asset->isUnderground;
    // Either reference may be unset, so the result can be null; InstantiatePlate deals with that.
    const auto pick = [floating](const OptionalRef<LocationMarkerPlate>& normal,
                                 const OptionalRef<LocationMarkerPlate>& floatingOne) {
        return floating ? floatingOne.Get() : normal.Get();
    };
    switch (forLocation.type) {
        case LocationType::TreasureCaves:
        case LocationType::TreasureCavesEvent:
            return {pick(bonusPlateBlueprint, bonusPlateFloatingBlueprint), bonusPlateScale};
        case LocationType::Bounty:
        case LocationType::Pvp:
        case LocationType::GuildBoss:
        case LocationType::Crusade:
        case LocationType::BossArena:
            // Above ground these types use the dungeon plate. There is no floating version of it
            // among the fields, so underground they use the floating bonus plate, and both take
            // the bonus scale.
            return {pick(dungeonPlateBlueprint, bonusPlateFloatingBlueprint), bonusPlateScale};
        case LocationType::CampaignElite:
            return {pick(elitePlateBlueprint, elitePlateFloatingBlueprint), elitePlateScale};
        // The event plates have no scale fields of their own: the rainbow event takes the elite
        // scale and the treasure hunt the standard one.
        case LocationType::RainbowEvent:
            return {pick(rainbowEventPlateBlueprint, rainbowEventPlateFloatingBlueprint), elitePlateScale};
        case LocationType::CampaignBoss:
            return {pick(bossPlateBlueprint, bossPlateFloatingBlueprint), bossPlateScale};
        case LocationType::TreasureHuntEvent:
            return {pick(treasureEventPlateBlueprint, treasureEventPlateFloatingBlueprint), standardPlateScale};
        default:
            return {pick(standardPlateBlueprint, standardPlateFloatingBlueprint), standardPlateScale};
    }
}

void LocationMarker::InstantiatePlate(const LocationConfig& forLocation) {
    const PlateChoice choice = GetPlateBlueprint(forLocation);
    // Compares blueprints, not location types: going from Pvp to Crusade above ground picks the
    // dungeon plate both times and keeps the instance.
    if (plate && activePlateBlueprint == choice.blueprint) {
        return;
    }
    plateHolder->SetLocalScale(choice.scale);
    if (plate) {
        plate->GetNode().Destroy();
        plate = nullptr;
    }
    activePlateBlueprint = choice.blueprint;
    // With no blueprint the old plate is already gone and `plate` stays null, which UpdateState
    // checks before each use.
    if (choice.blueprint == nullptr) {
        return;
    }
    plate = &engine::Instantiate(*choice.blueprint, plateHolder.Get());
    plate->Init(*this, forLocation.order);
    SetCanClick(canClick);
}

void LocationMarker::ShowCurrentGuildBoss(const UserProgressionData& userProgressionData) {
    const GuildProgressionData& guild = userProgressionData.guild;
    // The caller has to make sure that `plate` is set. A gap anywhere in the chain, from guild
    // data through encounter, universe and level to the icon, ends in ShowSign(nullptr), so a sign
    // from an earlier boss is not simply left as it was.
    const GuildBossEncounterProgressionData* boss =
        guild.HasGuildStateAndGuildBossData() ? guild.GetCurrentGuildBossEncounter(GuildBossEncounterType::Boss)
                                              : nullptr;
    Globals* globals = Globals::GetDontCreate();
    const Universe* universe = globals != nullptr ? globals->universe : nullptr;
    const Level* level = boss != nullptr && universe != nullptr ? universe->GetLevel(boss->levelId, false) : nullptr;
    plate->ShowSign(level != nullptr && level->icon.HasReference()
                        ? GrixAssets::LoadAsset<engine::Sprite>(level->icon, false)
                        : nullptr);
}

// Clicks and places

void LocationMarker::SetCanClick(bool value) {
    // The colliders are set on each call, even without a change, because a plate made since the
    // last call has not received the value yet. The portraits are refreshed on a real change only.
    const bool changed = value != canClick;
    canClick = value;
    if (plate && plate->locationCollider) {
        plate->locationCollider->SetEnabled(value);
    }
    if (smallStandardPlate && smallStandardPlate->locationCollider) {
        smallStandardPlate->locationCollider->SetEnabled(value);
    }
    if (changed && profilePictureContainer) {
        profilePictureContainer->UpdateVisibleProfiles();
    }
}

Node* LocationMarker::GetActiveLineLocator() const {
    if (activeLine == nullptr || activeLine->GetPathCurve() == nullptr) {
        return nullptr;
    }
    return activeLine->GetPathCurve()->GetEffectLocator();
}

Vector3 LocationMarker::GetPlatePosition() const {
    return plateHolder->Position();
}

Vector3 LocationMarker::GetConnectionPoint() const {
    // The holder's active location takes precedence over the config of the last refresh. A marker
    // at y = 4 with an offset of 1.5 connects at y = 5.5; without a location asset the raise is 0.
    const LocationConfig* shown =
        locationMarkerHolder != nullptr ? locationMarkerHolder->GetActiveLocation() : location;
    const Location* asset = LocationConfigExtension::GetLocationAsset(shown);
    const float raise = asset != nullptr ? asset->offsetToLineConnectionPoint : 0;
    return GetNode().Position() + Vector3(0, raise, 0);
}

MapProfilePictureContainer* LocationMarker::GetOrCreateProfilePictureContainer() {
    // The result is null if no container exists yet and the blueprint is unset or pooling is
    // disabled, so callers have to check it.
    if (!profilePictureContainer && mapProfilePictureContainerBlueprint && !IsPoolingDisabled()) {
        profilePictureContainer = &engine::Instantiate(*mapProfilePictureContainerBlueprint, &GetNode());
        // This is the plain offset; a reached underground location gets its raise with the next
        // UpdateState.
        profilePictureContainer->GetNode().SetLocalPosition(Vector3(0, profilePictureYOffset, 0));
        // Hands on what Init stored, so Init has to run before the first request for portraits.
        profilePictureContainer->Init(worldMap, locationMarkerHolder);
    }
    return profilePictureContainer.Get();
}

// Lines

void LocationMarker::AddLine(LocationMarkerHolder& toLocationMarkerHolder, bool fromChest) {
    // Each line has its own allocation, so `activeLine` and running reveals keep valid pointers
    // when the vector grows. Duplicates are not looked for: a second call with the same holder
    // adds a second line.
    lines.push_back(std::make_unique<LocationMarkerLine>(*this, &toLocationMarkerHolder, fromChest, false,
                                                         activeLineBlueprint.Get()));
}

void LocationMarker::AddLineToChest() {
    if (!chestLine) {
        // The chest line leads to no other holder, hence the null target. Further calls keep the
        // existing line.
        chestLine = std::make_unique<LocationMarkerLine>(*this, nullptr, false, true, activeLineBlueprint.Get());
    }
}

void LocationMarker::UpdateLines(UserProgressionData& userProgressionData, bool didJustComplete, bool forceRefresh) {
    // A running reveal is in charge of the lines. A refresh in between would show them before
    // their moment, so it is skipped altogether.
    if (isInSequence) {
        return;
    }
    const LocationConfig* shown = locationMarkerHolder != nullptr ? locationMarkerHolder->GetActiveLocation() : nullptr;
    const bool completed = locationState && locationState->completed;
    // Says whether the paths onwards may open: true without a chest line, otherwise dependent on
    // the quest that ends here. For a completed step with its quest unfinished, a plain refresh
    // draws the chest line as active and the paths onwards as inactive; once the quest is done,
    // both are active.
    bool gate = true;
    if (chestLine) {
        bool questDone = false;
        if (shown != nullptr && shown->endsCampaignQuest) {
            const QuestInstancePtr quest = userProgressionData.quests.GetQuestInstance(shown->endsCampaignQuest.get(),
                                                                                       shown->endsCampaignQuest->id);
            // A location that ends no quest, or a quest without an instance, leaves this false and
            // so keeps the gate shut.
            questDone = quest && QuestsProgressionData::IsCampaignQuestCompleted(*quest);
        }
        if (didJustComplete) {
            StartRoutine(LineShowAfterLoading(chestLine.get(), true));
            // With the quest done the gate stays open, and the chest line and the paths onwards
            // are revealed together. Otherwise the chest line is revealed alone and becomes the
            // active line.
            if (!questDone) {
                activeLine = chestLine.get();
                gate = false;
            }
        } else {
            chestLine->SetVisibility(true, completed, true, forceRefresh);
            gate = questDone;
        }
    }
    const bool thisTreasureHunt = IsTreasureHunt(locationMarkerHolder);
    for (const std::unique_ptr<LocationMarkerLine>& line : lines) {
        // With the gate open, each pass overwrites the pointer and the last line wins. With it
        // shut, a chest line chosen above is kept, and the first line steps in only if nothing is
        // active yet.
        if (gate || activeLine == nullptr) {
            activeLine = line.get();
        }
        // The coroutine hides and later shows this line itself, so the loop moves on without
        // setting its visibility.
        if (didJustComplete && gate) {
            StartRoutine(LineShowAfterLoading(line.get(), false));
            continue;
        }
        LocationMarkerHolder* target = line->GetTargetHolder();
        // A missing holder, marker or state counts as not visible, so a path does not appear
        // before its target has been given a state.
        const bool targetVisible = target != nullptr && target->locationMarker &&
                                   target->locationMarker->GetLocationState() &&
                                   target->locationMarker->GetLocationState()->visible;
        const bool show = thisTreasureHunt || IsTreasureHunt(target) || targetVisible;
        // From a treasure hunt the path is active at once; elsewhere the step must be completed
        // and the gate open. With a visible target and an uncompleted step, show = true and active
        // = false.
        const bool active = thisTreasureHunt || (gate && completed);
        line->SetVisibility(show, active, true, forceRefresh);
    }
}

Routine LocationMarker::LineShowAfterLoading(LocationMarkerLine* line, bool toChest) {
    // Several reveals can overlap, so they are counted. With a chest line and two paths the
    // counter goes from 3 down to 0, and `isInSequence` falls back to false with the last of them.
    ++runningReveals;
    isInSequence = true;
    // Hidden until loading is over, so that the player gets to see the path appear. `line` is a
    // bare pointer held across the wait, so the lines must stay in place while a reveal runs.
    line->SetVisibility(false, false, true, false);
    co_await Wait::Until([] { return Loader::Get() == nullptr || Loader::IsLoadedAndFadedOut(); });
    Globals* globals = Globals::GetDontCreate();
    const SoundSetup* soundSetup = globals != nullptr ? globals->soundSetup() : nullptr;
    // Missing globals, sound setup or player cost only the sound; the line is revealed all the
    // same.
    if (soundSetup != nullptr && globals->soundPlayer) {
        globals->soundPlayer->PlaySoundEvent(toChest ? soundSetup->locationPathChestSFX : soundSetup->locationPathSFX,
                                             false);
    }
    line->SetVisibility(true, true, false, false);
    --runningReveals;
    isInSequence = runningReveals > 0;
}

}  // namespace grix
