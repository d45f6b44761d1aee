/*
 * Builds a package in one pass over the source folders: it reads every accepted file into memory,
 * groups the files into bundles by folder, and names each bundle after a hash of its content. The
 * steps of Packer hand their results on through its members, so their order in Pack matters.
 * Bundles come before the manifests that describe them, manifests before the resources that carry
 * them, and the catalogue after both. Each step that produces a file records it in currentFiles,
 * and the last step deletes the files that are not recorded there.
 */
#include "core/assets/AssetPacker.h"

#include <algorithm>
#include <map>
#include <set>

#include "base/Json.h"
#include "base/Strings.h"
#include "core/assets/AssetBundleManager.h"
#include "core/assets/AssetBundleReferencesDatabase.h"
#include "core/files/Md5.h"
#include "core/files/ZTFileUtil.h"
#include "engine/assets/Package.h"

namespace grix::AssetPacker {
namespace {

namespace fs = std::filesystem;
namespace AssetPath = engine::AssetPath;

constexpr std::string_view kSettingsFile = "bundles.json";

struct PackSettings {
    std::vector<std::string> downloadable;

    void Describe(Archive& archive) { GRIX_FIELDS(archive, downloadable); }
};

// The dependencies are the direct ones, under plain folder names; versioned names are looked up
// only when the manifest entry is made.
struct BundlePlan {
    engine::BundleFiles files;
    std::string versionedName;
    std::set<std::string> dependencies;
};

// Lower case gives equal bytes a single spelling, which matters because the result becomes part of
// file names.
std::string HashOf(std::string_view bytes) {
    return ToLower(Md5::CreateMd5(bytes));
}

class Packer {
public:
    explicit Packer(fs::path folder) : packageFolder(std::move(folder)) {}

    // Serves one run per Packer, since the steps add to members that are never cleared.
    Report Pack(const std::vector<fs::path>& sourceFolders) {
        // A missing or empty folder is accepted. Any other must already hold a catalogue, because
        // RemoveStaleFiles will delete whatever this run does not produce.
        const bool isForeign = fs::exists(packageFolder) && !fs::is_empty(packageFolder) &&
                               !fs::exists(packageFolder / engine::PackageCatalogue::kFileName);
        if (isForeign) {
            throw std::runtime_error(packageFolder.string() + " holds something other than a package");
        }
        // Marks the folder as ours even if this run is interrupted.
        if (!fs::exists(packageFolder / engine::PackageCatalogue::kFileName)) {
            WriteIfChanged(engine::PackageCatalogue::kFileName, "{}");
        }

        for (const fs::path& folder : sourceFolders) {
            ReadSources(folder);
        }
        PlanBundles();
        WriteBundles();
        WriteManifests();
        WriteResources();
        WriteIfChanged(engine::PackageCatalogue::kFileName, ToJson(catalogue));
        // Has to stay last: a file written after this, or not yet recorded in currentFiles, would
        // count as stale.
        RemoveStaleFiles();
        return report;
    }

private:
    void ReadSources(const fs::path& folder) {
        // A source folder that does not exist adds nothing and is no error.
        if (!fs::is_directory(folder)) {
            return;
        }
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
            // Relative to its source folder and with forward slashes, so the same asset in two
            // source folders gives the same key and the clash is noticed below.
            const std::string path = entry.path().lexically_relative(folder).generic_string();
            if (!entry.is_regular_file() || path.ends_with(".md") || AssetPath::FileName(path).starts_with('.')) {
                continue;
            }
            // Shared, so that the source table and the bundle plan refer to one copy of the
            // content.
            const auto bytes = std::make_shared<const std::string>(ZTFileUtil::ReadAllBytes(entry.path()));
            // Tested before the folder check, which would otherwise reject this file for lying at
            // the root.
            if (path == kSettingsFile) {
                ReadJson(*bytes, settings, {.source = path, .strict = true});
            } else if (AssetPath::Folder(path).empty()) {
                throw std::runtime_error(path + " must lie in a folder, which names its bundle");
            } else if (!sources.emplace(path, bytes).second) {
                throw std::runtime_error(path + " comes from two source folders");
            }
        }
    }

