/*
 * Tells apart the templates that can be drawn alone from those that need the game, and recognises
 * a picture with nothing in it. A fixed table names the screens that depend on the game's data,
 * and a template is looked up in it by the class names of the components in its tree. The checks
 * keep no state and can be called in any order.
 */
#include "tools/qa/preview/TemplatePreview.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "engine/render/images/Image.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "ui/framework/AModal.h"

namespace grix {
namespace {

// The lookup compares `screen` with a component's type name in full, so a renamed class needs its
// row changed too. `sample` is a name of its own and may differ from the class, as `StoreMenu` and
// `StoreMenu2` do. The rows are in alphabetical order for the reader; the search goes through them
// one by one and does not rely on it.
constexpr ShownOnlyByTheGame kShownOnlyByTheGame[] = {
    {"BasicPopup", "a meta tutorial's popups", "BasicPopupContainer.CollectionIntro"},
    {"BountyMenu2", "the player's bounty lane", "BountyMenu2"},
    {"BountyOverviewMenu", "the player's bounties", "BountyOverviewMenu"},
    {"EquipmentSaveWardrobeSlotPopup", "the player's outfits and their costs", "EquipmentSaveWardrobeSlotPopup"},
    {"GameModesMenu", "the modes and events open to the player", "GameModesMenu"},
    {"GuildChallengeChatSlideUp", "the guild challenge's chat", "GuildChallengeChatSlideUp"},
    {"GuildChallengePickDefensiveLineupMenu", "the player's defending line-ups",
     "GuildChallengePickDefensiveLineupMenu"},
    {"GuildChatSlideUp", "the guild's chat", "GuildChatSlideUp"},
    {"GuildInfoSlideUp", "a guild and its members", "GuildInfoSlideUp"},
    {"GuildMenu", "the player's guild, or the guilds to find", "GuildMenu"},
    {"HeroProfileMenu", "the player's hero and gear", "HeroProfileMenu"},
    {"IdolSlotEquipAndCraftView", "the player's idol slot", "IdolSlotEquipAndCraftView"},
    {"InventoryMenu", "the player's items", "InventoryMenu"},
    {"LongPressToUnitProfileMenuWidget", "the ring that fills while the player holds a unit card", ""},
    {"PlayerProfileMenu", "a player's profile", "PlayerProfileMenu"},
    {"PostGameMenu", "the battle just played and its loot", "PostGameMenu"},
    {"PreGameMenu", "the encounter to play and the player's line-up", "PreGameMenu"},
    {"PvpTrophyLeaderboardMenu", "the arena's board", "PvpTrophyLeaderboardMenu"},
    {"QuestDetailsPopupContainer", "a quest and its reward", "QuestDetailsPopupContainer"},
    {"ReferralProgramMenu", "the friends whom the player brought", "ReferralProgramMenu"},
    {"SettingsMenu", "the player's settings and account", "SettingsMenu"},
    {"ShowUpgradeMenu", "the ability that a unit's rank-up opened or raised", ""},
    {"SpellSlotEquipAndCraftView", "the player's spell", "SpellSlotEquipAndCraftView"},
    {"StoreMenu", "the player's store", "StoreMenu2"},
    {"TreasureCavesLiveMenu", "the player's treasure caves", "TreasureCavesLiveMenu"},
    {"UnitProfileMenu", "a unit of the player's", "UnitProfileMenu"},
};

}  // namespace

std::span<const ShownOnlyByTheGame> ScreensShownOnlyByTheGame() {
    return kShownOnlyByTheGame;
}

// The order of the components decides, not the order of the table: the first component with a row
// wins. The pointer leads into the static table, so it stays valid and the caller must not delete
// it.
const ShownOnlyByTheGame* FindShownOnlyByTheGame(const engine::Node& original) {
    for (const engine::Component* component : original.GetComponentsInChildren<engine::Component>(true)) {
        const std::string type = component->TypeName();
        const auto* found = std::ranges::find(kShownOnlyByTheGame, type, &ShownOnlyByTheGame::screen);
        if (found != std::end(kShownOnlyByTheGame)) {
            return found;
        }
    }
    return nullptr;
}

// Looks at the root node alone, whereas `FindShownOnlyByTheGame` searches the children too.
bool IsScreen(const engine::Node& original) {
    return original.GetComponent<AModal>() != nullptr;
}

bool IsOneColour(const engine::Image& picture) {
    const std::span<const engine::Color32> pixels = picture.Pixels();
    // A picture without pixels counts as one colour: `all_of` is true for an empty range, and
    // `front()` is not reached because the lambda runs only for a pixel that exists.
    return std::ranges::all_of(pixels, [&](engine::Color32 pixel) { return pixel == pixels.front(); });
}

}  // namespace grix
