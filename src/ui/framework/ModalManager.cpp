/*
 * Keeps the screens of the UI in one list ordered from the bottom up, where an entry pairs a modal
 * with a node it draws, its root or an extra layer. Adding or hiding changes that list, sweeps out
 * entries whose modal has closed, and sorts it again: z positions, sorting layers and swipe
 * handling follow from an entry's place. The back key and the questions about what is on top or
 * covered read the same list. Beside it, a pile of snapshots remembers modals hidden together, to
 * be restored or closed later. References can turn null and callbacks can change the list while it
 * is walked.
 */
#include "ui/framework/ModalManager.h"

#include <algorithm>
#include <cstddef>
#include <typeinfo>
#include <unordered_map>

#include "core/engine/CanvasExtension.h"
#include "core/engine/KeyboardInputUtil.h"
#include "engine/render/components/Renderer.h"
#include "engine/scene/SearchedChildren.h"
#include "engine/scene/SubtreeVersion.h"
#include "engine/scene/Time.h"
#include "settings/Settings.h"
#include "ui/framework/MenuCanvas.h"
#include "ui/framework/NotificationView.h"
#include "ui/widgets/UIUtils.h"
#include "ui/widgets/popups/SimplePopups.h"
#include "ui/widgets/popups/SwipeToClose.h"

