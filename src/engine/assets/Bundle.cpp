/*
 * Turns the files of an archive into an open Bundle, which is registered with the AssetStore until
 * it closes and loads its assets through that store. Reading is kept apart from construction, so
 * that OpenAsync can read in a job and build the Bundle in the callback on the main thread, where
 * the store must be used. Archive and asset errors are logged here and reach the caller as null or
 * false.
 */
#include "engine/assets/Bundle.h"

#include <algorithm>

#include "engine/assets/AssetStore.h"
#include "engine/scene/EngineLog.h"

namespace grix::engine {
namespace {

/// Empty when the file cannot be read.
BundleFiles ReadBundleOrLog(const std::filesystem::path& file) {
    try {
        return BundleFile::Read(file);
    } catch (const AssetError& error) {
        EngineLog::Error(std::string("Cannot open the bundle ") + error.what());
        return {};
    }
}

std::shared_ptr<Bundle> MakeBundle(BundleFiles files) {
    // No files means that reading failed, since BundleFile::Read refuses an empty archive. The
    // constructor requires at least one file.
    return files.empty() ? nullptr : std::make_shared<Bundle>(std::move(files));
}

Object* LoadBundledObject(std::string_view path) {
    try {
        // The default hold, ForTheRun, would count as a request by path and keep a template alive
        // after its bundle closes.
        return &AssetStore::Get().Load(path, AssetStore::Hold::ByBundle);
    } catch (const AssetError& error) {
        EngineLog::Error(error.what());
        return nullptr;
    }
}

}  // namespace

std::shared_ptr<Bundle> Bundle::Open(const std::filesystem::path& file) {
    return MakeBundle(ReadBundleOrLog(file));
}

void Bundle::OpenAsync(std::filesystem::path file, std::function<void(std::shared_ptr<Bundle>)> onDone) {
    // Carries the result from the job to the callback, which runs after it and moves the files
    // out.
    const auto files = std::make_shared<BundleFiles>();
    Jobs::Run([files, file = std::move(file)] { *files = ReadBundleOrLog(file); },
              [files, onDone = std::move(onDone)] { onDone(MakeBundle(std::move(*files))); });
}

void Bundle::RecompressAsync(std::filesystem::path source, std::filesystem::path target, Jobs::Priority priority,
                             std::function<void(bool)> onDone) {
    const auto success = std::make_shared<bool>(false);
    const auto rewrite = [success, source = std::move(source), target = std::move(target)] {
        try {
            // The source is read whole before writing starts, so source and target may be the same
            // file.
            BundleFile::Write(target, BundleFile::Read(source), BundleFile::Form::Fast);
            *success = true;
        } catch (const AssetError& error) {
            EngineLog::Error(std::string("Cannot recompress the bundle ") + error.what());
        }
    };
    Jobs::Run(rewrite, [success, onDone = std::move(onDone)] { onDone(*success); }, priority);
}

Bundle::Bundle(BundleFiles bundleFiles) : files(std::move(bundleFiles)) {
    Require(!files.empty(), "A bundle has files");
    // All files of a bundle share one folder, so the first will do: "ui/menu/icon.png" gives
    // "ui/menu".
    name = AssetPath::Folder(files.begin()->first);
    AssetStore::Get().AddOpenBundle(*this);
}

Bundle::~Bundle() {
    // Loaded objects stay. After an explicit Close this removes the bundle from the store a second
    // time, which the store has to accept.
    Close(false);
}

std::vector<std::string> Bundle::AssetNames() const {
    std::vector<std::string> names;
    for (const auto& [path, bytes] : files) {
        names.push_back(BundleFile::AssetName(path, files));
    }
    return names;
}

bool Bundle::HasScenes() const {
    return std::ranges::any_of(files, [](const auto& file) { return AssetPath::IsScene(file.first); });
}

Object* Bundle::LoadAsset(std::string_view assetName, const ObjectType& type) const {
    for (const auto& [path, bytes] : files) {
        // Both "icon" and "icon.png" find icon.png.
        if (AssetPath::IsScene(path) ||
            (AssetPath::Stem(path) != assetName && AssetPath::FileName(path) != assetName)) {
            continue;
        }
        Object* loaded = LoadBundledObject(path);
        // A match of another type does not end the search: with icon.json and icon.png in the
        // bundle, the type decides which one is returned, though both may get loaded.
        if (Object* selected = loaded != nullptr ? type.Select(*loaded) : nullptr) {
            return selected;
        }
    }
    return nullptr;
}

void Bundle::LoadAllAssets() const {
    for (const auto& [path, bytes] : files) {
        if (!AssetPath::IsScene(path)) {
            // The result is ignored, so one damaged asset is logged and the rest still load.
            LoadBundledObject(path);
        }
    }
}

void Bundle::Close(bool destroyObjects) {
    AssetStore::Get().RemoveOpenBundle(*this);
    // The member is emptied before the first Release, and the loop runs over the old map. Closing
    // again therefore releases nothing.
    for (const auto& [path, bytes] : std::exchange(files, {})) {
        if (destroyObjects) {
            AssetStore::Get().Release(path);
        }
    }
}

}  // namespace grix::engine
