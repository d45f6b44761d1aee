/*
 * Passes the public asset functions on to the one AssetStore and turns its AssetErrors into a
 * logged error and null where callers expect that. Loaders use the throwing RequireObject instead,
 * and LoadObject is the same call with a catch around it. Mount, AddFile and Reset change where
 * files come from, so they also make the store forget loaded assets that the change would leave
 * out of date. The Resources functions translate between short names and asset paths, then read
 * through Assets.
 */
#include "engine/assets/Assets.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/assets/AssetStore.h"
#include "engine/scene/EngineLog.h"

namespace grix::engine {

Object* Assets::LoadObject(std::string_view path, const ObjectType& type) {
    try {
        return &RequireObject(path, type);
    } catch (const AssetError& error) {
        EngineLog::Error(error.what());
        return nullptr;
    }
}

Object& Assets::RequireObject(std::string_view path, const ObjectType& type) {
    // Load throws by itself when the file cannot be loaded, so null here means only that the
    // loaded object offers nothing of the wanted type.
    Object* selected = type.Select(AssetStore::Get().Load(path));
    if (selected == nullptr) {
        throw AssetError(fmt::format("{}: it holds no {}", path, ShortTypeName(*type.info)));
    }
    return *selected;
}

bool Assets::Exists(std::string_view path) {
    return AssetStore::Get().Exists(path);
}

bool Assets::IsOutsideBundles(std::string_view path) {
    // A colon anywhere counts as a scheme: "emoji:smile" is outside the bundles.
    return path.starts_with(AssetPath::kResourcesPrefix) || path.find(':') != path.npos;
}

std::shared_ptr<const std::string> Assets::ReadFile(std::string_view path) {
    try {
        return AssetStore::Get().sources.Read(path);
    } catch (const AssetError& error) {
        EngineLog::Error(fmt::format("{}: {}", path, error.what()));
        return nullptr;
    }
}

std::vector<std::string> Assets::List(std::string_view suffix) {
    std::vector<std::string> paths;
    for (const std::string& path : AssetStore::Get().sources.AllPaths()) {
        // The default empty suffix matches every path.
        if (path.ends_with(suffix)) {
            paths.push_back(path);
        }
    }
    return paths;
}

std::string Assets::PathOf(const Object& object) {
    return AssetStore::Get().PathOf(object);
}

void Assets::RegisterLoader(std::string suffix, AssetLoader loader) {
    // A second loader for the same suffix replaces the first.
    AssetStore::Get().loadersBySuffix[std::move(suffix)] = std::move(loader);
}

void Assets::RegisterScheme(std::string prefix, AssetLoader loader) {
    AssetStore::Get().loadersByScheme[std::move(prefix)] = std::move(loader);
}

void Assets::Mount(const std::filesystem::path& packageFolder, Reach reach) {
    AssetStore& store = AssetStore::Get();
    // Compared before Mount replaces the stored folder. Mounting the same folder again keeps what
    // is loaded, for instance when only the reach changes.
    if (packageFolder != store.sources.PackageFolder()) {
        store.ForgetLoaded();
    }
    store.sources.Mount(packageFolder, reach);
}

const std::filesystem::path& Assets::PackageFolder() {
    return AssetStore::Get().sources.PackageFolder();
}

void Assets::SetBundleLocator(std::function<std::optional<std::filesystem::path>(const std::string&)> locator) {
    AssetStore::Get().sources.locator = std::move(locator);
}

void Assets::AddFile(std::string path, std::string content) {
    AssetStore& store = AssetStore::Get();
    // What an earlier test has loaded from the package must not hide the new file, nor the packaged file of that path
    // loaded since the package was mounted again. A file added over one added before keeps what was loaded of that one.
    if (!IsAltered()) {
        store.ForgetLoaded();
    } else if (!store.sources.memoryFiles.contains(path)) {
        store.Forget(path);
    }
    // Stored last, because the contains check above must still see whether the path was added
    // before.
    store.sources.memoryFiles[std::move(path)] = std::make_shared<const std::string>(std::move(content));
}

void Assets::UnloadUnused() {
    AssetStore::Get().ReleaseAssetMemory();
}

void Assets::Reset() {
    AssetStore::Get().ForgetLoaded();
    AssetStore::Get().sources.Reset();
}

bool Assets::IsAltered() {
    return AssetStore::Get().sources.IsAltered();
}

std::string Resources::PathOf(std::string_view name) {
    for (const std::string& path : AssetStore::Get().sources.ResourcePaths()) {
        // NameOf returns an empty string for a path without a name, so the guard keeps an empty
        // name from matching one. If two files differ only in extension, the first path listed
        // wins.
        if (!name.empty() && NameOf(path) == name) {
            return path;
        }
    }
    return {};
}

std::string Resources::NameOf(std::string_view path) {
    if (!path.starts_with(AssetPath::kResourcesPrefix)) {
        return {};
    }
    // Drops all extensions but keeps the folders: "icon.sprite.json" has 16 characters and its
    // stem 4, so the last 12 go.
    path.remove_suffix(AssetPath::FileName(path).size() - AssetPath::Stem(path).size());
    return std::string(path.substr(AssetPath::kResourcesPrefix.size()));
}

std::optional<std::string> Resources::ReadText(std::string_view name) {
    const std::string path = PathOf(name);
    // An unknown name stays silent, while a resource that exists but cannot be read is logged by
    // ReadFile. An empty file gives an empty string, not nullopt.
    const auto bytes = path.empty() ? nullptr : Assets::ReadFile(path);
    return bytes != nullptr ? std::optional(*bytes) : std::nullopt;
}

}  // namespace grix::engine