namespace grix {
namespace {

/// Takes a hidden modal out of each snapshot that holds it, and has it do `then` for each.
void TakeOutOfSnapShots(std::vector<std::vector<Ref<AModal>>>& snapShots, AModal& modal, void (AModal::*then)()) {
    // A modal that is not hidden stays listed in its snapshots, and `then` is not run.
    if (!modal.IsHidden()) {
        return;
    }
    for (std::vector<Ref<AModal>>& snapshot : snapShots) {
        const auto found =
            std::ranges::find_if(snapshot, [&](const Ref<AModal>& held) { return held.Get() == &modal; });
        if (found != snapshot.end()) {
            // Erased before `then` runs, so the modal is no longer found in this snapshot from
            // inside that call.
            snapshot.erase(found);
            (modal.*then)();
        }
    }
}

bool Contains(const std::vector<AModal*>* modals, const AModal* modal) {
    // A null list counts as an empty one.
    return modals != nullptr && std::ranges::find(*modals, modal) != modals->end();
}

}  // namespace

namespace {

/// What the stack sorts that a class of component is.
struct SortedKinds {
    bool canvas = false;
    bool extension = false;
    bool renderer = false;
};

/// Most components below a screen are none of what the stack sorts, and asking each of them for all three costs the
/// most of a search: what a class is, is asked once.
SortedKinds KindsOf(Component& component) {
    // Lives as long as the program and is keyed by the dynamic type, so a subclass has its own
    // answer. Should one class have two type_info objects, it is merely asked twice.
    static std::unordered_map<const std::type_info*, SortedKinds> byClass;
    const std::type_info* type = &typeid(component);
    const auto found = byClass.find(type);
    if (found != byClass.end()) {
        return found->second;
    }
    const SortedKinds kinds{.canvas = dynamic_cast<Canvas*>(&component) != nullptr,
                            .extension = dynamic_cast<CanvasExtension*>(&component) != nullptr,
                            .renderer = dynamic_cast<engine::Renderer*>(&component) != nullptr};
    byClass.emplace(type, kinds);
    return kinds;
}

}  // namespace

ModalManager::ModalManager(MenuCanvas& menuCanvas) : menuCanvas(menuCanvas) {}

bool ModalManager::IsBaseGroup(ModalGroup group) {
    // Entries of these groups do not count as covering anything or as being on top of another
    // modal in the queries below.
    return group == ModalGroup::WorldMenu || group == ModalGroup::TopMenu || group == ModalGroup::TopBar;
}

void ModalManager::Show(AModal& modal, std::optional<std::string> trackingId, int modalDepth, bool dontSort,
                        bool forward, bool down, bool up, ModalGroup group) {
    // Add comes before the opening: it sorts the stack with this modal exempt from the sweep of
    // closed ones, so the modal may still be closed at this point.
    Add(modal, std::move(trackingId), modalDepth, dontSort, group);
    UIUtils::Show(modal, forward, down, up);
}

void ModalManager::ShowDirection(AModal& modal, std::optional<std::string> trackingId, int modalDepth, bool dontSort,
                                 Direction menuDirection, ModalGroup group) {
    ShowDirection(modal, modal.GetNode(), std::move(trackingId), modalDepth, dontSort, menuDirection, group);
}

void ModalManager::ShowDirection(AModal& modal, Node& layer, std::optional<std::string> trackingId, int modalDepth,
                                 bool dontSort, Direction menuDirection, ModalGroup group) {
    Add(modal, layer, std::move(trackingId), modalDepth, dontSort, group);
    UIUtils::Show(modal, menuDirection);
}

void ModalManager::Add(AModal& modal, std::optional<std::string> trackingId, int modalDepth, bool dontSort,
                       ModalGroup group, Node* insertAfterLayer) {
    Add(modal, modal.GetNode(), std::move(trackingId), modalDepth, dontSort, group, insertAfterLayer, &modal);
}

void ModalManager::Add(AModal& modal, Node& layer, std::optional<std::string> trackingId, int modalDepth, bool dontSort,
                       ModalGroup group, Node* insertAfterLayer, AModal* backButtonHandler) {
    // One modal can have several entries, one for each layer, and the pair of modal and layer
    // identifies an entry. A known pair is updated in place; a new pair is inserted by group. The
    // handler, the modal itself unless another is given, is what the back key asks.
    AModal& handler = backButtonHandler != nullptr ? *backButtonHandler : modal;
    bool alreadyOnStack = false;
    for (LayerStack& entry : stack) {
        if (entry.modal.Get() != &modal) {
            continue;
        }
        if (entry.layer.Get() != &layer) {
            // Another layer of this modal has an entry, so the modal was announced already and
            // onModalAdded must not run again for it.
            alreadyOnStack = true;
            continue;
        }
        // Shown again: the entry keeps its place in the stack.
        entry.depth = modalDepth;
        entry.backButtonHandler = &handler;
        entry.group = group;
        entry.dontSort = dontSort;
        entry.uiTrackingId = std::move(trackingId);
        // Can remove entries and so shift the list, which is why `entry` is not used after this
        // call.
        RemoveDisabledModals(true, &modal);
        // A modal that comes back by itself ends the stored flow. It is restored first, which
        // takes it out of the snapshots, because BreakSnapshotFlow closes whatever they still
        // hold.
        if (IsInSnapShot(modal)) {
            RestoreFromSnapShot(modal);
            BreakSnapshotFlow(&modal);
        }
        return;
    }

    // The tracking id is copied here rather than moved, since onModalAdded needs it after the
    // insertion.
    LayerStack added{.modal = &modal,
                     .layer = &layer,
                     .depth = modalDepth,
                     .group = group,
                     .dontSort = dontSort,
                     .subModals = {},
                     .backButtonHandler = &handler,
                     .uiTrackingId = trackingId};
    const bool isRoot = &layer == &modal.GetNode();

    // The end of the list is the default place. With groups WorldMenu, Popups, Popups and no
    // insertAfterLayer, a new TopMenu entry passes index 0 and stops at index 1, the first higher
    // group; a new Popups entry passes all three and goes to index 3, above its equals.
    size_t place = stack.size();
    for (size_t index = 0; index < stack.size(); ++index) {
        const LayerStack& entry = stack[index];
        const bool afterThis = insertAfterLayer != nullptr && entry.layer.Get() == insertAfterLayer;
        // Lower groups are passed over before insertAfterLayer counts, so a layer named there has
        // no effect when it belongs to a lower group.
        if (entry.group < group) {
            continue;
        }
        if (entry.group > group) {
            place = afterThis ? index + 1 : index;
            break;
        }
        // The root goes below the modal's extra layers of the same group, even when those were
        // added first.
        if (isRoot && entry.modal.Get() == &modal) {
            place = afterThis ? index + 1 : index;
            break;
        }
        if (afterThis) {
            place = index + 1;
            break;
        }
    }
    stack.insert(stack.begin() + static_cast<std::ptrdiff_t>(place), std::move(added));

    RestoreFromSnapShot(modal);
    // The added modal is exempt from the open test, because Show opens it only after Add returns.
    // The forced update sorts the stack even if nothing was swept out.
    RemoveDisabledModals(true, &modal);
    if (!alreadyOnStack) {
        onModalAdded(trackingId.value_or(""), &modal.GetNode(), modal.isTrackingEnabled);
    }
}

void ModalManager::Hide(AModal& modal, Node& layer) {
    for (size_t index = 0; index < stack.size(); ++index) {
        if (stack[index].modal.Get() == &modal && stack[index].layer.Get() == &layer) {
            RemoveFromStack(index);
            // When the last layer of a hidden modal goes, RemoveFromStack has restored it from its
            // snapshots already. This step matters while another layer keeps the modal on the
            // stack.
            if (IsInSnapShot(modal)) {
                DeleteFromSnapShot(modal);
            }
            // Removal alone does not sort, so the update is forced. Returning afterwards also
            // matters, as `index` may no longer fit the list.
            RemoveDisabledModals(true, nullptr);
            return;
        }
    }
}

void ModalManager::RemoveDisabledModals(bool forceUpdateStack, AModal* ignoreModal) {
    bool removed = false;
    // Walking from the top down means that a removal shifts only entries that were already looked
    // at.
    for (size_t index = stack.size(); index-- > 0;) {
        if (index >= stack.size()) {
            continue;  // a callback of an earlier removal shortened the stack
        }
        const LayerStack& entry = stack[index];
        AModal* modal = entry.modal.Get();
        Node* layer = entry.layer.Get();
        // An entry goes when its modal or layer is destroyed, when the modal is closed, or when an
        // extra layer is inactive in the hierarchy. `ignoreModal` excuses only the closed state:
        // an inactive extra layer of that modal is still removed.
        const bool gone = modal == nullptr || layer == nullptr || (!modal->IsOpen(false) && modal != ignoreModal) ||
                          (layer != &modal->GetNode() && !layer->IsActiveInHierarchy());
        if (gone) {
            RemoveFromStack(index);
            removed = true;
        }
    }
    if (removed || forceUpdateStack) {
        ReOrderModals();
    }
}

void ModalManager::RemoveFromStack(size_t index) {
    // Taken out of the list before any callback runs, so callbacks see the stack without this
    // entry and cannot invalidate the local copy.
    LayerStack entry = std::move(stack.at(index));
    stack.erase(stack.begin() + static_cast<std::ptrdiff_t>(index));
    AModal* modal = entry.modal.Get();
    for (const LayerStack& other : stack) {
        if (modal != nullptr && other.modal.Get() == modal) {
            // The modal is still on the stack through another layer. Its removal is announced, and
            // its state reset, only with the last one.
            return;
        }
    }

    // A destroyed modal is still reported, by its tracking id and a null node.
    Node* node = modal != nullptr ? &modal->GetNode() : nullptr;
    onModalRemoved(entry.uiTrackingId.value_or(""), node);
    // The reference is read again because a handler of onModalRemoved may have destroyed the
    // modal.
    if (entry.modal.Get() != nullptr) {
        modal->Init();
        if (SwipeToClose* swipe = modal->GetSwipeToClose()) {
            // ReOrderModals may have turned the swipe off while another screen lay above, and the
            // modal should not carry that into its next showing.
            swipe->SetEnabled(true);
        }
        RestoreFromSnapShot(*modal);
    }
    for (SubModal& subModal : entry.subModals) {
        // Sub modals that are already inactive, or came without a callback, need no closing.
        if (subModal.modal.Get() != nullptr && subModal.modal->IsActiveInHierarchy() && subModal.close) {
            const auto close = subModal.close;
            close();
        }
    }
}

void ModalManager::ReOrderModals() {
    if (!stack.empty()) {
        // The canvas of the bottom modal is moved back to make room for the depths of the entries
        // above it. With depths 5, 10 and 20 the sum leaves out the first and is 30, which gives a
        // plane distance of 100.3.
        int sum = 0;
        for (size_t index = 1; index < stack.size(); ++index) {
            sum += stack[index].depth;
        }
        if (AModal* bottom = stack.front().modal.Get()) {
            if (Canvas* canvas = bottom->GetComponent<Canvas>()) {
                canvas->Root().planeDistance = static_cast<float>(sum) / 100.0f + 100.0f;
            }
        }
    }

    // Each entry is placed in front of the summed depths of those below it. With depths 10, 10 and
    // 20 the offsets from startDepth are 0, 10 and 20, and the notification view comes at 40. The
    // offsets become negative z values.
    int depth = startDepth;
    int sortingLayer = 1;
    SwipeToClose* keptSwipe = nullptr;
    for (size_t index = 0; index < stack.size(); ++index) {
        const LayerStack& entry = stack[index];
        AModal* modal = entry.modal.Get();
        Node* layer = entry.layer.Get();
        if (modal == nullptr || layer == nullptr) {
            // An entry with a lost reference still takes up its depth until the next sweep.
            depth += entry.depth;
            continue;
        }
        Node& root = modal->GetNode();
        if (!entry.dontSort) {
            const Vector3 position = layer->LocalPosition();
            if (layer != &root) {
                // A local position adds to those of its ancestors, so their z is taken off up to
                // and including the root. With depth 50, one node in between at -5 and the root at
                // -20, the layer gets -50 + 5 + 20 = -25, and the three together make -50 again.
                float z = static_cast<float>(-depth);
                for (Node* up = layer->Parent(); up != nullptr; up = up->Parent()) {
                    z -= up->LocalPosition().z;
                    if (up == &root) {
                        break;
                    }
                }
                layer->SetLocalPosition({position.x, position.y, z});
            } else {
                Node* parent = root.Parent();
                // Only the direct parent is compensated for, and the safe canvas counts as zero.
                const float parentZ =
                    parent != nullptr && parent != menuCanvas.safeCanvas.Get() ? parent->LocalPosition().z : 0.0f;
                layer->SetLocalPosition({position.x, position.y, static_cast<float>(-depth) - parentZ});
            }
            SortLayer(*layer, sortingLayer);
            // From the cap on, all further entries share the last sorting layer: with a cap of 3
            // the numbers run 1, 2, 3, 3. An entry with dontSort uses up depth but no number.
            sortingLayer = std::min(sortingLayer + 1, maxNumLayers);
        }
        depth += entry.depth;
        if (!modal->IsHidden()) {
            // Only the topmost visible screen closes by a swipe.
            if (SwipeToClose* swipe = modal->GetSwipeToClose()) {
                // Going upwards, each visible screen with a swipe turns off the one before, unless
                // that one is already being swiped away. Turning off before turning on matters for
                // a modal with two layers: both steps then meet the same swipe, which has to end
                // up enabled.
                if (keptSwipe != nullptr && !keptSwipe->IsHiding()) {
                    keptSwipe->SetEnabled(false);
                }
                swipe->SetEnabled(true);
                keptSwipe = swipe;
            }
        }
    }

    if (NotificationView* view = notificationView.Get()) {
        // The view lies in front of the whole stack, as `depth` now holds the sum of all entries.
        view->SetDepth(static_cast<float>(-depth));
    }
}

void ModalManager::UpdateSortingOf(Node& node) {
    // The layers are numbered as ReOrderModals numbers them; a later entry's sorting wins, as it is applied later.
    int sortingLayer = 1;
    // Zero stands for no layer found, which is free to use because the numbering starts at 1.
    int holder = 0;
    for (const LayerStack& entry : stack) {
        const Node* layer = entry.layer.Get();
        if (entry.modal.Get() == nullptr || layer == nullptr || entry.dontSort) {
            continue;
        }
        // The walk includes the node itself, so a node that is a layer counts as its own holder.
        // For a node inside an extra layer, both the root's entry and the layer's entry match, and
        // the later one is kept.
        for (const Node* up = &node; up != nullptr; up = up->Parent()) {
            if (up == layer) {
                holder = sortingLayer;
                break;
            }
        }
        sortingLayer = std::min(sortingLayer + 1, maxNumLayers);
    }
    if (holder == 0) {
        // No sorted layer encloses the node, so there is no number to give it and the stack is
        // updated instead.
        UpdateModalStack();
        return;
    }
    UpdateSorting(node, holder);
}

void ModalManager::UpdateSorting(Node& root, int sortingLayer) {
    // Searches afresh and applies the result once; the lists kept in sortedLayers are neither read
    // nor changed.
    SortingTargets::Below(root, nullptr).Apply(sortingLayer);
}

ModalManager::SortingTargets ModalManager::SortingTargets::Below(const Node& root, const SortingTargets* before) {
    ++sortingSearches;
    SortingTargets found;
    found.nodes.reserve(before != nullptr ? before->nodes.size() : 0);
    // Indices into the earlier search mean something only for the same root, which is its first
    // node. Otherwise everything is searched anew.
    const bool sameRoot =
        before != nullptr && !before->nodes.empty() && before->nodes.front().instanceId == root.InstanceId();
    found.Collect(root, before, sameRoot ? std::optional<std::size_t>(0) : std::nullopt);
    return found;
}

void ModalManager::SortingTargets::Collect(const Node& node, const SortingTargets* before,
                                           std::optional<std::size_t> searchedBefore) {
    // Every change to the nodes or components below a node changes its structure version, so a subtree whose version
    // is the one it was searched at holds the same components as then.
    const std::uint64_t version = engine::StructureVersion(node);
    // `before` has to be set whenever `searchedBefore` is, as it is read here without a check.
    if (searchedBefore && before->nodes[*searchedBefore].structureVersion == version) {
        CopySubtree(*before, *searchedBefore);
        return;
    }

    // Nodes are recorded parent first, so a subtree is one unbroken run. For A with children B and
    // D, and C below B, the order is A, B, C, D and the subtree ends are 4, 3, 3, 4. The begin
    // values are taken before the node's own components are added, so its run includes them.
    const std::size_t self = nodes.size();
    nodes.push_back(Searched{.instanceId = node.InstanceId(),
                             .structureVersion = version,
                             .canvasesBegin = canvases.size(),
                             .extensionsBegin = extensions.size(),
                             .renderersBegin = renderers.size()});
    CollectOwn(node);
    // The children that were there at the last search are met again in the same order, unless they were moved.
    std::size_t nextBefore = searchedBefore ? *searchedBefore + 1 : 0;
    const std::size_t endBefore = searchedBefore ? before->nodes[*searchedBefore].subtreeEnd : 0;
    for (int index = 0; index < node.ChildCount(); ++index) {
        const Node& child = node.GetChild(index);
        const std::optional<std::size_t> childBefore =
            searchedBefore ? engine::FindSearchedChild(before->nodes, nextBefore, endBefore, child.InstanceId())
                           : std::nullopt;
        // A child that is new here gets no earlier search, so its whole subtree is walked. Known
        // children are compared by version in their own call, which limits the work to the changed
        // branches.
        Collect(child, childBefore ? before : nullptr, childBefore);
    }
    // Written through the index, since the vector may have moved its elements while the children
    // were added.
    nodes[self].subtreeEnd = nodes.size();
}

void ModalManager::SortingTargets::CollectOwn(const Node& node) {
    // Counts only nodes whose components are really asked; copied subtrees do not add to it.
    ++sortingNodesSearched;
    for (int index = 0; index < node.ComponentCount(); ++index) {
        Component& component = node.GetComponentAt(index);
        const SortedKinds kinds = KindsOf(component);
        if (kinds.canvas) {
            // The extension on the same node is kept with the canvas, or null when there is none.
            // The kinds are tested one by one rather than as alternatives, so a component of two
            // kinds lands in both lists.
            canvases.emplace_back(dynamic_cast<Canvas*>(&component), node.GetComponent<CanvasExtension>());
        }
        if (kinds.extension) {
            extensions.emplace_back(dynamic_cast<CanvasExtension*>(&component), node.GetComponent<Canvas>());
        }
        if (kinds.renderer) {
            renderers.emplace_back(dynamic_cast<engine::Renderer*>(&component));
        }
    }
}

void ModalManager::SortingTargets::CopySubtree(const SortingTargets& before, std::size_t searched) {
    const Searched& top = before.nodes[searched];
    const std::size_t end = top.subtreeEnd;
    // Components are listed in the order of the nodes, so a subtree's share of each list ends
    // where the next node after the subtree begins, or at the end of the list when no node
    // follows.
    const Searched* after = end < before.nodes.size() ? &before.nodes[end] : nullptr;
    const std::size_t canvasesEnd = after != nullptr ? after->canvasesBegin : before.canvases.size();
    const std::size_t extensionsEnd = after != nullptr ? after->extensionsBegin : before.extensions.size();
    const std::size_t renderersEnd = after != nullptr ? after->renderersBegin : before.renderers.size();

    // The same nodes in the same order, their places shifted to where this search has got to.
    const std::ptrdiff_t nodesShift = static_cast<std::ptrdiff_t>(nodes.size()) - static_cast<std::ptrdiff_t>(searched);
    const std::ptrdiff_t canvasesShift =
        static_cast<std::ptrdiff_t>(canvases.size()) - static_cast<std::ptrdiff_t>(top.canvasesBegin);
    const std::ptrdiff_t extensionsShift =
        static_cast<std::ptrdiff_t>(extensions.size()) - static_cast<std::ptrdiff_t>(top.extensionsBegin);
    const std::ptrdiff_t renderersShift =
        static_cast<std::ptrdiff_t>(renderers.size()) - static_cast<std::ptrdiff_t>(top.renderersBegin);
    for (std::size_t index = searched; index < end; ++index) {
        // The instance id and structure version are carried over as they are, so the next search
        // can reuse this copy like a searched node.
        Searched copy = before.nodes[index];
        copy.subtreeEnd = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(copy.subtreeEnd) + nodesShift);
        copy.canvasesBegin = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(copy.canvasesBegin) + canvasesShift);
        copy.extensionsBegin =
            static_cast<std::size_t>(static_cast<std::ptrdiff_t>(copy.extensionsBegin) + extensionsShift);
        copy.renderersBegin =
            static_cast<std::size_t>(static_cast<std::ptrdiff_t>(copy.renderersBegin) + renderersShift);
        nodes.push_back(copy);
    }
    // The shifts above were worked out from the sizes of these lists before anything is appended,
    // so the appending has to stay last.
    canvases.insert(canvases.end(), before.canvases.begin() + static_cast<std::ptrdiff_t>(top.canvasesBegin),
                    before.canvases.begin() + static_cast<std::ptrdiff_t>(canvasesEnd));
    extensions.insert(extensions.end(), before.extensions.begin() + static_cast<std::ptrdiff_t>(top.extensionsBegin),
                      before.extensions.begin() + static_cast<std::ptrdiff_t>(extensionsEnd));
    renderers.insert(renderers.end(), before.renderers.begin() + static_cast<std::ptrdiff_t>(top.renderersBegin),
                     before.renderers.begin() + static_cast<std::ptrdiff_t>(renderersEnd));
}

