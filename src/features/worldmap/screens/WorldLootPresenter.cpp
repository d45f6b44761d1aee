/*
 * Decides whether a reward deserves the full opening, and presents loot over the world or the
 * battle. Show and ShowMultiBuy note in openedFromInGame whether the battle HUD was open, move the
 * menus out of the way and start the loot menu or the multi-chest sequence; Hide reads the same
 * flag to choose which menus come back. The functions for delayed loot take results from the
 * inbox, send them down this path and call Hide when it closes. They hand pointers or references
 * to the menu systems and progression to callbacks that run later, so those objects must outlive
 * the presentation.
 */
#include "features/worldmap/screens/WorldLootPresenter.h"

#include <algorithm>

#include "content/GameConfig.h"
#include "content/heroes/LevelXpTable.h"
#include "content/items/ItemConfig.h"
#include "content/loot/LootResult.h"
#include "content/loot/Reward.h"
#include "content/tutorials/MetaTutorials.h"
#include "core/text/LocalizationUtil.h"
#include "features/gamemodes/screens/GameModesMenu.h"
#include "features/inbox/logic/InboxProgression.h"
#include "features/items/logic/ItemProgression.h"
#include "features/postgame/screens/LevelUpMenu.h"
#include "features/postgame/screens/LootOpeningMenu.h"
#include "features/postgame/screens/NavigationPrompt.h"
#include "features/postgame/screens/PostGameBackdrop.h"
#include "features/store/screens/ChestMultiPurchase.h"
#include "features/units/screens/ConversionPopups.h"
#include "features/worldmap/screens/WorldMap.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "presentation/battle/hud/GameHud.h"
#include "progress/UserProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/inbox/InboxItemData.h"
#include "progress/inbox/InboxProgressionData.h"
#include "progress/items/RecipeAutoMigrationData.h"
#include "progress/rewards/RewardResult.h"
#include "progression/UserProgression.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"
#include "ui/framework/NotificationView.h"
#include "ui/widgets/topbar/TopBar.h"

