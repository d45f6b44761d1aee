/*
 * Runs the menu registry after its holders are declared: it orders them, makes the eager ones,
 * hands out instances, and closes or releases menus in groups. OrderAsTheTable has to run before
 * InstantiateEagerMenus, which takes the first entries of `createdMenus` for the table's. The
 * modal callbacks keep `lastClosedMenus` in closing order, and Update purges closed menus each
 * frame while PurgeLimit gives a limit. The group lists hold plain pointers, filled at declaration
 * or from a running Init; `holders` owns the menus. Housekeeping passes false to MenuOf, so that
 * looking for a menu does not make it.
 */
#include "ui/framework/MenuSystems.h"

#include <algorithm>
#include <array>

#include "content/GameConfig.h"
#include "core/logging/GrixLogger.h"
#include "engine/scene/Time.h"
#include "settings/Settings.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/NotificationView.h"
#include "ui/widgets/items/ItemCard.h"

namespace grix {
namespace {

// The loop walks the live list, so nothing that a menu's Close sets off may file another menu into
// the same group: growing the vector would invalidate the iteration. The same holds for Release
// below.
void Close(const std::vector<IMenu*>& menus) {
    for (IMenu* menu : menus) {
        menu->Close();
    }
}

void Release(const std::vector<IMenu*>& menus) {
    for (IMenu* menu : menus) {
        menu->Release();
    }
}

// Keeps a group free of duplicates, so that a menu filed both at its declaration and from its Init
// is closed once per sweep.
void AddOnce(std::vector<IMenu*>& group, IMenu* menu) {
    if (std::ranges::find(group, menu) == group.end()) {
        group.push_back(menu);
    }
}

}  // namespace

void MenuSystems::OrderAsTheTable() {
    std::vector<IMenu*> table;
#define GRIX_MENU_IN_TABLE(Type, holder, accessor, kind) \
    if (holder != nullptr) {                             \
        table.push_back(holder);                         \
    }
    GRIX_DECLARED_MENUS(GRIX_MENU_IN_TABLE)
#undef GRIX_MENU_IN_TABLE

    // The holders of the table first, in its order; those declared by their class alone after them, as declared.
    std::vector<IMenu*> ordered = table;
    for (IMenu* menu : createdMenus) {
        if (std::ranges::find(table, menu) == table.end()) {
            ordered.push_back(menu);
        }
    }
    createdMenus = std::move(ordered);

    // Under the canvas, the table's menus take the places that they hold between them, in the table's order; every
    // other child keeps its place.
    const auto nodeOf = [this](IMenu* menu) -> Node* {
        // A holder's placeholder, when it has one, stands for the menu under the canvas. A menu
        // with no node, or whose node has another parent, gives null and stays out of the
        // reordering.
        const auto* holder = dynamic_cast<const MenuHolder*>(menu);
        Node* node =
            holder != nullptr && holder->Placeholder() != nullptr ? holder->Placeholder() : menu->GetSceneNode();
        return node != nullptr && node->Parent() == &canvasTransform ? node : nullptr;
    };
    std::vector<Node*> tableNodes;
    for (IMenu* menu : table) {
        if (Node* node = nodeOf(menu)) {
            tableNodes.push_back(node);
        }
    }
    std::vector<Node*> children = canvasTransform.Children();
    auto next = tableNodes.begin();
    // Only the slots held by table menus are refilled. With children X, B, Y, A and the table
    // order A, B, the result is X, A, Y, B. `next` cannot run past the end, as nodeOf admits
    // direct children of the canvas alone.
    for (Node*& child : children) {
        if (std::ranges::find(tableNodes, child) != tableNodes.end()) {
            child = *next++;
        }
    }
    // Indices are assigned in ascending order, so that each placement leaves the children already
    // placed before it where they are.
    for (size_t index = 0; index < children.size(); ++index) {
        children[index]->SetSiblingIndex(static_cast<int>(index));
    }
}

void MenuSystems::InstantiateEagerMenus() {
    // The table's holders come first in the list, in its order.
    size_t tableMenuCount = 0;
// Counts by the same null test that OrderAsTheTable uses, so the count is the length of the
// table's part at the front of `createdMenus`.
#define GRIX_MENU_COUNTED(Type, holder, accessor, kind) tableMenuCount += holder != nullptr ? 1 : 0;
    GRIX_DECLARED_MENUS(GRIX_MENU_COUNTED)
#undef GRIX_MENU_COUNTED
    for (size_t index = 0; index < createdMenus.size(); ++index) {
        IMenu* menu = createdMenus[index];
        auto* holder = dynamic_cast<MenuHolder*>(menu);
        if (holder == nullptr || std::ranges::find(eagerMenus, holder) == eagerMenus.end()) {
            continue;
        }
        // An eager menu's Init reaches no menu that comes after it in the table: such a menu would be made before its
        // turn, an eager one before the menus ahead of it.
        const size_t tableEnd = std::max(index + 1, tableMenuCount);
        // Records what is unmade before the Init runs, so that a later menu which already existed
        // is not blamed on this one. With 3 table menus, index 0 checks 1 and 2; at index 5
        // `tableEnd` is 6 and nothing is checked.
        std::vector<IMenu*> notYetMade;
        for (size_t later = index + 1; later < tableEnd; ++later) {
            if (!createdMenus[later]->IsInitialized()) {
                notYetMade.push_back(createdMenus[later]);
            }
        }
        holder->Instance(true);
        // A menu made out of turn is only reported; it stays made, and the loop goes on.
        for (IMenu* later : notYetMade) {
            if (later->IsInitialized()) {
                GrixLogger::LogError("The Init of the eager menu {} made {}, which comes after it in the table",
                                     holder->GetName(), later->GetName());
            }
        }
        if (menu == notificationView) {
            modalManager.SetNotificationView(MenuOf(notificationView, false));
        }
    }
    // Once cleared, a further call finds no eager holder and makes nothing.
    eagerMenus.clear();
}

// The table's `kind` column picks one of three forms by token pasting: Getter lets the caller
// decide whether the menu may be made, Property makes it on demand, and Holder generates no
// accessor. The header declares the matching signatures, so both sets must change together.
#define GRIX_MENU_ACCESSOR_Getter(Type, holder, accessor) \
    ::grix::Type* MenuSystems::accessor(bool canCreate) { \
        return MenuOf(holder, canCreate);                 \
    }
#define GRIX_MENU_ACCESSOR_Property(Type, holder, accessor) \
    ::grix::Type* MenuSystems::accessor() {                 \
        return MenuOf(holder, true);                        \
    }
#define GRIX_MENU_ACCESSOR_Holder(Type, holder, accessor)
#define GRIX_MENU_ACCESSOR(Type, holder, accessor, kind) GRIX_MENU_ACCESSOR_##kind(Type, holder, accessor)
GRIX_DECLARED_MENUS(GRIX_MENU_ACCESSOR)
#undef GRIX_MENU_ACCESSOR
#undef GRIX_MENU_ACCESSOR_Holder
#undef GRIX_MENU_ACCESSOR_Property
#undef GRIX_MENU_ACCESSOR_Getter

void MenuSystems::InitItemCard(ItemCard& card) {
    card.Init(menuReference, true, false);
    Node& node = card.GetNode();
    const Vector3 position = node.LocalPosition();
    node.SetLocalPosition({position.x, position.y, kItemCardDepth});
}

// The one mapping from group bits to lists, read for both filing and lookup: a new group needs an
// entry here and a larger array size, or both ignore its bit. The return type is deduced, so the
// definition has to stand above its callers. For a const registry the list pointers are to const.
template <class Self>
auto MenuSystems::GroupLists(Self& self) {
    using List = decltype(&self.miscMenusToClose);
    return std::array<std::pair<Groups, List>, 6>{{{MiscToClose, &self.miscMenusToClose},
                                                   {GameModeToClose, &self.gameModeMenusToClose},
                                                   {TooltipToClose, &self.tooltipsToClose},
                                                   {MetaToRelease, &self.metaMenuToRelease},
                                                   {GentleBattleToRelease, &self.gentleBattleMenuToRelease},
                                                   {BattleToRelease, &self.battleMenuToRelease}}};
}

// One menu may go into several lists: MiscToClose | TooltipToClose is 1 | 4 = 5, which matches two
// entries. None matches nothing.
void MenuSystems::FileIntoGroups(IMenu& menu, unsigned groups) {
    for (const auto& [group, list] : GroupLists(*this)) {
        if ((groups & group) != 0) {
            AddOnce(*list, &menu);
        }
    }
}

unsigned MenuSystems::GroupsOf(const IMenu& menu) const {
    unsigned groups = None;
    for (const auto& [group, list] : GroupLists(*this)) {
        if (std::ranges::find(*list, &menu) != list->end()) {
            groups |= group;
        }
    }
    return groups;
}

void MenuSystems::RegisterAsMiscMenuToClose() {
    // InvokeInitCallback sets this pointer just while a menu's init callback runs; outside of that
    // there is no menu to file, so the call logs an error and changes nothing.
    if (currentInitializeMenu == nullptr) {
        GrixLogger::LogError("RegisterMenuRelease must be called from Menu Init");
        return;
    }
    AddOnce(miscMenusToClose, currentInitializeMenu);
}

// The memory warning is tested first, so its limit wins on a device that is also low on memory.
// Memory exactly at the threshold does not count as low. An empty result means that Update purges
// nothing, which differs from a limit of 0.
std::optional<int> MenuSystems::PurgeLimit() const {
    if (hasReceivedMemoryWarning || (settings != nullptr && settings->IsForceHasReceivedLowMemoryWarning())) {
        return gameConfig.maxNumMenusToKeepAfterMemoryWarning;
    }
    if (systemMemoryMb < gameConfig.storeLowMemoryDeviceThresholdMb ||
        (settings != nullptr && settings->IsForceLowMemoryDevice())) {
        return gameConfig.maxNumMenusToKeepOnLowMemoryDevice;
    }
    return std::nullopt;
}

void MenuSystems::Update() {
    if (const std::optional<int> limit = PurgeLimit()) {
        PurgeLeastRecentlyOpenedMenus(*limit);
    }
    modalManager.Update();
    activeTransitions.Update(engine::Time::Delta());
    StepToastsAsideForLessons();
}

void MenuSystems::StepToastsAsideForLessons() {
    // A lesson points at what it speaks of, often near the top where the toasts stand: the toasts up step aside for
    // it, those queued wait, and both come back once it is over.
    const bool lesson = IsShowingTutorial();
    // Acts on a change alone, so that one Hide is matched by one UnHide under the same reason
    // instead of one per frame.
    if (lesson == toastsAsideForLesson) {
        return;
    }
    // When the toasts' view is not made yet, the flag is left as it was, so the next frame tries
    // again.
    auto* view = MenuOf(notificationView, false);
    if (view == nullptr) {
        return;
    }
    toastsAsideForLesson = lesson;
    if (lesson) {
        view->Hide(kLessonToastReason);
    } else {
        view->UnHide(kLessonToastReason);
    }
}

// Membership in the gentle battle group alone does not count here, although ReleaseBattleMenus
// releases that group too.
bool MenuSystems::ShouldReleaseMenu(const IMenu& menu) const {
    const auto contains = [&](const std::vector<IMenu*>& group) {
        return std::ranges::find(group, &menu) != group.end();
    };
    return contains(metaMenuToRelease) || contains(battleMenuToRelease);
}

void MenuSystems::DidReceiveMemoryWarning() {
    // Update reads this flag through PurgeLimit, so the lower-memory regime goes on after this
    // call. The purge below applies its own limit at once, and the event is raised last, when the
    // releases are done.
    hasReceivedMemoryWarning = true;
    const int released = PurgeLeastRecentlyOpenedMenus(gameConfig.maxNumMenusToKeepOnMemoryWarning);
    ReleaseMainNavigationMenusData();
    GrixLogger::AddBreadcrumb(fmt::format("Released {} menus", released));
    GrixLogger::LogWarning("Released {} menus.", released);
    onDidReceiveMemoryWarning();
}

void MenuSystems::TestAllocations() {
    if (auto* navigation = MenuOf(mainNavigationMenus, false); navigation != nullptr && settings != nullptr) {
        navigation->TestAllocations(settings->allocTester);
    }
}

void MenuSystems::ReleaseMainNavigationMenusData() {
    if (auto* navigation = MenuOf(mainNavigationMenus, false)) {
        navigation->ReleaseData();
    }
}

void MenuSystems::CloseAllGameModeScreens() {
    Close(gameModeMenusToClose);
}

void MenuSystems::CloseAllMiscMenus() {
    modalManager.DeleteSnapShot();
    Close(miscMenusToClose);
}

void MenuSystems::CloseAllTooltips() {
    Close(tooltipsToClose);
}

void MenuSystems::ReleaseMetaMenus() {
    Release(metaMenuToRelease);
}

// The gentle group is released either way; `gently` spares the menus filed under BattleToRelease
// alone.
void MenuSystems::ReleaseBattleMenus(bool gently) {
    if (!gently) {
        Release(battleMenuToRelease);
    }
    Release(gentleBattleMenuToRelease);
}

// A menu that opens again leaves the closed list, so that a purge does not count it among the
// closed ones. The null test matters because a menu without a scene node would otherwise match a
// null modal.
void MenuSystems::ModalAdded(const std::string&, Node* modal, bool) {
    if (modal == nullptr) {
        return;
    }
    for (IMenu* menu : createdMenus) {
        if (menu->GetSceneNode() != modal) {
            continue;
        }
        const auto closed =
            std::ranges::find_if(lastClosedMenus, [&](const IMenu* held) { return held->GetSceneNode() == modal; });
        if (closed != lastClosedMenus.end()) {
            lastClosedMenus.erase(closed);
        }
    }
}

void MenuSystems::ModalRemoved(const std::string&, Node* modal) {
    // A modal whose node is still active in the hierarchy is not treated as closed.
    if (modal == nullptr || modal->IsActiveInHierarchy()) {
        return;
    }
    for (IMenu* menu : createdMenus) {
        if (menu->GetSceneNode() != modal) {
            continue;
        }
        IMenu* closing = nullptr;
        const auto closed =
            std::ranges::find_if(lastClosedMenus, [&](const IMenu* held) { return held->GetSceneNode() == modal; });
        // Moves an already listed menu to the back, keeping the least recently closed at the
        // front: closing A again in A, B, C gives B, C, A. Should several holders share the node,
        // the list still ends with one entry for it.
        if (closed != lastClosedMenus.end()) {
            closing = *closed;
            lastClosedMenus.erase(closed);
        } else {
            // The search cannot fail, since the menu of the enclosing loop already matches the
            // node.
            closing =
                *std::ranges::find_if(createdMenus, [&](const IMenu* held) { return held->GetSceneNode() == modal; });
        }
        lastClosedMenus.push_back(closing);
    }
}

void MenuSystems::StartTransition() {
    // The blocker is removed by name, so StartTransition and EndTransition must use the same
    // constant. It also carries a timeout, and Update passes the elapsed frame time to the list.
    activeTransitions.AddBlocker(std::string(kTransitionBlocker), kTransitionTimeout);
}

void MenuSystems::EndTransition() {
    activeTransitions.RemoveBlocker(std::string(kTransitionBlocker));
}

bool MenuSystems::IsBlockingGameInput() const {
    return modalManager.IsModalVisible(nullptr, true);
}

bool MenuSystems::IsMenuOpen(const AModal* menu) {
    // The destroyed test comes before the node is touched. A modal that counts itself open still
    // gives false while its node, or a parent of it, is inactive.
    return menu != nullptr && !menu->IsDestroyed() && menu->GetNode().IsActiveInHierarchy() && menu->IsOpen(false);
}

}  // namespace grix