void ModalManager::SortingTargets::Apply(int sortingLayer) const {
    const engine::SortingLayer layer(fmt::format("UI Popup {}", sortingLayer));
    for (const auto& [canvas, extension] : canvases) {
        // A canvas can opt out through its extension. Renderers below have no such test and get
        // the layer in every case.
        if (canvas != nullptr && (extension == nullptr || !extension->ignoreModalManager)) {
            canvas->sortingLayer = layer;
        }
    }
    for (const auto& [extension, canvas] : extensions) {
        // A relative order of zero means that the canvas keeps its own sorting order.
        if (extension != nullptr && canvas != nullptr && extension->relativeOrderInCanvas != 0) {
            SetOrderInLayerRecursive(*canvas, extension);
        }
    }
    for (const Ref<engine::Renderer>& renderer : renderers) {
        if (renderer != nullptr) {
            renderer->sortingLayer = layer;
        }
    }
}

void ModalManager::SortLayer(Node& layer, int sortingLayer) {
    // The stack is sorted whenever a screen comes or goes, and most of its screens are the same as the last time;
    // the search below a screen with many elements was most of the time it took to show one. A screen that makes
    // some of its elements anew as it shows is searched again only below them.
    std::erase_if(sortedLayers, [](const auto& entry) { return entry.second.layer == nullptr; });
    const std::uint64_t version = engine::StructureVersion(layer);
    // A layer met for the first time gets an empty entry here, whose null layer fails the next
    // test and so leads to a full search.
    SortedLayer& sorted = sortedLayers[layer.InstanceId()];
    if (sorted.layer.Get() != &layer) {
        sorted = SortedLayer{&layer, version, SortingTargets::Below(layer, nullptr)};
    } else if (sorted.treeVersion != version) {
        // The new lists are complete before they replace the old ones, which the search is still
        // reading until then.
        sorted.targets = SortingTargets::Below(layer, &sorted.targets);
        sorted.treeVersion = version;
    }
    // Applied even when nothing below the layer changed, since its number in the stack may have.
    sorted.targets.Apply(sortingLayer);
}

