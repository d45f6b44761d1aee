/*
 * Looks up the bytes of an asset path in a fixed order: memory files, open bundles, then the
 * package on disk. The package's catalogue, read at first use, decides what the disk part may
 * serve: loose resource files, or bundles named after the folder of their files. Bundles opened
 * here are cached until the same bundle is opened from outside, or until Mount or Reset changes
 * the package.
 */
#include "engine/assets/AssetSources.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "base/Json.h"
#include "engine/device/AppFolders.h"
#include "engine/scene/EngineLog.h"

namespace grix::engine {
namespace {

// Null means that the file cannot be opened; an empty file gives an empty string.
std::shared_ptr<const std::string> ReadPackageFile(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        return nullptr;
    }
    std::ostringstream content;
    content << stream.rdbuf();
    return std::make_shared<const std::string>(std::move(content).str());
}

std::shared_ptr<const std::string> FindBytes(const BundleFiles& files, std::string_view path) {
    const auto found = files.find(path);
    return found != files.end() ? found->second : nullptr;
}

}  // namespace

// The first source that holds the path wins, so a file in memory hides a packaged one of the same
// path.
std::shared_ptr<const std::string> AssetSources::Read(std::string_view path) {
    if (auto bytes = FindBytes(memoryFiles, path)) {
        return bytes;
    }
    for (const Bundle* bundle : openBundles) {
        if (auto bytes = FindBytes(bundle->Files(), path)) {
            return bytes;
        }
    }

    // Only what the catalogue lists is looked for on disk, so a path cannot lead out of the package.
    if (!IsPackaged(path)) {
        return nullptr;
    }
    if (path.starts_with(AssetPath::kResourcesPrefix)) {
        return ReadPackageFile(PackageFolder() / PackageCatalogue::kResourcesFolder /
                               path.substr(AssetPath::kResourcesPrefix.size()));
    }
    return FindBytes(OpenForSelf(std::string(AssetPath::Folder(path))), path);
}

// Opens no bundle, so it is also true for a file whose bundle is not on the device, where Read
// throws.
bool AssetSources::Contains(std::string_view path) {
    const auto holdsPath = [&](const Bundle* bundle) { return bundle->Files().contains(path); };
    return memoryFiles.contains(path) || IsPackaged(path) || std::ranges::any_of(openBundles, holdsPath);
}

std::set<std::string> AssetSources::AllPaths() {
    std::set<std::string> paths(Catalogue().resources.begin(), Catalogue().resources.end());
    for (const auto& [bundleName, entry] : Catalogue().bundles) {
        for (const std::string& fileName : entry.assets) {
            paths.insert(bundleName + "/" + fileName);
        }
    }
    for (const auto& [path, bytes] : memoryFiles) {
        paths.insert(path);
    }
    return paths;
}

std::vector<std::string> AssetSources::ResourcePaths() {
    std::vector<std::string> paths;
    for (const auto& [path, bytes] : memoryFiles) {
        if (path.starts_with(AssetPath::kResourcesPrefix)) {
            paths.push_back(path);
        }
    }
    paths.insert(paths.end(), Catalogue().resources.begin(), Catalogue().resources.end());
    return paths;
}

// The catalogue and the cached bundles came from the old folder, so both are dropped and read
// again at the next use. Files in memory, open bundles and the locator stay.
void AssetSources::Mount(const std::filesystem::path& folder, Assets::Reach newReach) {
    packageFolder = folder;
    isMounted = true;
    reach = newReach;
    catalogue.reset();
    selfOpened.clear();
}

const std::filesystem::path& AssetSources::PackageFolder() {
    if (!packageFolder) {
        packageFolder = AppFolders::Package();
    }
    return *packageFolder;
}

void AssetSources::Reset() {
    packageFolder.reset();
    isMounted = false;
    reach = Assets::Reach::BuiltIn;
    catalogue.reset();
    selfOpened.clear();
    memoryFiles.clear();
    locator = nullptr;
}

// Only the address is kept, so the bundle must be removed here before it is destroyed. Read asks
// open bundles first, which makes a cached copy of the same bundle needless.
void AssetSources::AddOpenBundle(const Bundle& bundle) {
    openBundles.push_back(&bundle);
    selfOpened.erase(bundle.Name());
}

void AssetSources::RemoveOpenBundle(const Bundle& bundle) {
    std::erase(openBundles, &bundle);
}

const PackageCatalogue& AssetSources::Catalogue() {
    if (catalogue) {
        return *catalogue;
    }
    // Filled in before the file is read, so a package without a catalogue counts as empty and is
    // not looked for again until Mount or Reset.
    catalogue.emplace();
    const std::filesystem::path file = PackageFolder() / PackageCatalogue::kFileName;
    if (const auto text = ReadPackageFile(file)) {
        EngineLog::Guarded("the package", [&] { ReadJson(*text, *catalogue, {.source = file.native()}); });
    }
    return *catalogue;
}

bool AssetSources::IsPackaged(std::string_view path) {
    if (path.starts_with(AssetPath::kResourcesPrefix)) {
        return std::ranges::count(Catalogue().resources, path) > 0;
    }
    const PackageCatalogue::Entry* entry = Catalogue().bundles.Find(AssetPath::Folder(path));
    return entry != nullptr && std::ranges::count(entry->assets, AssetPath::FileName(path)) > 0;
}

// Expects a bundle that the catalogue lists, which Read has checked through IsPackaged. A
// downloadable one is taken from the package only when the reach includes it, otherwise from where
// the locator says. A failure caches nothing, so a later call succeeds once the bundle has been
// downloaded.
const BundleFiles& AssetSources::OpenForSelf(const std::string& bundleName) {
    if (const auto found = selfOpened.find(bundleName); found != selfOpened.end()) {
        return found->second;
    }

    const PackageCatalogue::Entry& entry = Catalogue().bundles.at(bundleName);
    std::optional<std::filesystem::path> file;
    if (!entry.downloadable || reach == Assets::Reach::IncludingDownloadable) {
        file = PackageFolder() / entry.file;
    } else if (locator) {
        file = locator(bundleName);
    }
    if (!file) {
        throw AssetError(fmt::format("the bundle {} has not been downloaded", bundleName));
    }
    return selfOpened.emplace(bundleName, BundleFile::Read(*file)).first->second;
}

}  // namespace grix::engine