    // Needs all sources to be read, because names in a text are recognised by looking them up
    // there. The first loop groups files and collects dependencies; the second hashes each bundle
    // once its file list is complete.
    void PlanBundles() {
        for (const auto& [path, bytes] : sources) {
            // Files under resources are scanned too, for the warnings; the bundles they name are
            // then dropped, as they belong to no bundle themselves.
            const std::set<std::string> needed = FindNamedBundles(path, *bytes);
            if (!path.starts_with(AssetPath::kResourcesPrefix)) {
                BundlePlan& bundle = bundles[std::string(AssetPath::Folder(path))];
                bundle.files.emplace(path, bytes);
                bundle.dependencies.insert(needed.begin(), needed.end());
            }
        }
        for (auto& [name, bundle] : bundles) {
            std::string digests;
            for (const auto& [path, bytes] : bundle.files) {
                // The path is hashed along with the content, so renaming a file also gives a new
                // version. Dependencies are left out: a change in another bundle does not alter
                // this one's name.
                digests += path + "\n" + HashOf(*bytes) + "\n";
            }
            bundle.versionedName = name + "_" + HashOf(digests);
            // Files of one folder may name each other, which is not a dependency on another
            // bundle.
            bundle.dependencies.erase(name);
        }
    }

    // Cuts the text into words and looks each one up as a path. The text <Image
    // src="ui/icon.png"/> gives "Image", "src=", "ui/icon.png" and "/"; if "ui/icon.png" is a
    // source, the result holds "ui". Unknown words without an "@" are passed over silently, since
    // any ordinary text yields them.
    std::set<std::string> FindNamedBundles(const std::string& path, const std::string& text) {
        std::set<std::string> names;
        if (!path.ends_with(".xml") && !path.ends_with(".json")) {
            return names;
        }
        for (const std::string& word : SplitAny(text, "\"'<>,#; \t\r\n", SplitOptions::RemoveEmpty)) {
            if (sources.contains(word) && !word.starts_with(AssetPath::kResourcesPrefix)) {
                // The "@" keeps a word from matching a source path, so it adds no dependency and
                // is only checked. "@ui/missing.png" gives a warning, while a word without a slash
                // or with a colon does not. As "#" separates words, "@ui/a.xml#part" is checked as
                // "@ui/a.xml".
                names.emplace(AssetPath::Folder(word));
            } else if (word.starts_with('@') && ContainsText(word, "/") && !ContainsText(word, ":") &&
                       !sources.contains(word.substr(1))) {
                report.warnings.push_back(fmt::format("{}: there is no asset {}", path, word.substr(1)));
            }
        }
        return names;
    }

    // Adds direct and indirect dependencies to `found`, which also marks what has been visited and
    // so ends the recursion on cycles. If a needs b and b needs a, starting from a gives both,
    // which is why the caller removes the starting bundle.
    void CollectDependencies(const std::string& name, std::set<std::string>& found) const {
        for (const std::string& dependency : bundles.at(name).dependencies) {
            if (found.insert(dependency).second) {
                CollectDependencies(dependency, found);
            }
        }
    }

    std::vector<std::string> VersionedNames(const std::set<std::string>& names) const {
        std::vector<std::string> versioned;
        for (const std::string& name : names) {
            // Every dependency has a plan, because names are taken only from sources outside
            // resources; `at` would throw for another.
            versioned.push_back(bundles.at(name).versionedName);
        }
        return versioned;
    }

    bool IsDownloadable(const std::string& name) const {
        return std::ranges::any_of(settings.downloadable, [&](const std::string& folder) {
            // The added slash keeps the match to whole folder names: "music" covers "music" and
            // "music/battle" but not "music2".
            return name == folder || name.starts_with(folder + "/");
        });
    }

