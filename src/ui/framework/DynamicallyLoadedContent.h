/*
 * Fills a view's two locators with instances loaded from bundles and records in one shared flag
 * that this was attempted. While the flag is set, the holder's instantiating methods skip loading
 * and the init callbacks and run only the show callbacks they were given. Clear empties both
 * locators and resets the flag, so the next call loads afresh. The holder reads locators and
 * blueprints through the view on each load and clear, so the view must still exist then.
 */
#pragma once

#include <functional>
#include <string>

#include "core/assets/AssetBundleReference.h"
#include "core/assets/GrixAssets.h"
#include "engine/scene/Component.h"

namespace grix {

/// The two places of a pre-game screen that take downloadable content: a content template and a crest template.
class DynamicallyLoadedContentView : public Component {
public:
    void Describe(Archive& archive) override;

    OptionalRef<Node> locator;
    OptionalRef<Node> crestLocator;
    AssetBundleBlueprintReference contentBlueprint;
    AssetBundleBlueprintReference crestBlueprint;
};

/// Instantiates a view's content and crest from their bundles on first use, and clears them again. `T` is the
/// content's component, `TC` the crest's.
template <class T, class TC>
class DynamicallyLoadedContent {
public:
    explicit DynamicallyLoadedContent(DynamicallyLoadedContentView& view) : view(&view) {}

    /// The instance under the locator, loaded from the group when there is none yet; null without a locator.
    template <class C>
    static C* Instantiate(Node* locator, C* instance, const AssetBundleBlueprintReference& blueprint,
                          const std::function<void(C&)>& initCallback, const std::string& assetBundleGroup) {
        if (locator == nullptr) {
            return nullptr;
        }
        // An instance passed in is reused without touching the bundle; the init callback below
        // still runs on it.
        if (instance == nullptr) {
            if (Node* loaded = GrixAssetExtensions::LoadBlueprint(blueprint, assetBundleGroup)) {
                instance = engine::Instantiate(*loaded, locator).GetComponent<C>();
            }
        }
        // The locator is activated even when the load returned nothing, and before the init
        // callback, which can therefore work on a node whose parent is switched on.
        locator->SetActive(true);
        if (instance != nullptr && initCallback) {
            initCallback(*instance);
        }
        return instance;
    }

    void Instantiate(const std::string& assetBundleGroup, const std::function<void(T&)>& initContent,
                     const std::function<void(TC&)>& initCrest) {
        if (isInstantiated) {
            return;
        }
        InstantiateBoth(assetBundleGroup, initContent, initCrest);
    }

    void Instantiate(const std::string& assetBundleGroup, const std::function<void(T&)>& initContent,
                     const std::function<void(T&)>& showContent, const std::function<void(TC&)>& initCrest,
                     const std::function<void(TC&)>& showCrest) {
        if (!isInstantiated) {
            InstantiateBoth(assetBundleGroup, initContent, initCrest);
        }
        // The first call runs init and then show, a second call only show. After InstantiateCrest
        // the content is still null, so its show callback is skipped here while the crest's runs.
        if (showContent && content.Get() != nullptr) {
            showContent(*content);
        }
        if (showCrest && crest.Get() != nullptr) {
            showCrest(*crest);
        }
    }

    /// The crest only; the holder then counts as instantiated, content and all.
    void InstantiateCrest(const std::string& assetBundleGroup, const std::function<void(TC&)>& initCrest,
                          const std::function<void(TC&)>& showCrest) {
        if (!isInstantiated) {
            crest = Instantiate<TC>(view->crestLocator.Get(), crest.Get(), view->crestBlueprint, initCrest,
                                    assetBundleGroup);
            // Sharing the flag with the content means a later Instantiate loads no content until
            // Clear has run.
            isInstantiated = true;
        }
        if (showCrest && crest.Get() != nullptr) {
            showCrest(*crest);
        }
    }

    void Clear(const std::function<void(T&)>& clearContent = {}) {
        if (!isInstantiated) {
            return;
        }
        if (Node* locator = view->locator.Get()) {
            // The callback runs before the children are destroyed, so it can still use the
            // content. It is skipped when the view has no content locator; the crest has no such
            // callback.
            if (clearContent && content.Get() != nullptr) {
                clearContent(*content);
            }
            // Everything under the locator goes, not just the loaded instance, so nodes placed
            // there by other code are destroyed too.
            for (Node* child : locator->Children()) {
                child->Destroy();
            }
        }
        if (Node* crestLocator = view->crestLocator.Get()) {
            for (Node* child : crestLocator->Children()) {
                child->Destroy();
            }
        }
        // Both references must be dropped with the flag, or the next load would take the destroyed
        // instances for reusable ones.
        content = nullptr;
        crest = nullptr;
        isInstantiated = false;
    }

    // Can be null even when IsInstantiated is true, so callers have to check it.
    T* Content() const { return content.Get(); }
    TC* Crest() const { return crest.Get(); }
    bool IsInstantiated() const { return isInstantiated; }

private:
    void InstantiateBoth(const std::string& group, const std::function<void(T&)>& initContent,
                         const std::function<void(TC&)>& initCrest) {
        // The explicit template argument selects the static loader over the member overloads of
        // the same name.
        content = Instantiate<T>(view->locator.Get(), content.Get(), view->contentBlueprint, initContent, group);
        crest = Instantiate<TC>(view->crestLocator.Get(), crest.Get(), view->crestBlueprint, initCrest, group);
        // Set whatever the two loads returned, so a missing locator or failed load is not tried
        // again until Clear.
        isInstantiated = true;
    }

    Ref<DynamicallyLoadedContentView> view;
    Ref<T> content;
    Ref<TC> crest;
    bool isInstantiated = false;
};

}  // namespace grix
