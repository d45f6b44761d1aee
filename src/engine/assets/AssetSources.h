#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/Bundle.h"
#include "engine/assets/Package.h"

namespace grix::engine {

/// Finds the bytes of an asset path: in memory, among the resources, in an open bundle, or in a bundle that it opens
/// for itself. Internal to the asset code.
class AssetSources {
public:
    /// Null when there is no such file. Throws an AssetError when its bundle is damaged or not on the device.
    std::shared_ptr<const std::string> Read(std::string_view path);
    bool Contains(std::string_view path);
    std::set<std::string> AllPaths();
    /// Those in memory first.
    std::vector<std::string> ResourcePaths();

    void Mount(const std::filesystem::path& folder, Assets::Reach newReach);
    const std::filesystem::path& PackageFolder();
    /// Forgets everything but the open bundles.
    void Reset();
    bool IsAltered() const { return isMounted || !memoryFiles.empty(); }

    void AddOpenBundle(const Bundle& bundle);
    void RemoveOpenBundle(const Bundle& bundle);

    BundleFiles memoryFiles;
    std::function<std::optional<std::filesystem::path>(const std::string&)> locator;

private:
    const PackageCatalogue& Catalogue();
    bool IsPackaged(std::string_view path);
    const BundleFiles& OpenForSelf(const std::string& bundleName);

    std::optional<std::filesystem::path> packageFolder;
    bool isMounted = false;
    Assets::Reach reach = Assets::Reach::BuiltIn;
    std::optional<PackageCatalogue> catalogue;
    std::vector<const Bundle*> openBundles;
    std::map<std::string, BundleFiles> selfOpened;
};

}  // namespace grix::engine
