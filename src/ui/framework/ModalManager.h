#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/Event.h"
#include "battle/flow/ViewEvents.h"
#include "engine/scene/Ref.h"
#include "engine/ui/canvas/Canvas.h"
#include "ui/framework/AModal.h"
#include "ui/framework/ModalGroup.h"

namespace grix {

class CanvasExtension;
class MenuCanvas;
namespace engine {
class Renderer;
}
class NotificationView;
class Settings;

/// The one modal stack of the UI. Every screen on it is drawn in the order of its group and of its showing, gets the
/// back key top first, and may be hidden with others in a snapshot. The menu registry owns it for the run and drives it
/// each frame and fixed step; the stack holds screens and never creates or destroys them.
class ModalManager : public Tracked {
public:
    /// One layer of a screen: normally its root node, or a sub-layer drawn in another group.
    struct SubModal {
        Ref<Node> modal;
        std::function<void()> close;
    };

    struct LayerStack {
        Ref<AModal> modal;
        Ref<Node> layer;
        /// The z distance that this entry reserves above itself; it never changes the order.
        int depth = 0;
        ModalGroup group = ModalGroup::SlideDowns;
        /// Counted for depth, but neither moved nor given a sorting layer.
        bool dontSort = false;
        std::vector<SubModal> subModals;
        Ref<AModal> backButtonHandler;
        std::optional<std::string> uiTrackingId;
    };

    static constexpr int maxNumLayers = 16;

    /// (tracking id, the screen's node, tracking enabled) when a screen gets its first entry.
    Event<const std::string&, Node*, bool> onModalAdded;
    /// (tracking id, the screen's node) when a screen loses its last entry.
    Event<const std::string&, Node*> onModalRemoved;

    explicit ModalManager(MenuCanvas& menuCanvas);

    /// Its switch for showing what blocks taps is read each frame; the registry sets it.
    const Settings* settings = nullptr;

    const std::vector<LayerStack>& Stack() const { return stack; }
    int StartDepth() const { return startDepth; }

    void Show(AModal& modal, std::optional<std::string> trackingId, int modalDepth, bool dontSort, bool forward,
              bool down, bool up, ModalGroup group);
    void ShowDirection(AModal& modal, std::optional<std::string> trackingId, int modalDepth, bool dontSort,
                       Direction menuDirection, ModalGroup group);
    void ShowDirection(AModal& modal, Node& layer, std::optional<std::string> trackingId, int modalDepth, bool dontSort,
                       Direction menuDirection, ModalGroup group);
    void Add(AModal& modal, std::optional<std::string> trackingId, int modalDepth, bool dontSort, ModalGroup group,
             Node* insertAfterLayer = nullptr);
    void Add(AModal& modal, Node& layer, std::optional<std::string> trackingId, int modalDepth, bool dontSort,
             ModalGroup group, Node* insertAfterLayer = nullptr, AModal* backButtonHandler = nullptr);

    /// Removes that entry; does not close a visible screen, which its caller does.
    void Hide(AModal& modal, Node& layer);
    void UpdateModalStack() { RemoveDisabledModals(true, nullptr); }
    /// What `UpdateModalStack` would do for a part just added to a screen of an unchanged stack: gives the canvases
    /// and renderers below `node` the sorting of the screen that holds it, and no other. Outside the stack's screens
    /// the whole stack is sorted.
    void UpdateSortingOf(Node& node);
    void UpdateModalStackIgnoreSingleModal(AModal* ignoreModal) { RemoveDisabledModals(true, ignoreModal); }
    /// Drops the entries of screens that closed or were destroyed, and re-sorts when any went or when forced.
    void RemoveDisabledModals(bool forceUpdateStack, AModal* ignoreModal);

    void FixedUpdate() { RemoveDisabledModals(false, nullptr); }
    /// The back key, once on the frame it goes down.
    void Update();
    /// Whether a screen of the stack took this frame's back key. The stack is asked first when it has not had the
    /// key yet, so the answer does not depend on who runs first in the frame.
    bool IsBackKeyHandled();

    bool IsModalVisible(AModal* ignoreModal) const;
    bool IsModalVisible(const std::vector<AModal*>* ignoreModals, bool ignoreHidden) const;
    bool IsOnlyShowingBaseMenus() const;
    bool IsModalCovered() const;
    bool IsModalOnTop(const AModal& modal) const;
    /// The same, as if `ignoreModal`'s entries were not on the stack.
    bool IsModalOnTop(const AModal& modal, const AModal* ignoreModal) const;
    /// The same, with the tutorials' popups not counted either: a lesson stands over its screen as a part of it.
    bool IsModalOnTopBelowTutorials(const AModal& modal, const AModal* ignoreModal) const;
    /// An open Cover or FullScreen modal outside the base groups stands above this one on the stack.
    bool IsModalCoveredAbove(const AModal& modal) const;
    bool IsModalLayerOnTop(const AModal& modal, const Node& layer) const;
    bool IsModalShowingInGroup(ModalGroup group) const;
    template <class T>
    bool HasOpenMenus() const {
        for (const LayerStack& entry : stack) {
            if (dynamic_cast<const T*>(entry.modal.Get()) != nullptr) {
                return true;
            }
        }
        return false;
    }
    bool HasOpenTutorialMenus() const;
    const LayerStack* GetTopVisible() const;
    const LayerStack* GetLayerStack(const AModal& modal) const;

