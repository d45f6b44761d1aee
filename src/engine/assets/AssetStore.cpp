/*
 * Loads assets and templates by path, keeps one entry per path and resolves references between
 * them, including circular ones. Load looks in the entries and otherwise goes through LoadFile to
 * Create, which picks a loader or a built-in kind. Objects are entered before their fields are
 * read, so a reference back finds the unfinished object instead of loading it again. OnLoaded
 * waits until the outermost load is done. Assets stay owned here even after their entry is gone,
 * while the nodes of a template are destroyed on release.
 */
#include "engine/assets/AssetStore.h"

#include <algorithm>

#include "base/Json.h"
#include "base/Strings.h"
#include "engine/assets/TemplateBuilder.h"
#include "engine/assets/Theme.h"
#include "engine/scene/Component.h"
#include "engine/scene/EngineLog.h"
#include "engine/scene/Scene.h"

namespace grix::engine {
namespace {

/// Lets a function stand where ReadJson expects a value.
struct ReadingFunction {
    std::function<void(Archive&)> read;

    void DescribeValue(Archive& archive) { read(archive); }
};

}  // namespace

// Never destroyed: the content holds plain pointers to assets until the process ends.
AssetStore& AssetStore::Get() {
    static AssetStore* const store = std::make_unique<AssetStore>().release();
    return *store;
}

AssetStore::~AssetStore() = default;

Object& AssetStore::Load(std::string_view path, Hold hold) {
    // With a scheme, '#' belongs to the path itself. Otherwise "ui/card.xml#Icon" means the part
    // "Icon" of the file "ui/card.xml".
    const std::size_t hash = FindScheme(path) != nullptr ? path.npos : path.find('#');
    const std::string file(path.substr(0, hash));

    const auto known = entries.find(file);
    Object& whole = known != entries.end() && known->second.object ? *known->second.object : LoadFile(file);
    // The hold is only ever raised here: a later load by a bundle does not undo one for the run.
    if (hold == Hold::ForTheRun) {
        entries[file].hold = hold;
    }
    return hash == path.npos ? whole : FindPart(whole, path, path.substr(hash + 1));
}

Object& AssetStore::LoadFile(const std::string& path) {
    // Reached only when the file is asked for again before its object has been entered; after
    // that, Load finds the entry.
    if (std::ranges::count(loading, path) > 0) {
        throw AssetError(fmt::format("{} needs itself in order to load", path));
    }
    const std::size_t hooksBefore = awaitingLoadedHook.size();
    loading.push_back(path);

    Object* object = nullptr;
    try {
        object = &Create(path);
    } catch (const std::exception& error) {
        loading.pop_back();
        if (auto* halfBuilt = dynamic_cast<Node*>(entries[path].object.Get())) {
            halfBuilt->DestroyNow();
        }
        // The assets that were loaded along the way may refer back to this one, so they are loaded afresh too.
        for (std::size_t i = hooksBefore; i < awaitingLoadedHook.size(); ++i) {
            entries.erase(awaitingLoadedHook[i]->Path());
        }
        // Assets from the failed load must not get OnLoaded. They stay in ownedAssets, so pointers
        // to them remain valid.
        awaitingLoadedHook.resize(hooksBefore);
        entries.erase(path);
        const std::string_view problem = error.what();
        // Each file on the way adds its path once, giving a chain such as "a.json: b.json: there
        // is no such asset".
        throw AssetError(problem.starts_with(path) ? std::string(problem) : fmt::format("{}: {}", path, problem));
    }

    loading.pop_back();
    RunLoadedHooks();
    return *object;
}

Object& AssetStore::Create(const std::string& path) {
    if (const AssetLoader* scheme = FindScheme(path)) {
        return Keep((*scheme)({path, nullptr}), path);
    }
    const AssetFile file = ReadFile(path);

    const AssetLoader* loader = nullptr;
    std::size_t longestSuffix = 0;
    // The longest matching suffix wins, whatever the order of registration: with loaders for
    // ".json" and ".map.json", "a.map.json" goes to the second. Registered loaders also come
    // before the built-in kinds below.
    for (const auto& [suffix, candidate] : loadersBySuffix) {
        if (path.ends_with(suffix) && suffix.size() > longestSuffix) {
            loader = &candidate;
            longestSuffix = suffix.size();
        }
    }
    if (loader != nullptr) {
        return Keep((*loader)(file), path);
    }

    if (AssetPath::IsScene(path)) {
        throw AssetError("a scene is loaded through SceneLoading");
    }
    if (path.ends_with(".xml") && !Theme::IsThemeFile(path)) {
        return CreateTemplate(file);
    }
    // Only a text search, made before any parsing. JSON without that text is kept as a TextAsset.
    if (path.ends_with(".json") && ContainsText(*file.bytes, "\"$type\"")) {
        DataAsset* asset = nullptr;
        ReadingFunction reading{[&](Archive& archive) { asset = &ReadDataAsset(archive, path, nullptr); }};
        ReadJson(*file.bytes, reading, {.source = path, .strict = true});
        return *asset;
    }
    return Keep(std::make_unique<TextAsset>(file.bytes), path);
}

Object& AssetStore::FindPart(Object& whole, std::string_view path, std::string_view partName) {
    Object* part = nullptr;
    // Data assets written in place under a name have an entry of their own, so they are tried
    // before the nodes or parts of the whole.
    if (const auto inPlace = entries.find(path); inPlace != entries.end()) {
        part = inPlace->second.object;
    } else if (const auto* root = dynamic_cast<Node*>(&whole)) {
        part = FindNamedNode(*root, partName);
    } else if (auto* asset = dynamic_cast<Asset*>(&whole)) {
        const std::vector<Object*> parts = asset->Parts();
        const auto found = std::ranges::find(parts, partName, &Object::Name);
        part = found != parts.end() ? *found : nullptr;
    }
    if (part == nullptr) {
        throw AssetError(fmt::format("{}: there is no such part", path));
    }
    return *part;
}

Object& AssetStore::CreateTemplate(const AssetFile& file) {
    // The root is known before its fields are read, so two templates may refer to each other.
    TemplateBuilder builder(file);
    auto built = builder.BuildTemplate([&](Node& root) { entries[file.path].object = root; });
    // Set only once the build is done. Until then LoadForInclusion finds none and can report a
    // circular inclusion.
    entries[file.path].templateInterface = built;
    return *built->root;
}

// While a file is being loaded the hooks stay queued, and the outermost LoadFile runs them.
DataAsset& AssetStore::ReadInPlace(Archive& archive, const ObjectType& expected) {
    DataAsset& asset = ReadDataAsset(archive, {}, &expected);
    RunLoadedHooks();
    return asset;
}

DataAsset& AssetStore::ReadDataAsset(Archive& archive, const std::string& path, const ObjectType* expected) {
    archive.Open(Archive::Shape::Record);
    // In place, the type that the field expects is the default for "$type". A file has no such
    // default.
    std::string typeName = expected != nullptr ? ShortTypeName(*expected->info) : std::string();
    std::string name;
    archive.Field("$type", typeName);
    archive.Field("$name", name);

    std::unique_ptr<DataAsset> created = TypeRegistry<DataAsset>::Create(typeName);
    if (created == nullptr) {
        archive.Fail(fmt::format("\"{}\" is not a registered type of data asset", typeName));
    }
    // The reference is taken before `created` is moved away. An asset written in place is entered
    // by file and name, such as "levels/forest.json#Oak"; without a name its path is empty, so it
    // is owned but cannot be looked up.
    DataAsset& asset = *created;
    // Known before its fields are read, so that they may lead back to it.
    Keep(std::move(created), path.empty() && !name.empty() ? CurrentFile() + "#" + name : path);
    if (!name.empty()) {
        asset.SetName(name);
    }
    // Queued before Describe, so that assets read within it come later in the list; RunLoadedHooks
    // relies on this order.
    awaitingLoadedHook.push_back(&asset);

    asset.Describe(archive);
    archive.Close();
    return asset;
}

Asset& AssetStore::Keep(std::unique_ptr<Asset> asset, const std::string& path) {
    if (asset == nullptr) {
        throw AssetError("it cannot be read");
    }
    asset->SetPath(path);
    if (asset->Name().empty()) {
        asset->SetName(std::string(AssetPath::Stem(path)));
    }
    if (!path.empty()) {
        // Loading a path anew points its entry at the new object, while the earlier one lives on
        // in ownedAssets.
        entries[path].object = *asset;
    }
    return *ownedAssets.emplace_back(std::move(asset));
}

void AssetStore::RunLoadedHooks() {
    if (!loading.empty()) {
        return;
    }
    // Those that an asset refers to began later, and so come first.
    const std::vector<DataAsset*> assets = std::exchange(awaitingLoadedHook, {});
    for (auto asset = assets.rbegin(); asset != assets.rend(); ++asset) {
        EngineLog::Guarded((*asset)->Path(), [&] { (*asset)->OnLoaded(); });
    }
}

const AssetLoader* AssetStore::FindScheme(std::string_view path) const {
    for (const auto& [prefix, loader] : loadersByScheme) {
        if (path.starts_with(prefix)) {
            return &loader;
        }
    }
    return nullptr;
}

AssetFile AssetStore::ReadFile(std::string_view path) {
    AssetFile file{std::string(path), sources.Read(path)};
    if (file.bytes == nullptr) {
        throw AssetError(fmt::format("{}: there is no such asset", path));
    }
    return file;
}

// Looks at the file only: the part after '#' may still be missing.
bool AssetStore::Exists(std::string_view path) {
    return FindScheme(path) != nullptr || sources.Contains(path.substr(0, path.find('#')));
}

// For a node within a template, the root's name and the separator are cut off: under the root
// "Card", "Card/Body/Icon" becomes the template's path with "#Body/Icon". Empty when the object
// belongs to no entry.
std::string AssetStore::PathOf(const Object& object) const {
    if (const auto* asset = dynamic_cast<const Asset*>(&object)) {
        return asset->Path();
    }
    const auto* component = dynamic_cast<const Component*>(&object);
    const Node* node = component != nullptr ? &component->GetNode() : dynamic_cast<const Node*>(&object);
    for (const auto& [path, entry] : entries) {
        const auto* root = dynamic_cast<const Node*>(entry.object.Get());
        if (node != nullptr && root != nullptr && node->IsChildOf(*root)) {
            return node == root ? path : path + "#" + node->Path().substr(root->Name().size() + 1);
        }
    }
    return {};
}

const TemplateInterface& AssetStore::LoadForInclusion(std::string_view path) {
    Load(path, Hold::ByBundle);
    const auto entry = entries.find(path);
    if (entry == entries.end() || entry->second.templateInterface == nullptr) {
        // Load hands back the unfinished root of a template that is still being built, so the
        // missing interface is what shows the circle.
        const bool isCircular = std::ranges::count(loading, path) > 0;
        throw AssetError(std::string(path) +
                         (isCircular ? " is included while it is being loaded" : " is not a template"));
    }
    return *entry->second.templateInterface;
}

const Theme& AssetStore::GetTheme() {
    if (theme == nullptr) {
        theme = std::make_unique<Theme>(Theme::Load());
    }
    return *theme;
}

// An asset keeps its entry and its address and lets go only of its memory. A template is
// destroyed, and the next Load builds it again. Whatever is held for the run is left alone.
void AssetStore::Release(const std::string& path) {
    const auto entry = entries.find(path);
    if (entry == entries.end() || entry->second.hold == Hold::ForTheRun) {
        return;
    }
    if (auto* asset = dynamic_cast<Asset*>(entry->second.object.Get())) {
        asset->ReleaseMemory();
    } else if (auto* root = dynamic_cast<Node*>(entry->second.object.Get())) {
        // Erased first, so that nothing can look the root up while it is being destroyed.
        entries.erase(entry);
        root->DestroyNow();
    }
}

// Goes through the owned assets, not the entries, and so also reaches unnamed ones and those
// already forgotten.
void AssetStore::ReleaseAssetMemory() {
    for (const std::unique_ptr<Asset>& asset : ownedAssets) {
        asset->ReleaseMemory();
    }
}

// Takes no account of holds. Old asset pointers stay valid, but the next Load of a path makes a
// new object.
void AssetStore::ForgetLoaded() {
    for (const auto& [path, entry] : std::exchange(entries, {})) {
        if (auto* asset = dynamic_cast<Asset*>(entry.object.Get())) {
            asset->ReleaseMemory();
        } else if (auto* root = dynamic_cast<Node*>(entry.object.Get())) {
            root->DestroyNow();
        }
    }
    theme.reset();
}

void AssetStore::Forget(const std::string& path) {
    const auto entry = entries.find(path);
    if (entry == entries.end()) {
        return;
    }
    // Copied, because erasing the entry ends the one it holds.
    const Ref<Object> object = entry->second.object;
    entries.erase(entry);
    if (auto* asset = dynamic_cast<Asset*>(object.Get())) {
        asset->ReleaseMemory();
    } else if (auto* root = dynamic_cast<Node*>(object.Get())) {
        root->DestroyNow();
    }
}

}  // namespace grix::engine
