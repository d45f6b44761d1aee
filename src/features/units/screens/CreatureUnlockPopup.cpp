/*
 * Announces a newly unlocked creature while the store has an offer for its shard. GetUnlockToShow
 * picks the entry by lock, time and whether it was shown before; TryShowUnlock then looks for the
 * offer, fills the popup and opens it. The two are tied by a completed step in the player's
 * progress, which TryShowUnlock writes and GetUnlockToShow reads, so an entry is normally shown
 * once. Init must come before TryShowUnlock, which uses the stored pointers unchecked.
 */
#include "features/units/screens/CreatureUnlockPopup.h"

#include <memory>

#include "base/Archive.h"
#include "base/Bind.h"
#include "base/Strings.h"
#include "battle/definitions/UnitType.h"
#include "content/GameConfig.h"
#include "content/catalogue/Item.h"
#include "content/items/ItemConfig.h"
#include "content/loot/Reward.h"
#include "content/store/Product.h"
#include "content/units/UnitTypeConfig.h"
#include "core/time/TimeManager.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/store/screens/StoreMenu.h"
#include "features/units/screens/UnitDiscoveryInfo.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "progress/LockProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/ftue/FtueProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/store/PlayerProducts.h"
#include "progress/store/StoreProgressionData.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalManager.h"
#include "ui/widgets/UIUtils.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/utils/TimeStringUtil.h"

namespace grix {

namespace {

constexpr const char* kAssetBundleGroup = "CreatureUnlockPopup";

}  // namespace

void CreatureUnlockPopup::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, creatureNameText, discovery, creatureShardIcon, creatureShardText, timerText, featureImage,
                storeRoot);
    GRIX_METHODS(archive, Button_ToStore, OnBackButton);
}

void CreatureUnlockPopup::Init(MenuSystems& newMenuSystems, const GameConfig& newGameConfig,
                               ModalManager& newModalManager, UserProgression& newUserProgression,
                               const Universe& newUniverse) {
    menuSystems = &newMenuSystems;
    gameConfig = &newGameConfig;
    modalManager = &newModalManager;
    userProgression = &newUserProgression;
    universe = &newUniverse;
    GetNode().SetActive(false);
}

// Both the check and the write build the name here. Changing its form would make unlocks that were
// already shown count as new.
std::string CreatureUnlockPopup::GetFtueStepName(const Item& shardItem) {
    return std::string(kFtueStepPrefix) + shardItem.id;
}

// Returns the first entry that qualifies, in the order of the universe's list, or null. The
// pointer leads into that list, so it is valid only as long as the list is unchanged.
const Universe::CreatureUnlock* CreatureUnlockPopup::GetUnlockToShow(const Universe& universe,
                                                                     const UserProgressionData& userProgressionData,
                                                                     const GameConfig& gameConfig,
                                                                     bool cheatTimeAndPreviouslyShown) {
    const DateTime now = TimeManager::ServerTimeUtc();
    for (const Universe::CreatureUnlock& entry : universe.creatureUnlocks) {
        if (entry.unitShard == nullptr ||
            !LockProgression::HasUnlockedSimpleLock(userProgressionData, gameConfig, entry.requirements)) {
            continue;
        }
        const ItemConfig* shard = gameConfig.GetItem(entry.unitShard->id, false);
        if (shard == nullptr || !shard->unlocksOn) {
            continue;
        }
        // The cheat skips the time window and the shown-before check, but an entry still needs its
        // requirements met and a shard with an unlock time.
        if (cheatTimeAndPreviouslyShown) {
            return &entry;
        }
        // The end of the window is inclusive: with a duration of 7 days, an entry still passes
        // exactly 7 days after the shard's unlock time and fails right after.
        if (now > *shard->unlocksOn + entry.duration.GetTimeSpan() ||
            !ItemProgressionData::IsItemUnlockedNow(shard, now) ||
            userProgressionData.ftue.IsStepCompleted(GetFtueStepName(*entry.unitShard))) {
            continue;
        }
        return &entry;
    }
    return nullptr;
}

