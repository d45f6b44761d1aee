/*
 * Tells the player where a unit's gem can be found, or when it will be. Show chooses between
 * hiding the panel, an unknown time, a place with an optional button, and a countdown. During a
 * countdown OnFrame calls UpdateCountdown at intervals, and that calls Show again once the gem can
 * be found, so the panel changes over by itself. Init supplies the player's progress and the menus
 * and belongs before Show; without it the place counts as closed.
 */
#include "features/units/screens/UnitDiscoveryInfo.h"

#include <algorithm>

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/items/ItemConfig.h"
#include "content/settings/StandardRecords.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/DeepLink.h"
#include "content/world/LocationConfig.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "core/text/StringReplaceParameters.h"
#include "core/time/TimeManager.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "progress/LockProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/utils/TimeStringUtil.h"

namespace grix {

void UnitDiscoveryInfo::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, gameModeIcon, text, unlocksInText, gothereButton);
    GRIX_METHODS(archive, OnGothereButtonClicked);
}

void UnitDiscoveryInfo::OnCreate() {
    if (gothereButton) {
        gothereButton->onClick.Subscribe(this, &UnitDiscoveryInfo::OnGothereButtonClicked);
    }
}

// Only addresses are kept, so the progression, menu systems and setup must outlive their use here.
void UnitDiscoveryInfo::Init(UserProgression& newUserProgression, MenuSystems* newMenuSystems,
                             const MenuSetup& newMenuSetup) {
    userProgression = &newUserProgression;
    menuSystems = newMenuSystems;
    menuSetup = &newMenuSetup;
}

// Availability is judged by server time, the same clock the countdown uses. A null item cannot be
// discovered.
bool UnitDiscoveryInfo::CanUnitBeDiscovered(const ItemConfig* item) {
    return item != nullptr && ItemProgressionData::IsItemUnlockedNow(item, TimeManager::ServerTimeUtc());
}

// The count doubles as a zero-based index. With world ends at orders 10, 20 and 30, an item at
// progress 15 has one end behind it and gives 1, the second world. Null entries are skipped.
int UnitDiscoveryInfo::CampaignProgressIndex(const ItemConfig& item, const GameConfig& gameConfig) {
    const auto& ends = gameConfig.standardLocations.endOfWorld;
    return static_cast<int>(std::ranges::count_if(ends, [&](const LocationConfig* location) {
        return location != nullptr && location->order <= item.gameModeProgress;
    }));
}

std::string UnitDiscoveryInfo::PlaceName(const ItemConfig& item) const {
    switch (item.gameMode) {
        case GameMode::Campaign: {
            // gameConfig is set by Show, so before the first Show a campaign item gets the unknown
            // name.
            const int index = gameConfig != nullptr ? CampaignProgressIndex(item, *gameConfig) : -1;
            // Mixing a member with a temporary makes the conditional yield a copy, which the const
            // reference keeps alive to the end of the case.
            const auto& worlds =
                userProgression != nullptr ? userProgression->universe.worlds : std::vector<Universe::World>{};
            // An item at or past the last world's end has an index equal to the number of ends,
            // which can lie outside the list.
            if (index >= 0 && index < static_cast<int>(worlds.size())) {
                return worlds[static_cast<size_t>(index)].GetDisplayName();
            }
            return LocalizationUtil::GetString("term:ui/unknown");
        }
        case GameMode::DwarvenDwellings:
            return LocalizationUtil::GetString("term:menu_headers/treasure_caves");
        case GameMode::Bounties:
            return LocalizationUtil::GetString("term:menu_headers/bounties");
        case GameMode::Pvp:
            return LocalizationUtil::GetString("term:menu_headers/hero_arena");
        case GameMode::Crusade:
            return LocalizationUtil::GetString("term:crusade/crusade_name");
        default:
            return LocalizationUtil::GetString("term:ui/unknown");
    }
}

