#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/scene/Jobs.h"

namespace grix::engine {

/// The content of a bundle, by asset path.
using BundleFiles = std::map<std::string, std::shared_ptr<const std::string>, std::less<>>;

/// The bundle's file: a zip archive. Any thread may use these; they throw an AssetError.
namespace BundleFile {

enum class Form {
    /// Deflated: how bundles are shipped.
    Compact,
    /// Stored as they are: the fastest to open.
    Fast,
};

/// Reads and checks the whole archive.
BundleFiles Read(const std::filesystem::path& file);
/// The file appears whole or not at all. Its folder is created.
void Write(const std::filesystem::path& file, const BundleFiles& files, Form form);

/// What an asset is called in its bundle: its file name without extensions, or all of it when another file there has
/// the same stem.
std::string AssetName(std::string_view path, const BundleFiles& files);

}  // namespace BundleFile

/// An open bundle. While it is, the asset store reads the files of its folder from it.
class Bundle {
public:
    /// Null, with a logged error, for a missing or damaged file.
    static std::shared_ptr<Bundle> Open(const std::filesystem::path& file);
    /// Reads in the background and calls back on the main thread in a later frame.
    static void OpenAsync(std::filesystem::path file, std::function<void(std::shared_ptr<Bundle>)> onDone);
    /// Rewrites a bundle in the fast form, in the background.
    static void RecompressAsync(std::filesystem::path source, std::filesystem::path target, Jobs::Priority priority,
                                std::function<void(bool success)> onDone);

    explicit Bundle(BundleFiles bundleFiles);
    Bundle(const Bundle&) = delete;
    Bundle& operator=(const Bundle&) = delete;
    ~Bundle();

    /// The folder it was packed from.
    const std::string& Name() const { return name; }
    const BundleFiles& Files() const { return files; }
    std::vector<std::string> AssetNames() const;
    bool HasScenes() const;

    /// Null when there is no asset of that name and type; a damaged one is logged too.
    Object* LoadAsset(std::string_view assetName, const ObjectType& type) const;
    /// All but the scenes.
    void LoadAllAssets() const;

    /// With `destroyObjects`, its assets release their memory and its templates are destroyed, except those that were
    /// asked for by path or that another asset refers to.
    void Close(bool destroyObjects);

private:
    std::string name;
    BundleFiles files;
};

}  // namespace grix::engine
