/*
 * Finds, opens, records and closes asset bundles, with all state in one Registry object that the
 * functions fetch through Registry::Get. Initialize has to come first, because it stores the
 * folders and reads the manifest that turns plain bundle names into the versioned names used as
 * registry keys. A load then goes from name to file to open bundle to registry entry, either at
 * once in PreloadBundle or through a table of waiting callbacks in PreloadBundleAsync. Asset
 * lookups and unloads work from those entries. Failures are logged and come back as null or an
 * empty optional.
 */
#include "core/assets/AssetBundleManager.h"

#include "base/Bind.h"
#include "core/assets/AssetBundleRegistry.h"
#include "core/files/Json.h"
#include "core/files/ZTFileUtil.h"
#include "core/logging/ZTLogger.h"
#include "engine/scene/EngineLog.h"

namespace grix {
namespace AssetBundleManager {
namespace {

constexpr std::string_view bundlesPath = "Bundles/";
constexpr std::string_view customManifestFilename = "Manifest";
constexpr std::string_view buildInBundleDataFilename = "Bundles.json";
constexpr int kStartUpRecompressions = 200;

// Empty both when the resource is absent and when its text does not parse, so callers need a
// single check. The extension is dropped only for the resource lookup: "Bundles/Bundles.json" is
// read as "Bundles/Bundles".
template <class T>
std::optional<T> ReadBuiltInFile(const std::string& filename) {
    const std::optional<std::string> text = engine::Resources::ReadText(FilenameWithoutExtension(filename));
    try {
        return text ? std::optional(Json::DeserializeObject<T>(*text, filename)) : std::nullopt;
    } catch (const ArchiveError&) {
        // The reader has logged it.
        return std::nullopt;
    }
}

// Shared by the synchronous and asynchronous opens, so both choose the same file and both leave a
// log line when no recompressed copy was used.
std::filesystem::path ResolveFileToLoad(const std::string& nameWithHash) {
    bool optimized = false;
    std::filesystem::path file = GetAssetBundleFilePath(nameWithHash, &optimized);
    if (!optimized) {
        ZTLogger::LogDebug("Loaded unoptimized bundle {}", nameWithHash);
    }
    return file;
}

// Ends a load begun by PreloadBundleAsync, whose entry in m_LoadingAssetBundles must still exist,
// as its callbacks are taken from there.
void OnBundleArrived(const std::string& nameWithHash, std::shared_ptr<engine::Bundle> bundle) {
    if (bundle == nullptr) {
        Log(ZTLogType::Error, "Failed to load bundle: " + nameWithHash);
    } else {
        bundle->LoadAllAssets();
        // RegisterBundle insists on a new name, so a bundle that was registered while this load
        // was under way must not be registered again.
        if (!IsAssetBundleLoaded(nameWithHash)) {
            RegisterBundle(nameWithHash, bundle);
        }
    }

    // Taken out first: a callback that asks for the bundle again must not join a load that is over.
    const auto loading = Registry::Get().m_LoadingAssetBundles.extract(nameWithHash);
    // Callbacks run in the order they were added. After a failed load they still run, with null,
    // so each requester hears of the outcome.
    for (const BundleCallback& callback : loading.mapped().m_completeCallback) {
        engine::EngineLog::Guarded("a bundle callback", [&] { CallIfSet(callback, bundle.get()); });
    }
}

// Handed to the engine by Initialize. Empty for downloadable content that is not on disk;
// otherwise the path is built from the versioned name.
std::optional<std::filesystem::path> LocateDownloadedBundle(const std::string& bundleName) {
    return IsDlcAndDoesntExist(bundleName) ? std::nullopt
                                           : std::optional(GetAssetBundleFilePath(GetNameWithHash(bundleName)));
}

}  // namespace

// Created on the first call and kept in the same storage for the rest of the program, which lets
// Reset rebuild it in place.
Registry& Registry::Get() {
    static Registry registry;
    return registry;
}

void Initialize() {
    Initialize(AssetBundleUtility::GetPlatformName());
}

// May stop early when a built-in file cannot be read. IsInitialized is true even then, so
// GetManifest is the way to tell whether the manifest is there.
void Initialize(std::optional<std::string> platformName) {
    Registry& registry = Registry::Get();
    registry.initialized = true;
    registry.initializedAt = std::filesystem::file_time_type::clock::now();
    // Only provisional: on Linux no name is passed in, so this stays empty until the manifest
    // supplies its own platform name below.
    registry.platformName = platformName.value_or("");

    // The optimizer is built from the stored folder, so the paths are set and the folders created
    // before it.
    registry._streamAssetPath = GetBundlesStreamingAssetPath();
    registry._persistentDataPath = GetBundlesPersistentDataPath();
    registry._optimizedDataPath = GetBundlesOptimizedDataPath();
    ZTFileUtil::CreateDirectoryIfNotExists(registry._persistentDataPath);
    ZTFileUtil::CreateDirectoryIfNotExists(registry._optimizedDataPath);
    registry.bundleOptimizer.emplace(registry._optimizedDataPath, kStartUpRecompressions, std::nullopt,
                                     engine::Jobs::Priority::High);

    const std::optional<BuiltInBundleData> builtIn = LoadBuiltInBundleData();
    if (!builtIn) {
        ZTLogger::LogError("Failed to load BuiltInBundleData");
        return;
    }
    // The manifest's filename contains this hash, so the small bundle data file has to be read
    // before the manifest can be found.
    registry.manifestHash = builtIn->bundlesManifestHash;
    registry.bundlesInBuild = OrderedSet<std::string>(builtIn->bundlesInBuild.begin(), builtIn->bundlesInBuild.end());

    // The info object is built from a pointer to the manifest held in the registry, so it goes
    // before that manifest is replaced and is made again only after a successful read.
    registry.info.reset();
    registry.m_AssetBundleManifest = LoadManifest2(registry.manifestHash);
    if (!registry.m_AssetBundleManifest) {
        ZTLogger::LogError("Failed to load {}", GetCustomManifestFilename(registry.manifestHash));
        return;
    }
    registry.platformName = registry.m_AssetBundleManifest->platformName;
    registry.info.emplace(&*registry.m_AssetBundleManifest);
    engine::Assets::SetBundleLocator(LocateDownloadedBundle);
    RemoveOldDownloadedBundles();
}

// Clears just the flag and the name lookup. Open bundles and the manifest stay in the registry,
// while GetNameWithHash returns names unchanged from here on.
void Deinitialize() {
    Registry::Get().initialized = false;
    Registry::Get().info.reset();
}

// Destroys and rebuilds the registry at the same address, so nothing may use it between the two
// calls. The engine's locator and debugLog live outside it and are put back separately.
void Reset() {
    Registry& registry = Registry::Get();
    std::destroy_at(&registry);
    std::construct_at(&registry);
    engine::Assets::SetBundleLocator(nullptr);
    debugLog = false;
}

bool IsInitialized() {
    return Registry::Get().initialized;
}

std::string GetPlatformName() {
    return Registry::Get().platformName;
}

std::vector<std::string>& ActiveVariants() {
    return Registry::Get().m_ActiveVariants;
}

void OnApplicationQuit() {
    Registry::Get().appHasQuit = true;
}

// Does nothing until Initialize has created the optimizer.
void Update() {
    if (auto& optimizer = Registry::Get().bundleOptimizer) {
        optimizer->Update();
    }
}

std::string GetBuildInBundleDataFilename() {
    return std::string(bundlesPath).append(buildInBundleDataFilename);
}

// The hash "ab12" gives "Bundles/Manifest_ab12.json".
std::string GetCustomManifestFilename(const std::string& manifestHash) {
    return fmt::format("{0}_{1}.json", std::string(bundlesPath).append(customManifestFilename), manifestHash);
}

std::string FilenameWithoutExtension(const std::string& filename) {
    return std::filesystem::path(filename).replace_extension().generic_string();
}

std::optional<BuiltInBundleData> LoadBuiltInBundleData() {
    return ReadBuiltInFile<BuiltInBundleData>(GetBuildInBundleDataFilename());
}

std::optional<ZTAssetBundleManifest> LoadManifest(const std::string& filename) {
    return ReadBuiltInFile<ZTAssetBundleManifest>(filename);
}

std::optional<ZTAssetBundleManifest> LoadManifest2(const std::string& manifestHash) {
    return LoadManifest(GetCustomManifestFilename(manifestHash));
}

const ZTAssetBundleManifest* GetManifest() {
    const auto& manifest = Registry::Get().m_AssetBundleManifest;
    return manifest ? &*manifest : nullptr;
}

// The info object exists only once a manifest has been read; before that the name comes back as it
// was given.
std::string GetNameWithHash(const std::string& bundleName) {
    const auto& info = Registry::Get().info;
    return info ? info->GetNameWithHash(bundleName) : bundleName;
}

std::string GetBundleNameWithoutHash(const std::string& bundleNameWithHash) {
    return AssetBundleManifestInfo::GetBundleNameWithoutHash(bundleNameWithHash);
}

std::vector<std::string> GetAllBundleNames() {
    return GetManifest() != nullptr ? GetManifest()->assetBundles.Keys() : std::vector<std::string>();
}

// Looks the name up exactly as given, without adding a hash. With an empty built-in list every
// bundle counts as downloadable.
bool IsDlc(const std::string& assetBundleNameWithHash) {
    return !Registry::Get().bundlesInBuild.contains(assetBundleNameWithHash);
}

bool IsBundleLoaded(const std::string& bundleName) {
    return IsAssetBundleLoaded(GetNameWithHash(bundleName));
}

bool IsAssetBundleLoaded(const std::string& bundleNameWithHash) {
    return Registry::Get().m_LoadedAssetBundles.contains(bundleNameWithHash);
}

// The registry keeps ownership, so the pointer must not be held past the unloading of the bundle.
engine::Bundle* GetAssetBundle(const std::string& bundleNameWithHash) {
    const auto& loaded = Registry::Get().m_LoadedAssetBundles;
    const auto entry = loaded.find(bundleNameWithHash);
    return entry != loaded.end() ? entry->second.m_AssetBundle.get() : nullptr;
}

int GetNumLoadedAssetBundles() {
    return static_cast<int>(Registry::Get().m_LoadedAssetBundles.size());
}

// The name is resolved now and compared with versioned names later, so call this after the
// manifest has been read.
void PreserveBundle(const std::string& bundleName) {
    Registry::Get().m_PreserveBundles.insert(GetNameWithHash(bundleName));
}

// Neither consults nor changes the registry: a second call opens the file again, and the caller
// holds the result. The name must already be versioned.
std::shared_ptr<engine::Bundle> LoadBundle(const std::string& assetBundleNameWithHash, std::string_view logHint) {
    const std::filesystem::path file = ResolveFileToLoad(assetBundleNameWithHash);
    if (debugLog) {
        ZTLogger::LogDebug("LoadBundle({}) - {}", assetBundleNameWithHash, logHint);
    }
    return engine::Bundle::Open(file);
}

void LoadBundleAsync(const std::string& assetBundleNameWithHash,
                     std::function<void(std::shared_ptr<engine::Bundle>)> onDone) {
    const std::filesystem::path file = ResolveFileToLoad(assetBundleNameWithHash);
    if (debugLog) {
        ZTLogger::LogDebug("LoadBundleAsync({})", assetBundleNameWithHash);
    }
    engine::Bundle::OpenAsync(file, std::move(onDone));
}

// The new entry starts with a count of 1, so a single UnloadAssetBundleInternal is enough to close
// it.
void RegisterBundle(const std::string& bundleName, std::shared_ptr<engine::Bundle> bundleContent) {
    auto& loaded = Registry::Get().m_LoadedAssetBundles;
    const bool isNew = loaded.emplace(GetNameWithHash(bundleName), LoadedAssetBundle{std::move(bundleContent)}).second;
    Require(isNew, "a bundle is registered once");
}

engine::Bundle* PreloadBundle(const std::string& bundleName, bool loadAllAssets, std::string_view logHint) {
    const std::string nameWithHash = GetNameWithHash(bundleName);
    if (IsAssetBundleLoaded(nameWithHash)) {
        return nullptr;
    }
    // Opening it here as well would give two copies of one bundle, and the pending load would
    // arrive to find the name taken.
    if (Registry::Get().m_LoadingAssetBundles.contains(nameWithHash)) {
        ZTLogger::LogError("TRYING TO LOAD A BUNDLE SYNCHRONOUSLY WHILE ITS ALREADY LOADING ASYNC : {}", bundleName);
        return nullptr;
    }

    const std::shared_ptr<engine::Bundle> bundle = LoadBundle(nameWithHash, logHint);
    if (bundle == nullptr) {
        // The file is dealt with first, so listeners to the event run after a corrupt copy has
        // been deleted.
        HandleFailedToLoadBundle(nameWithHash);
        onFailLoadBundle(nameWithHash);
        return nullptr;
    }
    // A bundle that holds scenes is only opened, even when all assets were asked for.
    if (loadAllAssets && !bundle->HasScenes()) {
        if (debugLog) {
            ZTLogger::LogDebug("LoadAllAssets({}) -{}", nameWithHash, logHint);
        }
        bundle->LoadAllAssets();
    }
    RegisterBundle(nameWithHash, bundle);
    return bundle.get();
}

void PreloadBundleAsync(const std::string& bundleName, BundleCallback callback) {
    Registry& registry = Registry::Get();
    const std::string nameWithHash = GetNameWithHash(bundleName);
    if (engine::Bundle* bundle = GetAssetBundle(nameWithHash)) {
        CallIfSet(callback, bundle);
        return;
    }

    // The entry marks a load as under way. Three requests before the bundle arrives make one entry
    // with three callbacks, and only the first opens the file. The callback is stored before the
    // load starts, so it is there whenever the load ends.
    const auto [loading, isNew] = registry.m_LoadingAssetBundles.try_emplace(nameWithHash);
    loading->second.m_completeCallback.push_back(std::move(callback));
    if (isNew) {
        LoadBundleAsync(nameWithHash, Bind(&registry, [nameWithHash](std::shared_ptr<engine::Bundle> bundle) {
                            OnBundleArrived(nameWithHash, std::move(bundle));
                        }));
    }
}

engine::Object* LoadAsset(const std::string& bundleName, bool loadAllAssets, const std::string& assetName,
                          const engine::ObjectType& type) {
    const std::string nameWithHash = GetNameWithHash(bundleName);
    const auto logMissingBundle = [&] {
        engine::EngineLog::Error(
            fmt::format("Failed to get asset bundle '{}' while loading asset '{}'", bundleName, assetName));
    };
    // A bundle that is not open is logged and then loaded on the spot, so a missing preload costs
    // a blocking load rather than the asset.
    if (!IsAssetBundleLoaded(nameWithHash)) {
        logMissingBundle();
        PreloadBundle(bundleName, loadAllAssets, "LoadAsset");
    }
    // Looked up afresh, which serves both a bundle that was open before and one just loaded. It is
    // null if the load failed or an asynchronous one is still pending.
    const engine::Bundle* bundle = GetAssetBundle(nameWithHash);
    if (bundle == nullptr) {
        logMissingBundle();
        return nullptr;
    }

    engine::Object* asset = bundle->LoadAsset(assetName, type);
    if (asset == nullptr) {
        onFailLoadAsset(nameWithHash, assetName);
        engine::EngineLog::Error(
            fmt::format("Failed to load asset '{}' from asset bundle '{}'", assetName, bundleName));
    }
    return asset;
}

// The flag skips the check for the manifest's own load, when there cannot be a manifest yet.
void LoadAssetBundle(const std::string& /*assetBundleName*/, bool isLoadingAssetBundleManifest) {
    if (!isLoadingAssetBundleManifest && GetManifest() == nullptr) {
        engine::EngineLog::Error("Please initialize AssetBundleManifest by calling AssetBundleManager.Initialize()");
    }
}

void UnloadAssetBundle(const std::string& assetBundleName) {
    Registry& registry = Registry::Get();
    const std::string nameWithHash = GetNameWithHash(assetBundleName);
    if (registry.appHasQuit || !IsAssetBundleLoaded(nameWithHash) ||
        registry.m_PreserveBundles.contains(nameWithHash)) {
        return;
    }
    if (debugLog) {
        ZTLogger::LogDebug("UnloadAssetBundle({})", nameWithHash);
    }
    // The entry leaves the registry before the bundle closes, and the extracted node keeps the
    // bundle alive until Close returns. Dependencies are left alone.
    registry.m_LoadedAssetBundles.extract(nameWithHash).mapped().m_AssetBundle->Close(true);
}

// Null with an empty `error` means not ready yet; null with text means a recorded download error,
// which is checked first and wins even over an open bundle.
LoadedAssetBundle* GetLoadedAssetBundle(const std::string& assetBundleName, std::string& error) {
    Registry& registry = Registry::Get();
    const std::string nameWithHash = GetNameWithHash(assetBundleName);
    error.clear();
    if (const auto recorded = registry.m_DownloadingErrors.find(nameWithHash);
        recorded != registry.m_DownloadingErrors.end()) {
        error = recorded->second;
        return nullptr;
    }
    if (!IsAssetBundleLoaded(nameWithHash)) {
        return nullptr;
    }
    const auto dependencies = registry.m_Dependencies.find(nameWithHash);
    // Checks the recorded dependencies themselves, not what they depend on in turn. A bundle with
    // no record needs only to be open itself.
    if (dependencies != registry.m_Dependencies.end() && !std::ranges::all_of(dependencies->second, IsBundleLoaded)) {
        return nullptr;
    }
    return &registry.m_LoadedAssetBundles.at(nameWithHash);
}

void UnloadAssetBundleInternal(const std::string& assetBundleName) {
    auto& loaded = Registry::Get().m_LoadedAssetBundles;
    const auto entry = loaded.find(GetNameWithHash(assetBundleName));
    // An absent bundle is skipped before the count is touched. With a count of 2, the first call
    // leaves 1 and the second reaches 0 and closes the bundle.
    if (entry != loaded.end() && --entry->second.m_ReferencedCount == 0) {
        loaded.extract(entry).mapped().m_AssetBundle->Close(false);
    }
}

void UnloadDependencies(const std::string& assetBundleName) {
    // Taking the record out means that a second call finds nothing, so each dependency's count is
    // lowered once per record.
    if (const auto dependencies = Registry::Get().m_Dependencies.extract(GetNameWithHash(assetBundleName))) {
        std::ranges::for_each(dependencies.mapped(), UnloadAssetBundleInternal);
    }
}

// Everything but Error is written as information, so other log types lose their distinction here.
void Log(ZTLogType logType, std::string_view text) {
    engine::EngineLog::Write(logType == ZTLogType::Error ? engine::LogSeverity::Error : engine::LogSeverity::Info,
                             fmt::format("[AssetBundleManager] {}", text));
}

}  // namespace AssetBundleManager

std::optional<std::string> AssetBundleUtility::GetPlatformForAssetBundles(Platform platform) {
    switch (platform) {
        case Platform::OsxPlayer:
            return "OSX";
        case Platform::WindowsPlayer:
            return "Windows";
        case Platform::IPhonePlayer:
            return "iOS";
        case Platform::Android:
            return "Android";
        case Platform::WebGlPlayer:
            return "WebGL";
        default:
            return std::nullopt;
    }
}

// Linux falls to the default case above, so this is empty and Initialize takes the platform name
// from the manifest.
std::optional<std::string> AssetBundleUtility::GetPlatformName() {
    return GetPlatformForAssetBundles(Platform::LinuxPlayer);
}

}  // namespace grix
