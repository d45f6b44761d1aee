#pragma once

#include <filesystem>
#include <string>
#include <vector>

/// Makes the package that the game loads from, out of folders of assets. Each folder becomes a bundle, except
/// "resources", whose files are copied. A file "bundles.json" at the root lists the folders that do not ship with the
/// game:
///
///     {"downloadable": ["world/area2", "music"]}
///
/// A bundle depends on those whose assets its XML and JSON files name without an "@".
namespace grix::AssetPacker {

inline constexpr std::string_view kPlatformName = "Linux";
/// In the package; a content host serves this folder as it is.
inline constexpr std::string_view kDownloadableFolder = "Downloadable";

struct Report {
    int bundleCount = 0;
    /// Only bundles whose content has changed are written.
    int writtenBundleCount = 0;
    /// References with an "@" that name no asset.
    std::vector<std::string> warnings;
};

/// Brings the package up to date, and deletes whatever else is in its folder. Throws when two source folders have the
/// same file, when a file cannot be read or written, and for a folder that holds something other than a package.
Report Pack(const std::vector<std::filesystem::path>& sourceFolders, const std::filesystem::path& packageFolder);

}  // namespace grix::AssetPacker
