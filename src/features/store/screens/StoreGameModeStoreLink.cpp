/*
 * Fills the panel that stands in for a game mode's coin store and opens that store on a press. Set
 * takes the mode and the data it depends on, turns every picture off and calls Refresh, which
 * turns one on and works out the heading and the lock. LockedReason is the one source of the lock:
 * an empty string means open, and both Refresh and OpenStore ask it, so the shown state and the
 * press follow the same rule. Until Set has run, Refresh and a press leave the panel as it is.
 */
#include "features/store/screens/StoreGameModeStoreLink.h"

#include "base/Archive.h"
#include "base/Bind.h"
#include "base/Enum.h"
#include "content/world/LockConfig.h"
#include "core/logging/GrixLogger.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "features/store/screens/GameModeStorePopup.h"
#include "progress/LockProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"
#include "ui/widgets/utils/UIUtilsRoutines.h"

namespace grix {

void StoreGameModeStoreLink::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, treasureCavesGroup, guildGroup, pvpGroup, heroChallengeGroup, crusadeGroup, lockedGroup,
                button, heading, lockedText);
    GRIX_METHODS(archive, OnButtonPressed);
}

// Null has two meanings: the mode has no link at all, or it has one but the layout left its
// optional picture empty. Callers can't tell these apart.
Node* StoreGameModeStoreLink::GroupOf(GameMode mode) const {
    switch (mode) {
        case GameMode::DwarvenDwellings:
            return treasureCavesGroup.Get();
        case GameMode::Pvp:
            return pvpGroup.Get();
        case GameMode::Crusade:
            return crusadeGroup.Get();
        case GameMode::GuildBoss:
            return guildGroup.Get();
        case GameMode::HeroChallenge:
            return heroChallengeGroup.Get();
        default:
            return nullptr;
    }
}

void StoreGameModeStoreLink::Set(std::optional<GameMode> mode, const GameConfig& config, UserProgressionData& player,
                                 MenuSystems& registry) {
    // The addresses are kept, not copies, so the config, the player data and the menus must live
    // as long as this panel can be refreshed or pressed.
    gameMode = mode;
    gameConfig = &config;
    userProgressionData = &player;
    menuSystems = &registry;
    // Refresh only ever turns a picture on, so a panel given another mode would show two pictures
    // without this.
    for (Node* group :
         {treasureCavesGroup.Get(), guildGroup.Get(), pvpGroup.Get(), heroChallengeGroup.Get(), crusadeGroup.Get()}) {
        if (group != nullptr) {
            group->SetActive(false);
        }
    }
    Refresh();
}

void StoreGameModeStoreLink::Refresh() {
    if (userProgressionData == nullptr) {
        return;
    }
    // A locked mode's button is dulled and cannot be pressed: the text beside it says when the store opens.
    const auto setLocked = [this](bool locked) {
        if (lockedGroup) {
            lockedGroup->SetActive(locked);
        }
        if (button) {
            button->SetInteractable(!locked);
        }
        if (lockedText) {
            lockedText->GetNode().SetActive(locked);
            lockedText->SetText(locked ? LockedReason() : std::string());
        }
    };
    // Without a mode there is nothing to lock, so the lock left by an earlier mode is taken off.
    if (!gameMode) {
        if (heading) {
            heading->SetText(LocalizationUtil::GetString("term:store/game_mode_store_link"));
        }
        setLocked(false);
        return;
    }
    Node* group = GroupOf(*gameMode);
    // A hero challenge goes on without a picture: it still gets its named heading and its lock.
    if (group == nullptr && *gameMode != GameMode::HeroChallenge) {
        // A mode without a link is a content error, which the press reports.
        if (heading) {
            heading->SetText(LocalizationUtil::GetString("term:store/game_mode_store_link"));
        }
        return;
    }
    if (group != nullptr) {
        group->SetActive(true);
    }
    if (heading) {
        heading->SetText(LocalizationUtil::GetString2("term:store/game_mode_store_link_named")
                             .Replace("mode", MenuSetup::GetGameModeName(*gameMode))
                             .ToString());
    }
    setLocked(!LockedReason().empty());
}

// The text doubles as the lock state, so each locked path has to return some text and each open
// path an empty string.
std::string StoreGameModeStoreLink::LockedReason() const {
    if (!gameMode || userProgressionData == nullptr || gameConfig == nullptr) {
        return {};
    }
    // A hero challenge hangs on a running event and not on the player's progress, so the lock
    // rules below are not asked.
    if (*gameMode == GameMode::HeroChallenge) {
        return userProgressionData->liveEvents.GetCurrentHeroChallengeEvent() == nullptr
                   ? LocalizationUtil::GetString("term:store/game_mode_store_link_no_event")
                   : std::string();
    }
    // Filled by the check below when it can name the lock; it may stay null, and then the campaign
    // text is used.
    const LockConfig* criteria = nullptr;
    if (LockProgression::IsGameModeUnlocked(*userProgressionData, *gameMode, *gameConfig, criteria)) {
        return {};
    }
    // A lock with minHeroLevel 12 gives the hero level text with 12 in it; one with 0 has no level
    // to name and falls to the campaign text.
    if (criteria != nullptr && criteria->minHeroLevel > 0) {
        return LocalizationUtil::GetString2("term:ui/gamemode_unlocks_at_hero_level")
            .Replace("hero_level", criteria->minHeroLevel)
            .ToString();
    }
    return LocalizationUtil::GetString("term:ui/gamemode_unlocks_in_campaign");
}

void StoreGameModeStoreLink::OnButtonPressed() {
    UIUtils::HandleButtonPressed(*this, Bind(this, [this] { OpenStore(); }));
}

void StoreGameModeStoreLink::OpenStore() {
    // Asked before the other checks so that a mode without a picture group leaves a warning in the
    // log, not a silent press.
    if (gameMode && GroupOf(*gameMode) == nullptr) {
        GrixLogger::LogWarning("No game mode store link defined for game mode: {}", EnumName(*gameMode));
        return;
    }
    if (!gameMode || menuSystems == nullptr || gameConfig == nullptr || userProgressionData == nullptr) {
        return;
    }
    // The button is shut while the mode is locked, but only as of the section's last filling: a tournament that has
    // ended since leaves it pressable, and its press says that the store is shut rather than opening it.
    if (const std::string reason = LockedReason(); !reason.empty()) {
        if (MessagePopup* popup = menuSystems->GetMessagePopup()) {
            popup->Show(reason);
        }
        return;
    }
    // The call fills all three, but only the store id is used here; an empty one means there is no
    // store to open.
    std::vector<std::string> storeIds;
    std::string storeId;
    const ItemConfig* currency = nullptr;
    GameModeStoreButton::GetBestStoreIdAndCurrency(*gameMode, Rarity::Poor, *gameConfig, *userProgressionData, storeIds,
                                                   storeId, currency);
    if (storeId.empty()) {
        return;
    }
    if (GameModeStorePopup* popup = MenuOf(menuSystems->gameModeStorePopup, true)) {
        popup->Show(*gameMode, storeId, nullptr);
    }
}

}  // namespace grix