// Works out a canvas's order from the canvas above it. The climb ends at a canvas with no relative
// order, whose own sorting order is the base: with a base of 5 and relative orders of 2 and then 3
// below it, the lower canvases get 7 and 10. Values are assigned rather than added to the old
// ones, so running it again gives the same result.
int ModalManager::SetOrderInLayerRecursive(Canvas& canvas, CanvasExtension* canvasExtension) {
    CanvasExtension* extension = canvasExtension != nullptr ? canvasExtension : canvas.GetComponent<CanvasExtension>();
    if (extension != nullptr && extension->relativeOrderInCanvas != 0) {
        // Starting at the parent keeps the canvas from finding itself and recursing without end.
        Node* parent = canvas.GetNode().Parent();
        if (Canvas* above = parent != nullptr ? parent->GetComponentInParent<Canvas>(true) : nullptr) {
            canvas.sortingOrder = SetOrderInLayerRecursive(*above, nullptr) + extension->relativeOrderInCanvas;
        }
    }
    return canvas.sortingOrder;
}

void ModalManager::Update() {
    HandleBackButton();
    if (settings != nullptr && settings->IsShowTaps()) {
        UIUtils::WhatsBlockingMyClick();
    }
}

bool ModalManager::IsBackKeyHandled() {
    // Whoever asks first in a frame triggers the handling, be it this call or Update; the later
    // one finds the frame number set and only reads the result.
    HandleBackButton();
    return backKeyFrame == engine::Time::FrameCount() && backKeyConsumed;
}