// Returns false, without opening or marking the unlock as shown, when the shard is unknown or no
// available product gives it. A later call can therefore still succeed.
bool CreatureUnlockPopup::TryShowUnlock(const Universe::CreatureUnlock& creatureUnlock) {
    if (creatureUnlock.unitShard == nullptr) {
        return false;
    }
    const ItemConfig* shard = gameConfig->GetItem(creatureUnlock.unitShard->id, false);
    if (shard == nullptr) {
        return false;
    }
    UserProgressionData& record = userProgression->userProgressionData;
    const int heroLevel = ProductExtension::GetHeroLevel(record);
    // The first product whose reward contains the shard wins. The shared pointer keeps it alive
    // while its time slot is read below.
    std::shared_ptr<const Product> offer;
    for (const std::shared_ptr<const Product>& product : record.store.GetAvailableDynamicProducts()) {
        // The reward is looked up for the player's hero level, so the same product may count as an
        // offer at one level and not at another.
        const std::shared_ptr<const Reward> reward = product != nullptr ? product->GetReward(heroLevel) : nullptr;
        const LootItem* item = reward != nullptr ? reward->GetItem(shard->id) : nullptr;
        if (item != nullptr && item->item != nullptr) {
            offer = product;
            break;
        }
    }
    // Set before the early return, so a failed attempt also hides the store part.
    if (storeRoot) {
        storeRoot->SetActive(offer != nullptr);
    }
    if (offer == nullptr) {
        return false;
    }
    // Kept for Button_ToStore, which needs the store location after this call has returned.
    unlock = creatureUnlock;
    // A shard without a gem leads to no unit; the popup still opens, with an empty name and the
    // discovery part left untouched.
    const UnitTypeConfig* unit = shard->gem ? shard->gem->unlocks : nullptr;
    const MenuSetup& menuSetup = menuSystems->menuSetup;
    if (ItemIcon* icon = creatureShardIcon.Get()) {
        icon->Init(shard->ToItemVisuals(), menuSetup, kAssetBundleGroup);
    }
    creatureShardText->SetText(creatureUnlock.unitShard->GetDisplayName(shard) + "!");
    if (timerText) {
        // An offer without a time slot hides the timer instead of showing a stale text.
        const bool timed = offer->activeTimeSlot.has_value();
        timerText->GetNode().SetActive(timed);
        if (timed) {
            timerText->SetText(
                TimeStringUtil::GetPrimaryTimeLeft(offer->activeTimeSlot->end - TimeManager::ServerTimeUtc()));
        }
    }
    const UnitType* asset = unit != nullptr ? unit->GetUnitAsset() : nullptr;
    creatureNameText->SetText(asset != nullptr ? ToUpper(asset->GetDisplayNameUpper()) : std::string());
    if (UnitDiscoveryInfo* info = discovery.Get(); info != nullptr && unit != nullptr) {
        info->Init(*userProgression, menuSystems, menuSetup);
        info->Show(true, unit, *gameConfig, Bind(this, [this] { Close(); }));
    }
    if (featureImage) {
        const engine::Sprite* art = creatureUnlock.featureArt.Get();
        featureImage->SetSprite(art);
        featureImage->GetNode().SetActive(art != nullptr);
    }
    // Marked only once an offer is found and the popup is filled; marking it earlier would use up
    // the announcement on an attempt that shows nothing.
    userProgression->ftueProgression->SetStepCompleted(GetFtueStepName(*creatureUnlock.unitShard), true);
    // Close acts only on an active node, so the popup must be activated here to be closable later.
    GetNode().SetActive(true);
    modalManager->Show(*this, std::string(kTrackingId), kModalDepth, false, true, false, false, ModalGroup::Popups);
    return true;
}

void CreatureUnlockPopup::Button_ToStore() {
    // Copied before closing, so the location does not depend on what closing does to the popup's
    // state.
    const std::string location = unlock ? unlock->storeLocation : std::string();
    Close();
    WorldMenu* world = MenuOf(menuSystems->worldMenu, false);
    if (world == nullptr) {
        return;
    }
    MenuSystems* registry = menuSystems;
    // The callback captures the registry and location by value and not the popup, so it can run
    // after the popup has closed.
    world->ShowStore(
        [registry, location] {
            if (StoreMenu* store = registry->GetStoreMenu(false)) {
                // Set before the focus call, so the purchase context is already in place when the
                // store moves to the location.
                store->SetPurchaseContext(PurchaseContext::StoreForcedNavigation);
                store->FocusOnDisplayLocation(location, true, false);
            }
        },
        true);
}

void CreatureUnlockPopup::Close() {
    // Makes a repeated Close harmless: a popup that is already inactive is not hidden a second
    // time.
    if (GetNode().IsActive()) {
        UIUtils::Hide(this, true, false, false);
    }
}

}  // namespace grix