void UnitDiscoveryInfo::Show(bool show, const UnitTypeConfig* unitConfig, const GameConfig& newGameConfig,
                             std::function<void()> newOnGoto) {
    // Clearing the time first stops a countdown left from an earlier unit; only the last branch
    // below starts one.
    unlockTime.reset();
    onGoto = std::move(newOnGoto);
    unit = unitConfig;
    gameConfig = &newGameConfig;
    GetNode().SetActive(show);
    if (!show) {
        return;
    }
    gem = unit != nullptr ? unit->gem : nullptr;
    const auto hideWays = [this] {
        if (gameModeIcon) {
            gameModeIcon->SetActive(false);
        }
        if (gothereButton) {
            gothereButton->GetNode().SetActive(false);
        }
    };
    if (gem == nullptr) {
        SetUnlocksInText(LocalizationUtil::GetString("term:ui/coming_soon_unknown_time"));
        hideWays();
        return;
    }
    if (CanUnitBeDiscovered(gem)) {
        // The icon lookup takes a world index for the campaign and the item's own progress value
        // for other modes.
        const int progress =
            gem->gameMode == GameMode::Campaign ? CampaignProgressIndex(*gem, *gameConfig) : gem->gameModeProgress;
        // A closed place is still named in the text; only the button disappears.
        const bool open = IsDiscoveryPlaceUnlocked();
        if (gothereButton) {
            gothereButton->GetNode().SetActive(open);
            gothereButton->SetInteractable(open);
        }
        StringReplaceParameters parameters;
        parameters.AddParameter("location", PlaceName(*gem));
        SetText(LocalizationUtil::GetString("term:ui/discover_creature_in", parameters));
        if (gameModeIcon && menuSetup != nullptr) {
            gameModeIcon->SetActive(true);
            // Show can run many times on one panel, so the previous icon goes before the next is
            // added.
            RenderUtil::DestroyChildren(gameModeIcon.Get(), true);
            RenderUtil::InstantiateBlueprint(menuSetup->GetGameModeIconBlueprint(gem->gameMode, progress),
                                             gameModeIcon.Get());
        }
        return;
    }
    // This has to precede SetUnlocksInText, since SetText hides the label that the countdown uses.
    SetText({});
    hideWays();
    // The countdown needs a known date within the threshold of 60 days. An unlock 12 days off is
    // counted down, one 90 days off gets the general message.
    if (!gem->WontUnlockForDays(TimeManager::ServerTimeUtc(), DISPLAY_UNLOCK_TIMER_THRESHOLD_DAYS) && gem->unlocksOn) {
        unlockTime = *gem->unlocksOn;
        // A full interval is set because the text is written at once on the next line.
        updateScheduler = kUpdateSeconds;
        UpdateCountdown();
    } else {
        SetUnlocksInText(LocalizationUtil::GetString("ui/coming_soon_unknown_time"));
    }
}

void UnitDiscoveryInfo::UpdateCountdown() {
    if (!unlockTime || gameConfig == nullptr) {
        return;
    }
    if (CanUnitBeDiscovered(gem)) {
        // Show clears unlockTime, which ends the countdown. The callback is passed by value, so
        // Show can assign onGoto from its own copy.
        Show(true, unit, *gameConfig, onGoto);
        return;
    }
    StringReplaceParameters parameters;
    parameters.AddParameter("time", TimeStringUtil::GetPrimaryTimeLeft(*unlockTime - TimeManager::ServerTimeUtc()));
    SetUnlocksInText(LocalizationUtil::GetString("term:boss_arena/boss_unlocks_in", parameters));
}

void UnitDiscoveryInfo::OnFrame() {
    if (!unlockTime) {
        return;
    }
    updateScheduler -= engine::Time::Delta();
    if (updateScheduler <= 0) {
        // Time beyond the interval is dropped: a frame of three seconds causes one refresh, not
        // three. The display does not drift, as the time left is worked out from the clock.
        updateScheduler = kUpdateSeconds;
        UpdateCountdown();
    }
}

// SetText and SetUnlocksInText keep the two labels exclusive: showing one hides the other.
void UnitDiscoveryInfo::SetText(const std::string& value) {
    if (text) {
        text->SetText(value);
        text->GetNode().SetActive(true);
    }
    if (unlocksInText) {
        unlocksInText->GetNode().SetActive(false);
    }
}

void UnitDiscoveryInfo::SetUnlocksInText(const std::string& value) {
    // A layout without the second label shows the message in the main one.
    if (!unlocksInText) {
        if (text) {
            text->SetText(value);
            text->GetNode().SetActive(true);
        }
        return;
    }
    unlocksInText->SetText(value);
    unlocksInText->GetNode().SetActive(true);
    if (text) {
        text->GetNode().SetActive(false);
    }
}

// Missing data counts as closed. So does a mode without a case here, Crusade among them, although
// PlaceName has a name for it.
bool UnitDiscoveryInfo::IsDiscoveryPlaceUnlocked() const {
    if (gem == nullptr || userProgression == nullptr || gameConfig == nullptr) {
        return false;
    }
    const UserProgressionData& record = userProgression->userProgressionData;
    const auto& places = gameConfig->standardLocations;
    switch (gem->gameMode) {
        case GameMode::Campaign:
            return true;
        case GameMode::DwarvenDwellings:
            return LockProgression::IsLocationUnlocked(record, places.treasureCaves);
        case GameMode::Bounties:
            return LockProgression::IsLocationUnlocked(record, places.bounty);
        case GameMode::Pvp:
            return LockProgression::IsLocationUnlocked(record, places.pvp);
        default:
            return false;
    }
}

void UnitDiscoveryInfo::OnGothereButtonClicked() {
    if (gem == nullptr || menuSystems == nullptr) {
        return;
    }
    menuSystems->NavigateTo(DeepLink::Create(gem->gameMode));
    if (onGoto) {
        // The callback may lead back to Show, which replaces onGoto; calling a copy keeps the
        // running function alive.
        const std::function<void()> callback = onGoto;
        callback();
    }
}

}  // namespace grix