    /// Something shown on behalf of a screen, closed when that screen leaves the stack.
    void AddSubModal(const AModal& owner, Node& subModal, std::function<void()> closeCallback);
    void AddSubModalOnce(LayerStack& stackEntry, Node& subModal, std::function<void()> closeCallback);

    void StoreSnapshot();
    void RestoreSnapShot();
    void DeleteSnapShot();
    void BreakSnapshotFlow(AModal* ignoreModal);
    void RestoreFromSnapShot(AModal& modal);
    void DeleteFromSnapShot(AModal& modal);
    bool IsInSnapShot(const AModal& modal) const;
    std::string SnapshotToDebugString() const;

    void HideAll();
    void UnHideAll();

    /// The toast view, kept above the whole stack.
    void SetNotificationView(NotificationView* view);

    /// Gives every canvas and renderer below `root` the sorting layer "UI Popup " + number.
    static void UpdateSorting(Node& root, int sortingLayer);
    static int SetOrderInLayerRecursive(Canvas& canvas, CanvasExtension* canvasExtension);
    /// How many times the tree below a layer has been searched for the canvases and renderers to sort, in this run.
    static std::uint64_t SortingSearches() { return sortingSearches; }
    /// How many nodes those searches have looked at the components of, in this run.
    static std::uint64_t SortingNodesSearched() { return sortingNodesSearched; }

private:
    bool IsModalOnTop(const AModal& modal, const AModal* ignoreModal, bool ignoreTutorials) const;
    /// The canvases, canvas extensions and renderers below one layer, as a search found them, and the nodes that the
    /// search walked, so that a later search looks again only below the nodes that changed since.
    struct SortingTargets {
        /// A node as the search met it: where its own targets and those below it begin, and where its subtree's nodes
        /// end, in the order of the walk down the tree.
        struct Searched {
            int instanceId = 0;
            std::uint64_t structureVersion = 0;
            std::size_t subtreeEnd = 0;
            std::size_t canvasesBegin = 0;
            std::size_t extensionsBegin = 0;
            std::size_t renderersBegin = 0;
        };

        std::vector<std::pair<Ref<Canvas>, Ref<CanvasExtension>>> canvases;
        std::vector<std::pair<Ref<CanvasExtension>, Ref<Canvas>>> extensions;
        std::vector<Ref<engine::Renderer>> renderers;
        std::vector<Searched> nodes;

        /// The targets below `root`, taking from `before` (a search of the same root, or null) those of every subtree
        /// whose structure did not change since.
        static SortingTargets Below(const Node& root, const SortingTargets* before);
        void Apply(int sortingLayer) const;

    private:
        void Collect(const Node& node, const SortingTargets* before, std::optional<std::size_t> searchedBefore);
        void CollectOwn(const Node& node);
        void CopySubtree(const SortingTargets& before, std::size_t searched);
    };
    /// The targets of a layer, kept while its node lives, and the version of the tree below it that they were found
    /// in: until that tree changes, the same components stand below it.
    struct SortedLayer {
        Ref<Node> layer;
        std::uint64_t treeVersion = 0;
        SortingTargets targets;
    };

    /// What `UpdateSorting` does, searching the tree below the layer only when it changed since the last search, and
    /// then only below the nodes that changed.
    void SortLayer(Node& layer, int sortingLayer);

    void RemoveFromStack(size_t index);
    void ReOrderModals();
    void HandleBackButton();
    static bool IsBaseGroup(ModalGroup group);

    std::vector<LayerStack> stack;
    MenuCanvas& menuCanvas;
    int startDepth = 350;
    OptionalRef<NotificationView> notificationView;
    std::vector<std::vector<Ref<AModal>>> snapShots;
    /// The frame whose back key the stack was last given, and whether a screen took it.
    std::int64_t backKeyFrame = -1;
    bool backKeyConsumed = false;
    /// By the instance id of the layer's node.
    std::unordered_map<int, SortedLayer> sortedLayers;
    static inline std::uint64_t sortingSearches = 0;
    static inline std::uint64_t sortingNodesSearched = 0;
};

}  // namespace grix