    void WriteBundles() {
        for (const auto& [name, bundle] : bundles) {
            engine::PackageCatalogue::Entry& entry = catalogue.bundles[name];
            entry.downloadable = IsDownloadable(name);
            if (entry.downloadable) {
                entry.file = fmt::format("{}/{}/{}", kDownloadableFolder, kPlatformName, bundle.versionedName);
            } else {
                entry.file = fmt::format("{}/{}{}", AssetBundleManager::kBundlesFolder, bundle.versionedName,
                                         AssetBundleManager::kBuiltInExtension);
                builtIn.bundlesInBuild.push_back(bundle.versionedName);
            }
            for (const auto& [path, bytes] : bundle.files) {
                entry.assets.emplace_back(AssetPath::FileName(path));
                // Uses the plain bundle name, so new content alone does not change the reference
                // table.
                references.Add(path, name, engine::BundleFile::AssetName(path, bundle.files));
            }

            // The name holds the hash of the content, so a file that is there is up to date.
            const fs::path file = packageFolder / entry.file;
            if (!fs::exists(file)) {
                engine::BundleFile::Write(file, bundle.files, engine::BundleFile::Form::Compact);
                ++report.writtenBundleCount;
            }
            // Recorded even when the write was skipped, or the unchanged bundle would be deleted
            // as stale.
            currentFiles.insert(file);
            ++report.bundleCount;

            std::set<std::string> all;
            CollectDependencies(name, all);
            all.erase(name);
            // Reads the size from disk, so the bundle must have been written by now.
            manifest.assetBundles[bundle.versionedName] = {bundle.versionedName, fs::file_size(file),
                                                           VersionedNames(bundle.dependencies), VersionedNames(all)};
        }
    }

    // Runs after WriteBundles has filled the manifest, the built-in list and the references, and
    // before WriteResources, which writes what is added here.
    void WriteManifests() {
        manifest.platformName = kPlatformName;
        const std::string manifestText = ToJson(manifest);
        // The manifest's hash goes into both its file name and the built-in data, so the manifest
        // text must be final before either is made.
        builtIn.bundlesManifestHash = HashOf(manifestText);
        AddResource(AssetBundleManager::GetCustomManifestFilename(builtIn.bundlesManifestHash), manifestText);
        AddResource(AssetBundleManager::GetBuildInBundleDataFilename(), ToJson(builtIn));

        engine::RegisterDataAssets<AssetBundleReferencesManifest>();
        const auto referencesManifest = std::make_shared<AssetBundleReferencesManifest>();
        references.PopulateManifest(*referencesManifest);
        AddResource(fmt::format("{}.json", AssetBundleReferencesManifestLoader::kResourceName),
                    ToJson(referencesManifest));
    }

    void AddResource(const std::string& name, std::string text) {
        // Replaces a source file of the same path, unlike ReadSources, which throws on a
        // duplicate.
        sources[std::string(AssetPath::kResourcesPrefix) + name] = std::make_shared<const std::string>(std::move(text));
    }

    void WriteResources() {
        for (const auto& [path, bytes] : sources) {
            if (path.starts_with(AssetPath::kResourcesPrefix)) {
                // The catalogue keeps the full path with its prefix, while the file on disk is
                // placed without it.
                catalogue.resources.push_back(path);
                WriteIfChanged(fs::path(engine::PackageCatalogue::kResourcesFolder) /
                                   RemovePrefix(path, AssetPath::kResourcesPrefix),
                               *bytes);
            }
        }
    }

    // An unchanged file is recorded but not rewritten, so its modification time stays as it was.
    void WriteIfChanged(const fs::path& name, std::string_view bytes) {
        const fs::path file = packageFolder / name;
        currentFiles.insert(file);
        if (!fs::exists(file) || ZTFileUtil::ReadAllBytes(file) != bytes) {
            ZTFileUtil::CreateDirectoryForFile(file);
            ZTFileUtil::WriteAllBytes(file, bytes);
        }
    }

    void RemoveStaleFiles() const {
        // Collected first and removed afterwards, so that the folder does not change under the
        // iterator. Directories stay, even when they end up empty.
        std::vector<fs::path> stale;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(packageFolder)) {
            if (entry.is_regular_file() && !currentFiles.contains(entry.path())) {
                stale.push_back(entry.path());
            }
        }
        for (const fs::path& file : stale) {
            fs::remove(file);
        }
    }

    fs::path packageFolder;
    PackSettings settings;
    engine::BundleFiles sources;
    std::map<std::string, BundlePlan> bundles;

    engine::PackageCatalogue catalogue;
    ZTAssetBundleManifest manifest;
    BuiltInBundleData builtIn;
    grix::bundles::AssetBundleReferences references;
    std::set<fs::path> currentFiles;
    Report report;
};

}  // namespace

Report Pack(const std::vector<fs::path>& sourceFolders, const fs::path& packageFolder) {
    return Packer(packageFolder).Pack(sourceFolders);
}

}  // namespace grix::AssetPacker