void ModalManager::HandleBackButton() {
    const std::int64_t frame = engine::Time::FrameCount();
    if (!KeyboardInputUtil::BackButtonDown() || backKeyFrame == frame) {
        return;
    }
    // Set before the handlers run, so a handler that asks IsBackKeyHandled does not start the
    // round again. Until the round is over it is told that the key is not handled.
    backKeyFrame = frame;
    backKeyConsumed = false;
    std::vector<const AModal*> asked;
    // The modals are listed before any is asked, so a screen that a handler opens does not get the
    // same key press.
    std::vector<const AModal*> screens;
    for (const LayerStack& entry : stack) {
        if (entry.modal.Get() != nullptr && std::ranges::find(screens, entry.modal.Get()) == screens.end()) {
            screens.push_back(entry.modal.Get());
        }
    }
    bool consume = false;
    for (size_t index = stack.size(); index-- > 0 && !consume;) {
        // A handler may have closed screens and shortened the stack.
        if (index >= stack.size()) {
            continue;
        }
        const LayerStack& entry = stack[index];
        const auto found = std::ranges::find(screens, entry.modal.Get());
        if (entry.modal.Get() == nullptr || found == screens.end()) {
            continue;
        }
        // Each modal is asked once, through its topmost entry, even if it has more layers further
        // down.
        screens.erase(found);
        if (AModal* handler = entry.backButtonHandler.Get()) {
            handler->OnModalBackButtonPressed(consume);
        }
    }
    backKeyConsumed = consume;
}

