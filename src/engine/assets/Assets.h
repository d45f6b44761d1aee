#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"

namespace grix::engine {

/// An asset that cannot be loaded. The message names the file, and the line or key.
class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct AssetFile {
    std::string path;
    /// Shared with the bundle, so an asset can keep it and decode it at first use.
    std::shared_ptr<const std::string> bytes;
};

/// Makes the asset of a file, or throws. The store fills in its path and name.
using AssetLoader = std::function<std::unique_ptr<Asset>(const AssetFile& file)>;

/// The asset store: every asset by its path from the root of assets/, loaded once. A template loads as its root Node,
/// or as a component of that node. Main thread only.
///
/// Each folder of assets/ is one bundle, named by its path. The store reads from the bundles that are open; a bundle
/// that is not, it opens for itself from the mounted package, so tests and tools need no set-up. The folder
/// "resources" is no bundle: see Resources.
namespace Assets {

/// Null, with a logged error, when the asset is missing, damaged or not of that type.
Object* LoadObject(std::string_view path, const ObjectType& type);
/// The same for a loader, which passes the failure on: throws an AssetError.
Object& RequireObject(std::string_view path, const ObjectType& type);

template <class T>
T* Load(std::string_view path) {
    return dynamic_cast<T*>(LoadObject(path, ObjectType::Of<T>()));
}

bool Exists(std::string_view path);
/// True for a resource and for a path with a scheme.
bool IsOutsideBundles(std::string_view path);
/// The bytes of a file, without making an asset of it; null when there is none.
std::shared_ptr<const std::string> ReadFile(std::string_view path);
/// The paths of all files of the package and of those added in memory that end in `suffix`, sorted. For tests and
/// tools.
std::vector<std::string> List(std::string_view suffix = {});
/// The path that loads this asset or template node again; empty for any other object.
std::string PathOf(const Object& object);

/// The loader of files whose names end in `suffix` (".png", ".material.json"); the longest match wins.
void RegisterLoader(std::string suffix, AssetLoader loader);
/// The loader of paths that begin with `prefix` ("emoji:") and have no file; it gets no bytes.
void RegisterScheme(std::string prefix, AssetLoader loader);

/// Which bundles of a package the store may open for itself.
enum class Reach { BuiltIn, IncludingDownloadable };

/// Reads from the package that the build made in that folder, and forgets what was loaded from another. Until this is
/// called, the built-in part of the application's own package is mounted.
void Mount(const std::filesystem::path& packageFolder, Reach reach = Reach::BuiltIn);
const std::filesystem::path& PackageFolder();

/// Tells the store where a bundle that is not in the package lies, once it has been downloaded.
void SetBundleLocator(std::function<std::optional<std::filesystem::path>(const std::string& bundleName)> locator);

/// Unloads what nothing uses: every loaded asset lets go of what it can decode again at its next use, as when its
/// bundle closes. A picture leaves the GPU, a sound's samples go once no source plays them; what is still drawn or
/// played comes back at its next use, and pointers to the assets stay good. Templates stay loaded.
void UnloadUnused();

/// A file that exists only in memory, and hides a packaged one of the same path. For tests, which add their files
/// before they load anything.
void AddFile(std::string path, std::string content);

/// Forgets the loaded assets, the files in memory and the locator, and destroys the templates. Assets stay in memory,
/// so pointers to them never dangle.
void Reset();
/// Whether Mount or AddFile has been called since the last Reset.
bool IsAltered();

}  // namespace Assets

/// The files of assets/resources/, which are always at hand. Their names are paths from there, without the extension.
namespace Resources {

/// The asset path of a resource; empty when there is none.
std::string PathOf(std::string_view name);
/// The name of the resource at an asset path; empty for a path elsewhere.
std::string NameOf(std::string_view path);

/// Null, silently, when there is no such resource.
template <class T>
T* Load(std::string_view name) {
    const std::string path = PathOf(name);
    return path.empty() ? nullptr : Assets::Load<T>(path);
}

std::optional<std::string> ReadText(std::string_view name);

}  // namespace Resources
}  // namespace grix::engine