namespace grix::WorldLootPresenter {
namespace {

constexpr int kBackdropDepth = 450;
/// More stacks than this always deserve the whole opening.
constexpr size_t kMostStacksWithoutOpening = 4;
/// A multi-buy of chests opens as one sequence of this many results.
constexpr size_t kMultiBuySize = 10;

// One value shared by all presentations: the latest one to start overwrites it, and Hide acts on
// whatever it holds at that moment.
bool openedFromInGame = false;

/// Steps 2 and 3 of a presentation: the backdrop over the world, whose menus step aside.
void ShowBackdropAndHideWorld(MenuSystems& menuSystems, std::function<void()> onShow, ModalGroup modalGroup) {
    // onShow travels with the backdrop; without a backdrop it is not called, though the world's
    // menus are still hidden.
    if (PostGameBackdrop* backdrop = menuSystems.GetPostGameBackdrop()) {
        backdrop->ShowModal(false, std::move(onShow), std::nullopt, true, modalGroup, kBackdropDepth);
    }
    if (WorldMenu* worldMenu = MenuOf(menuSystems.worldMenu, false)) {
        worldMenu->HideModal();
    }
    if (TopBar* topBar = MenuOf(menuSystems.topBar, false)) {
        topBar->Close();
    }
}

/// After the loot, the prompt may offer to go where it is used; the world menu carries out the navigation.
void OfferNavigationPrompt(MenuSystems& menuSystems, const std::vector<ItemAmountConfig>& items) {
    NavigationPrompt* prompt = menuSystems.GetNavigationPrompt();
    if (prompt == nullptr) {
        return;
    }
    const MetaTutorial* guide =
        MetaTutorials::Find(menuSystems.menuReference.universe, &MetaTutorials::lootRewardNavigationPromptTutorial);
    MenuSystems* menus = &menuSystems;
    // The world menu is looked up when the player accepts and not when the prompt opens, so the
    // callback holds no pointer to a menu that may have gone by then.
    prompt->TryShow(guide, items, [menus] {
        if (WorldMenu* shell = MenuOf(menus->worldMenu, false)) {
            shell->OnForceNavigate();
        }
    });
}

/// Every item of the results, in their order.
std::vector<ItemAmountConfig> ItemsOf(const RewardResults& results) {
    // Stacks are appended and not merged: two results with the same item give two entries.
    std::vector<ItemAmountConfig> items;
    for (const std::shared_ptr<RewardResult>& result : results) {
        if (result != nullptr) {
            items.insert(items.end(), result->everything.items.begin(), result->everything.items.end());
        }
    }
    return items;
}

/// Offers the next group of obsolete items' conversions, which keeps the map busy until the player confirms (true);
/// without one, transmutes the inventory and reports what it converted, which leaves the map free (false).
bool TryShowConversions(MenuSystems& menuSystems, UserProgression& userProgression) {
    if (const std::vector<const Recipe*>* recipes =
            userProgression.userProgressionData.recipeMigrator.GetNextAutoMigrationRecipes()) {
        if (AutoConversionPopup* popup = menuSystems.GetAutoConversionPopup()) {
            popup->Show(*recipes);
        }
        return true;
    }
    const std::optional<OrderedMap<std::string, ItemProgression::ConvertResult>> transmuted =
        userProgression.itemProgression->TransmuteInventory();
    // The inventory has been converted by now and the popup only reports it, so a missing popup
    // costs the message and not the conversion.
    if (transmuted.has_value()) {
        if (AutoTransmutePopup* popup = menuSystems.GetAutoTransmutePopup()) {
            popup->Show(*transmuted);
        }
    }
    return false;
}

}  // namespace

bool OpenedFromInGame() {
    return openedFromInGame;
}

// After this, Hide brings back the world's menus and not the battle HUD.
void Reset() {
    openedFromInGame = false;
}

// The tests run from strongest to weakest: a chest always opens, then the number of stacks
// decides, then the item types unless ignoreType is set. Three stacks of currency give false and
// five give true; a single stack of a type not listed below gives true, or false with ignoreType.
bool ShouldShowLootOpeningSequence(const RewardResult& rewardResult, bool ignoreType) {
    if (rewardResult.chestResult != nullptr) {
        return true;
    }
    const std::vector<ItemAmountConfig>& items = rewardResult.everything.items;
    // Counts stacks and not amounts: one stack of 1000 coins counts as one.
    if (items.size() > kMostStacksWithoutOpening) {
        return true;
    }
    if (ignoreType) {
        return false;
    }
    return std::ranges::any_of(items, [](const ItemAmountConfig& amount) {
        // An entry without an item gets the type None, which is not among the plain types below,
        // so it asks for the opening.
        const ItemType type = amount.item != nullptr ? amount.item->itemType : ItemType::None;
        return type != ItemType::Currency && type != ItemType::Energy && type != ItemType::PlayPass;
    });
}

// One reward that requires online is enough, whatever ignoreType says. The two lists are checked
// separately and need not match in length; null entries are passed over, and two empty lists give
// false.
bool ShouldShowLootOpeningSequence(const std::vector<std::shared_ptr<const Reward>>& rewards,
                                   const RewardResults& rewardResults, bool ignoreType) {
    if (std::ranges::any_of(rewards, [](const auto& reward) { return reward != nullptr && reward->requiresOnline; })) {
        return true;
    }
    return std::ranges::any_of(rewardResults, [ignoreType](const auto& result) {
        return result != nullptr && ShouldShowLootOpeningSequence(*result, ignoreType);
    });
}

// A null reward is allowed and leaves the decision to the result alone; the item types count here.
bool ShouldShowLootOpeningSequence(const Reward* reward, const RewardResult& rewardResult) {
    return ShouldShowLootOpeningSequence(rewardResult, false) || (reward != nullptr && reward->requiresOnline);
}

// Looks for the first ten results of one event and returns just those, or an empty list when no
// group fills up. With twelve results of one event the first ten are returned; with nine followed
// by another event, the nine are dropped.
RewardResults GetMultiBuyResults(const RewardResults& rewardResults) {
    RewardResults group;
    std::string groupEventId;
    for (const std::shared_ptr<RewardResult>& result : rewardResults) {
        // Results without an event id are skipped and do not break a group: the results before and
        // after them can still join up.
        if (result == nullptr || result->eventId.empty()) {
            continue;
        }
        // A result joins only if it carries the group's id and says it belongs to a multi-chest
        // opening. Any other one starts a new group with itself as first member, even under the
        // same id. Two results of event A followed by ten of B drop the two at the first B and
        // return the ten.
        const bool joins = !group.empty() && result->eventId == groupEventId && result->IsMultiChestOpening();
        if (!joins) {
            group.clear();
            groupEventId = result->eventId;
        }
        group.push_back(result);
        if (group.size() == kMultiBuySize) {
            return group;
        }
    }
    return {};
}

bool IsInGame(MenuSystems& menuSystems) {
    const GameHud* hud = menuSystems.GetGameHud(false);
    return hud != nullptr && hud->IsOpen();
}

void Show(MenuSystems& menuSystems, std::shared_ptr<RewardResult> rewardResult, std::function<void()> onClose,
          std::function<void()> onShow, bool showChestSummary, bool showFreeLootAsRecovered, ModalGroup modalGroup) {
    // Set before the menus are hidden, so that the onShow callback already finds the right value
    // in OpenedFromInGame.
    openedFromInGame = IsInGame(menuSystems);
    ShowBackdropAndHideWorld(menuSystems, std::move(onShow), modalGroup);
    if (LootOpeningMenu* loot = menuSystems.GetLootOpeningMenu()) {
        loot->Show(std::move(rewardResult), std::move(onClose), showChestSummary, showFreeLootAsRecovered, modalGroup,
                   true, false);
    }
}

void Show(MenuSystems& menuSystems, RewardResults rewardResults, std::function<void()> onClose,
          std::function<void()> onShow, bool showFreeLootAsRecovered) {
    // Each presentation says for itself where it was opened: one that kept the value of an earlier one could give the
    // battle HUD back over the map.
    openedFromInGame = IsInGame(menuSystems);
    ShowBackdropAndHideWorld(menuSystems, std::move(onShow), ModalGroup::SlideUps);
    if (LootOpeningMenu* loot = menuSystems.GetLootOpeningMenu()) {
        loot->Show(std::move(rewardResults), std::move(onClose), true, showFreeLootAsRecovered, ModalGroup::SlideUps);
    }
}

// The menus are hidden in the show callback and not here, so they stay in place until
// ChestMultiPurchase calls it.
void ShowMultiBuy(MenuSystems& menuSystems, RewardResults rewardResults, std::function<void()> onClose,
                  std::function<void()> onShow) {
    if (NotificationView* notifications = MenuOf(menuSystems.notificationView, false)) {
        // Hide and UnHide must use the same reason. The toasts stay held back from here until the
        // close callback below releases them.
        notifications->Hide(std::string(kMultiBuyReason));
    }
    MenuSystems* menus = &menuSystems;
    ChestMultiPurchase::LoadAndShow(
        menuSystems, std::move(rewardResults),
        [menus, onClose = std::move(onClose)] {
            if (NotificationView* notifications = MenuOf(menus->notificationView, false)) {
                notifications->UnHide(std::string(kMultiBuyReason));
            }
            // The toasts are released before the caller's onClose runs; either callback of the
            // caller may be empty.
            if (onClose) {
                onClose();
            }
        },
        [menus, onShow = std::move(onShow)] {
            // Must be read before the HUD is closed below, because IsInGame asks whether the HUD
            // is open; read afterwards it would be false, and Hide would bring up the world's
            // menus over the battle.
            openedFromInGame = IsInGame(*menus);
            if (MainNavigationMenus* navigation = MenuOf(menus->mainNavigationMenus, false)) {
                navigation->Close();
            }
            if (WorldMenu* worldMenu = MenuOf(menus->worldMenu, false)) {
                worldMenu->HideModal();
            }
            if (TopBar* topBar = MenuOf(menus->topBar, false)) {
                topBar->Close();
            }
            if (openedFromInGame) {
                if (GameHud* hud = menus->GetGameHud(false)) {
                    hud->Close();
                }
            }
            // Hides the open modals until Hide calls UnHideAll. The caller's onShow comes last,
            // when the menus are already out of the way.
            menus->modalManager.HideAll();
            if (onShow) {
                onShow();
            }
        });
}

void Hide(MenuSystems& menuSystems) {
    if (PostGameBackdrop* backdrop = menuSystems.GetPostGameBackdrop(false)) {
        backdrop->Close();
    }
    // Only one side comes back: after a presentation in battle the world's menus stay as they are,
    // and after one over the world the HUD is not touched.
    if (openedFromInGame) {
        if (GameHud* hud = menuSystems.GetGameHud(false)) {
            hud->Show();
        }
    } else {
        if (MainNavigationMenus* navigation = MenuOf(menuSystems.mainNavigationMenus, false)) {
            navigation->Show();
        }
        if (WorldMenu* worldMenu = MenuOf(menuSystems.worldMenu, false)) {
            worldMenu->UnHideModal();
        }
        if (TopBar* topBar = MenuOf(menuSystems.topBar, false)) {
            topBar->Show();
        }
    }
    menuSystems.modalManager.UnHideAll();
}

// True means that a presentation was started. False means that the loot menu is already open,
// which must not be interrupted, or that the inbox holds no result with content.
bool TryShowDelayedLoot(MenuSystems& menuSystems, UserProgression& userProgression, const Universe& /*universe*/,
                        bool showFreeLootAsRecovered) {
    const LootOpeningMenu* loot = menuSystems.GetLootOpeningMenu(false);
    if (loot != nullptr && loot->IsOpen()) {
        return false;
    }
    RewardResults results = userProgression.userProgressionData.inbox.GetRewardResultsWithContent(InboxOrder::Oldest);
    if (results.empty()) {
        return false;
    }
    // A full group of ten takes precedence and is shown alone; results outside it are not part of
    // this presentation.
    if (RewardResults multiBuy = GetMultiBuyResults(results); !multiBuy.empty()) {
        // The map steps aside while the sequence shows.
        auto hidden = std::make_shared<Ref<Node>>();
        MenuSystems* menus = &menuSystems;
        // Both callbacks share `hidden`: the second stores the node it switches off and the first
        // switches that same node on again. It stays null when neither screen was active, and then
        // nothing is reactivated.
        ShowMultiBuy(
            menuSystems, std::move(multiBuy),
            [menus, hidden, items = ItemsOf(results)] {
                Hide(*menus);
                if (*hidden != nullptr) {
                    (*hidden)->SetActive(true);
                }
                // Comes after Hide, since accepting the prompt navigates through the world menu,
                // which has to be back by then.
                OfferNavigationPrompt(*menus, items);
            },
            [menus, hidden] {
                // The game-modes screen when it is active, before the map.
                MainNavigationMenus* navigation = MenuOf(menus->mainNavigationMenus, false);
                GameModesMenu* play = navigation != nullptr ? navigation->GetPlayArea() : nullptr;
                WorldMenu* shell = MenuOf(menus->worldMenu, false);
                WorldMap* map = shell != nullptr ? shell->GetWorldMap() : nullptr;
                // A non-null `play` implies a non-null `navigation`, so the call needs no check of
                // its own.
                if (play != nullptr && navigation->IsInGMS() && play->GetNode().IsActive()) {
                    *hidden = &play->GetNode();
                } else if (map != nullptr && map->GetNode().IsActive()) {
                    *hidden = &map->GetNode();
                }
                if (*hidden != nullptr) {
                    (*hidden)->SetActive(false);
                }
            });
        return true;
    }
    // Collected before `results` is moved into Show, which would leave nothing to read for the
    // prompt.
    std::vector<ItemAmountConfig> items = ItemsOf(results);
    Show(
        menuSystems, std::move(results),
        [&menuSystems, items = std::move(items)] {
            Hide(menuSystems);
            OfferNavigationPrompt(menuSystems, items);
        },
        {}, showFreeLootAsRecovered);
    return true;
}

// Works through the inbox in stages: results without content first, then loot or a level-up, then
// plain XP, and conversions last. True means that something occupies the player and the map has to
// wait.
bool TryShowDelayedLootAndXp(MenuSystems& menuSystems, UserProgression& userProgression, const Universe& universe,
                             const GameConfig& /*gameConfig*/) {
    const LootOpeningMenu* loot = menuSystems.GetLootOpeningMenu(false);
    if (loot != nullptr && loot->IsOpen()) {
        return false;
    }
    UserProgressionData& player = userProgression.userProgressionData;
    std::shared_ptr<RewardResult> firstWithContent;
    // A copy: claiming takes items out of the inbox.
    const std::vector<InboxItemData> items = player.inbox.items;
    for (const InboxItemData& item : items) {
        const std::shared_ptr<RewardResult>& result = item.rewardResult;
        if (result == nullptr) {
            continue;
        }
        if (!result->HasAnyContent()) {
            if (!result->HasMessage()) {
                // A result with neither content nor message has nothing to show and is claimed
                // silently. The call ends here, so later entries wait for the next one.
                userProgression.inboxProgression->ClaimRewardResult(result);
                return false;
            }
            UserProgression* progression = &userProgression;
            // The lambda keeps its own shared_ptr to the result, because the copied list is gone
            // when the popup closes. The result is claimed only if the popup was really shown;
            // otherwise it stays in the inbox.
            const bool shown =
                LootOpeningMenu::ShowRewardPopup(player, *result, menuSystems, [progression, result](bool wasShown) {
                    if (wasShown) {
                        progression->inboxProgression->ClaimRewardResult(result);
                    }
                });
            if (shown) {
                return true;
            }
            continue;
        }
        // Only remembered, as the loop goes on to look for results without content further down.
        // It later decides how the loot is announced; the results to show are fetched afresh by
        // TryShowDelayedLoot.
        if (firstWithContent == nullptr) {
            firstWithContent = result;
        }
    }
    // A pending level-up is enough without any loot. Loot that carries its own message opens at
    // once, while other loot, or a level-up alone, is announced by a popup whose confirmation
    // starts the presentation.
    if (firstWithContent != nullptr || player.inbox.PeekDelayedLevelUp()) {
        if (firstWithContent != nullptr && firstWithContent->HasMessage()) {
            ShowDelayedLootAndXp(menuSystems, userProgression, universe);
        } else if (MessagePopup* popup = menuSystems.GetMessagePopup()) {
            MenuSystems* menus = &menuSystems;
            UserProgression* progression = &userProgression;
            const Universe* content = &universe;
            popup->Show(
                LocalizationUtil::GetString("term:ui/online_loot_has_arrived"), false,
                [menus, progression, content] { ShowDelayedLootAndXp(*menus, *progression, *content); }, {}, true,
                "term:buttons/ok");
        }
        return true;
    }
    // Reached only when no level-up is pending, so this XP can be applied without a screen.
    player.inbox.PopAndApplyDelayedXp();
    return TryShowConversions(menuSystems, userProgression);
}

// The level-up comes before the loot. Without a pending level-up, or without its menu, the loot is
// shown directly and the delayed XP is left in the inbox.
void ShowDelayedLootAndXp(MenuSystems& menuSystems, UserProgression& userProgression, const Universe& universe) {
    UserProgressionData& player = userProgression.userProgressionData;
    LevelUpMenu* levelUp = menuSystems.GetLevelUpMenu();
    if (!player.inbox.PeekDelayedLevelUp() || levelUp == nullptr) {
        TryShowDelayedLoot(menuSystems, userProgression, universe, true);
        return;
    }
    // Has to be taken before the next line changes the hero. A hero at level 4 with 80 XP who
    // gains 50 is shown starting from level 4 and 80, with 50 applied.
    const LevelXpTable::LevelAndXp before{player.hero.level, player.hero.xpOnLevel};
    const int applied = player.inbox.PopAndApplyDelayedXp();
    MenuSystems* menus = &menuSystems;
    UserProgression* progression = &userProgression;
    const Universe* content = &universe;
    levelUp->Show(before, applied,
                  [menus, progression, content] {
                      // Restores the world first, so that it is complete if no loot follows; if
                      // some does, its presentation hides these menus again.
                      if (WorldMenu* worldMenu = MenuOf(menus->worldMenu, false)) {
                          worldMenu->UnHideModal();
                      }
                      if (TopBar* topBar = MenuOf(menus->topBar, false)) {
                          topBar->Show();
                      }
                      if (PostGameBackdrop* backdrop = menus->GetPostGameBackdrop(false)) {
                          backdrop->Close();
                      }
                      TryShowDelayedLoot(*menus, *progression, *content, true);
                  },
                  {});
    // Undone by the close callback above when the level-up screen closes.
    if (WorldMenu* worldMenu = MenuOf(menuSystems.worldMenu, false)) {
        worldMenu->HideModal();
    }
    if (TopBar* topBar = MenuOf(menuSystems.topBar, false)) {
        topBar->Close();
    }
}

}  // namespace grix::WorldLootPresenter
