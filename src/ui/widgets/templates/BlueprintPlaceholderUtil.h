#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/Require.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "services/PlayerProfileService.h"
#include "settings/DownloadGroupId.h"
#include "ui/bundles/AssetBundleBlueprintReferences.h"

namespace grix::engine {
class Label;
}  // namespace grix::engine

namespace grix {

/// Stands in a template for another template, and instantiates it under itself: a template of its own, or one named in
/// a catalogue of asset-bundle templates, which is loaded into `assetBundleGroup` and, when streamed, unloaded again.
///
///     <BlueprintPlaceholderUtil blueprint="ui/widgets/cooldown_clock.xml"/>
///     CooldownClock* clock = placeholder.Get<CooldownClock>();
class BlueprintPlaceholderUtil : public Component {
public:
    /// Awake: when created; FirstEnable: when first enabled; Stream: loads on every enable and releases on every
    /// disable; None and Enable: only through Get or InstantiateBlueprint.
    GRIX_NESTED_ENUM(InstantiateMode, None, Awake, FirstEnable, Enable, Stream);
    /// Edit is for editing templates only.
    GRIX_NESTED_ENUM(PlaceholderMode, Placeholder, Edit);

    /// While set when a placeholder is created, it never instantiates by itself.
    static inline bool disableInstansiation = false;

    void Describe(Archive& archive) override;

    /// The one instance: made on the first call, in place of whatever the placeholder held, and kept after. Null while
    /// the template is missing.
    template <class T>
    T* Get() {
        if (!instance) {
            if (Node* node = InstantiateBlueprint()) {
                instance = Required(node->GetComponent<T>(), "the placeholder's template has that component");
            }
        }
        return static_cast<T*>(instance.Get());
    }

    /// A new copy in place of whatever the placeholder held; not kept.
    Node* InstantiateBlueprint();
    template <class T>
    T* InstantiateBlueprint() {
        Node* node = InstantiateBlueprint();
        return node != nullptr ? node->GetComponent<T>() : nullptr;
    }

    /// The template: its own, or the named one loaded now.
    const Node* GetBlueprint();
    void GetBlueprintAsync(std::function<void(const Node*)> onLoaded, std::function<void()> onAborted);
    void UnloadAssetGroup();

    InstantiateMode instantiateMode = InstantiateMode::None;
    int numChildren = 1;
    OptionalRef<Node> blueprint;
    std::string namedAssetBundleBlueprintReference;
    const AssetBundleBlueprintReferences* assetBundleBlueprintReferences = nullptr;
    std::string assetBundleGroup;
    std::function<void(Node&)> instantiationCallback;
    // For editing templates only; the running game ignores them.
    std::string editModeOnlyBlueprintReference;
    PlaceholderMode mode = PlaceholderMode::Placeholder;
    bool hideInstancesInEditor = false;
    bool ignoreChildrenWhenValidating = false;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void DoInstantiate(bool stream);
    void DoRelease();
    const AssetBundleBlueprintReference* NamedReference() const;

    bool instantiated = false;
    bool firstEnableDone = false;
    bool wasInstantiatedWithDisableInstantiation = false;
    OptionalRef<Component> instance;
};

/// Loads an asset-bundle template into a bundle group of its own while enabled, and lets go of it when disabled.
class BlueprintHolder : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(const AssetBundleBlueprintReference& reference);

    /// Every load gets a group of its own: "blueprint-holder0", "blueprint-holder1", and so on.
    static inline int counter = 0;

protected:
    void OnEnable() override { Load(); }
    void OnDisable() override { Release(); }

private:
    void Load();
    void Release();

    std::optional<AssetBundleBlueprintReference> blueprintReference;
    std::string assetBundleGroup;
    bool initialized = false;
    bool instantiated = false;
};

/// Instantiates a template under itself once: when created, or on the first enable.
class BlueprintInstantiator : public Component {
public:
    void Describe(Archive& archive) override;

    Ref<Node> blueprint;
    bool onFirstEnable = false;

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    void Instantiate();

    bool instantiated = false;
};

/// Puts a level's own description template under its target.
class TrainingLevelDescriptionElement : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(const Node* blueprint);

    Ref<Node> target;
};

/// Shows a player's display name.
class ProfileCard : public Component {
public:
    void Describe(Archive& archive) override;

    void SetUserProfile(const BasicPlayerProfile& basicPlayerProfile) { profile = basicPlayerProfile; }

    OptionalRef<engine::Label> displayName;

protected:
    void OnFrame() override;

private:
    std::optional<BasicPlayerProfile> profile;
};

/// Marks a node as a promotional asset, for designers.
class PromotionalAssetUtil : public Component {
public:
    void Describe(Archive& archive) override;

    std::string promotionalAssetId;
};

/// Marks a template as part of a download group, for designers.
class UiDlcGrouperBlueprint : public Component {
public:
    void Describe(Archive& archive) override;

    DownloadGroupId groupId = DownloadGroupId::None;
};

}  // namespace grix