bool ModalManager::IsModalVisible(AModal* ignoreModal) const {
    // A null modal is harmless in this list, because only entries with a living modal are compared
    // with it.
    const std::vector<AModal*> ignored{ignoreModal};
    return IsModalVisible(&ignored, false);
}

bool ModalManager::IsModalVisible(const std::vector<AModal*>* ignoreModals, bool ignoreHidden) const {
    for (const LayerStack& entry : stack) {
        const AModal* modal = entry.modal.Get();
        // GameModes entries count here, unlike in IsOnlyShowingBaseMenus. With one of them open
        // and nothing else, both functions return true.
        if (modal != nullptr && modal->IsOpen(ignoreHidden) && entry.group != ModalGroup::HUD &&
            !IsBaseGroup(entry.group) && !Contains(ignoreModals, modal)) {
            return true;
        }
    }
    return false;
}

bool ModalManager::IsOnlyShowingBaseMenus() const {
    for (const LayerStack& entry : stack) {
        const AModal* modal = entry.modal.Get();
        if (modal != nullptr && modal->IsOpen(false) && entry.group != ModalGroup::HUD &&
            entry.group != ModalGroup::GameModes && !IsBaseGroup(entry.group)) {
            return false;
        }
    }
    return true;
}

bool ModalManager::IsModalCovered() const {
    for (const LayerStack& entry : stack) {
        const AModal* modal = entry.modal.Get();
        // The type alone is not enough: the modal has to be in the Open state itself.
        if (modal != nullptr && modal->GetOpenState() == AModal::OpenState::Open && !IsBaseGroup(entry.group) &&
            (modal->GetModalType() == AModal::ModalType::Cover ||
             modal->GetModalType() == AModal::ModalType::FullScreen)) {
            return true;
        }
    }
    return false;
}

