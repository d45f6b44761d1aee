#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/Archive.h"

namespace grix::engine {

/// What the build has put in a package folder. Beside this list the folder holds the built-in bundles, the downloadable
/// ones (for a content host to serve) and the resources, which are plain files.
struct PackageCatalogue {
    static constexpr std::string_view kFileName = "catalogue.json";
    static constexpr std::string_view kResourcesFolder = "Resources";

    struct Entry {
        /// From the package folder.
        std::string file;
        bool downloadable = false;
        /// The file names of its assets.
        std::vector<std::string> assets;

        void Describe(Archive& archive) { GRIX_FIELDS(archive, file, downloadable, assets); }
    };

    OrderedMap<std::string, Entry> bundles;
    /// Asset paths.
    std::vector<std::string> resources;

    void Describe(Archive& archive) { GRIX_FIELDS(archive, bundles, resources); }
};

/// The parts of an asset path such as "ui/store/offer.xml".
namespace AssetPath {

inline constexpr std::string_view kResourcesPrefix = "resources/";
inline constexpr std::string_view kSceneSuffix = ".scene.xml";

/// "ui/store", which is also the name of its bundle.
std::string_view Folder(std::string_view path);
/// "offer.xml"
std::string_view FileName(std::string_view path);
/// "offer": the file name up to its first dot.
std::string_view Stem(std::string_view path);

inline bool IsScene(std::string_view path) {
    return path.ends_with(kSceneSuffix);
}

}  // namespace AssetPath
}  // namespace grix::engine