bool ModalManager::IsModalCoveredAbove(const AModal& modal) const {
    const auto first =
        std::ranges::find_if(stack, [&](const LayerStack& entry) { return entry.modal.Get() == &modal; });
    if (first == stack.end()) {
        // A modal that is not on the stack counts as not covered, whereas IsModalOnTop says of the
        // same modal that it is on top.
        return false;
    }
    // Starts above the modal's lowest entry and passes over its own further layers, so a modal
    // never covers itself.
    for (auto entry = first + 1; entry != stack.end(); ++entry) {
        const AModal* other = entry->modal.Get();
        if (other != nullptr && other != &modal && other->GetOpenState() == AModal::OpenState::Open &&
            !IsBaseGroup(entry->group) &&
            (other->GetModalType() == AModal::ModalType::Cover ||
             other->GetModalType() == AModal::ModalType::FullScreen)) {
            return true;
        }
    }
    return false;
}

bool ModalManager::IsModalOnTop(const AModal& modal) const {
    return IsModalOnTop(modal, nullptr);
}

bool ModalManager::IsModalOnTop(const AModal& modal, const AModal* ignoreModal) const {
    return IsModalOnTop(modal, ignoreModal, false);
}

bool ModalManager::IsModalOnTopBelowTutorials(const AModal& modal, const AModal* ignoreModal) const {
    return IsModalOnTop(modal, ignoreModal, true);
}

bool ModalManager::IsModalOnTop(const AModal& modal, const AModal* ignoreModal, bool ignoreTutorials) const {
    const auto first =
        std::ranges::find_if(stack, [&](const LayerStack& entry) { return entry.modal.Get() == &modal; });
    if (first == stack.end()) {
        return true;
    }
    for (auto entry = first + 1; entry != stack.end(); ++entry) {
        const AModal* other = entry->modal.Get();
        // When `ignoreModal` is null, this also skips entries whose modal is gone.
        if (other == ignoreModal || (ignoreTutorials && dynamic_cast<const BasicPopup*>(other) != nullptr)) {
            continue;
        }
        // An entry above counts even if its modal is closed but not yet swept out. The modal's own
        // further layers count only when it is not open itself.
        if (other != nullptr && !IsBaseGroup(entry->group) && (other != &modal || !modal.IsOpen(false))) {
            return false;
        }
    }
    return true;
}

bool ModalManager::IsModalLayerOnTop(const AModal& modal, const Node& layer) const {
    const auto first =
        std::ranges::find_if(stack, [&](const LayerStack& entry) { return entry.modal.Get() == &modal; });
    if (first == stack.end()) {
        return true;
    }
    for (auto entry = first + 1; entry != stack.end(); ++entry) {
        const AModal* other = entry->modal.Get();
        // Closed modals are left out here, in contrast to IsModalOnTop. With a stack of a modal's
        // root and then its extra layer, the extra layer is on top and the root is not.
        if (other != nullptr && other->IsOpen(false) && !IsBaseGroup(entry->group) &&
            (other != &modal || entry->layer.Get() != &layer)) {
            return false;
        }
    }
    return true;
}

bool ModalManager::IsModalShowingInGroup(ModalGroup group) const {
    // Being on the stack is enough; whether the modal is open is not asked.
    return std::ranges::any_of(stack, [group](const LayerStack& entry) { return entry.group == group; });
}

bool ModalManager::HasOpenTutorialMenus() const {
    return HasOpenMenus<BasicPopup>();
}

const ModalManager::LayerStack* ModalManager::GetTopVisible() const {
    for (size_t index = stack.size(); index-- > 0;) {
        const AModal* modal = stack[index].modal.Get();
        if (modal != nullptr && modal->IsOpen(false)) {
            // Points into the stack, so the result must not be kept across anything that adds or
            // removes entries. The same goes for GetLayerStack.
            return &stack[index];
        }
    }
    return nullptr;
}

const ModalManager::LayerStack* ModalManager::GetLayerStack(const AModal& modal) const {
    const auto found =
        std::ranges::find_if(stack, [&](const LayerStack& entry) { return entry.modal.Get() == &modal; });
    return found == stack.end() ? nullptr : &*found;
}

void ModalManager::AddSubModal(const AModal& owner, Node& subModal, std::function<void()> closeCallback) {
    for (LayerStack& entry : stack) {
        if (entry.modal.Get() == &owner) {
            // Attached to the owner's lowest entry. If the owner is not on the stack, nothing is
            // stored and the callback will not be called.
            AddSubModalOnce(entry, subModal, std::move(closeCallback));
            return;
        }
    }
}

void ModalManager::AddSubModalOnce(LayerStack& stackEntry, Node& subModal, std::function<void()> closeCallback) {
    const bool attached = std::ranges::any_of(
        stackEntry.subModals, [&](const SubModal& existing) { return existing.modal.Get() == &subModal; });
    // Adding the same node again keeps the first callback and drops the new one.
    if (!attached) {
        stackEntry.subModals.push_back({.modal = &subModal, .close = std::move(closeCallback)});
    }
}

void ModalManager::StoreSnapshot() {
    std::vector<Ref<AModal>> snapshot;
    for (size_t index = 0; index < stack.size(); ++index) {
        AModal* modal = stack[index].modal.Get();
        // A modal with several layers must be listed once, or it would be restored once for each
        // layer.
        const bool listed = std::ranges::any_of(snapshot, [&](const Ref<AModal>& held) { return held.Get() == modal; });
        if (modal != nullptr && modal->saveInSnapShot && !modal->IsHidden() && !listed) {
            modal->HideModalInSnapshot();
            snapshot.emplace_back(modal);
        }
    }
    // Stored even when empty, so that every StoreSnapshot is matched by one RestoreSnapShot.
    snapShots.push_back(std::move(snapshot));
}

void ModalManager::RestoreSnapShot() {
    if (snapShots.empty()) {
        return;
    }
    // Taken off the pile before the screens are called, so they do not find themselves in it while
    // being restored. They come back in reverse order, the topmost first.
    const std::vector<Ref<AModal>> snapshot = std::move(snapShots.back());
    snapShots.pop_back();
    for (auto modal = snapshot.rbegin(); modal != snapshot.rend(); ++modal) {
        if (AModal* screen = modal->Get()) {
            screen->RestoreModalFromSnapshot();
        }
    }
}

void ModalManager::DeleteSnapShot() {
    // The pile is looked at again after each snapshot, so one stored while a screen closes is
    // closed as well.
    while (!snapShots.empty()) {
        const std::vector<Ref<AModal>> snapshot = std::move(snapShots.back());
        snapShots.pop_back();
        for (auto modal = snapshot.rbegin(); modal != snapshot.rend(); ++modal) {
            if (AModal* screen = modal->Get()) {
                screen->CloseModalInSnapshot();
            }
        }
    }
}

void ModalManager::BreakSnapshotFlow(AModal* ignoreModal) {
    for (size_t index = 0; index < stack.size(); ++index) {
        AModal* modal = stack[index].modal.Get();
        // Visible modals that take part in snapshots are closed here; the hidden ones follow
        // through DeleteSnapShot.
        if (modal != nullptr && modal != ignoreModal && modal->saveInSnapShot && !modal->IsHidden()) {
            modal->CloseModalInSnapshot();
        }
    }
    DeleteSnapShot();
}

void ModalManager::RestoreFromSnapShot(AModal& modal) {
    TakeOutOfSnapShots(snapShots, modal, &AModal::RestoreModalFromSnapshot);
}

void ModalManager::DeleteFromSnapShot(AModal& modal) {
    TakeOutOfSnapShots(snapShots, modal, &AModal::CloseModalInSnapshot);
}

bool ModalManager::IsInSnapShot(const AModal& modal) const {
    return std::ranges::any_of(snapShots, [&](const std::vector<Ref<AModal>>& snapshot) {
        return std::ranges::any_of(snapshot, [&](const Ref<AModal>& held) { return held.Get() == &modal; });
    });
}

std::string ModalManager::SnapshotToDebugString() const {
    std::string text = fmt::format("Snapshot ({}", snapShots.size());
    // The newest comes first: an older snapshot of two modals and a newer one of one give
    // "Snapshot (2[1][2])".
    for (auto snapshot = snapShots.rbegin(); snapshot != snapShots.rend(); ++snapshot) {
        text += fmt::format("[{}]", snapshot->size());
    }
    return text + ")";
}

void ModalManager::HideAll() {
    for (size_t index = 0; index < stack.size(); ++index) {
        if (AModal* modal = stack[index].modal.Get()) {
            // Called once for each entry, so a modal with several layers is told more than once.
            modal->HideModal();
        }
    }
}

void ModalManager::UnHideAll() {
    for (size_t index = 0; index < stack.size(); ++index) {
        AModal* modal = stack[index].modal.Get();
        // Modals in a snapshot stay hidden until that snapshot is restored or closed.
        if (modal != nullptr && !IsInSnapShot(*modal)) {
            modal->UnHideModal();
        }
    }
}

void ModalManager::SetNotificationView(NotificationView* view) {
    // Null is accepted and means no view. The depth is not set here but the next time the stack is
    // sorted.
    notificationView = view;
}

}  // namespace grix
