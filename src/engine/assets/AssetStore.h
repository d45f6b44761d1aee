#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetSources.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Package.h"
#include "engine/scene/Node.h"

namespace grix::engine {

class Theme;
struct TemplateInterface;

/// What stands behind the Assets functions. Internal to the asset code.
class AssetStore {
public:
    /// Who keeps a template alive: its bundle, or also someone who asked for it by path.
    enum class Hold { ByBundle, ForTheRun };

    static AssetStore& Get();
    ~AssetStore();

    /// The main object of a file, or with "#Name" a part of it. Throws an AssetError.
    Object& Load(std::string_view path, Hold hold = Hold::ForTheRun);
    /// Throws an AssetError when there is no such file.
    AssetFile ReadFile(std::string_view path);
    bool Exists(std::string_view path);
    std::string PathOf(const Object& object) const;

    /// Reads a data asset that is written in place, at the archive's current value.
    DataAsset& ReadInPlace(Archive& archive, const ObjectType& expected);
    /// The file being loaded; empty outside a load.
    std::string CurrentFile() const { return loading.empty() ? std::string() : loading.back(); }
    /// What a template offers to those that include it. Throws an AssetError while it is still being loaded.
    const TemplateInterface& LoadForInclusion(std::string_view path);
    const Theme& GetTheme();

    void AddOpenBundle(const Bundle& bundle) { sources.AddOpenBundle(bundle); }
    void RemoveOpenBundle(const Bundle& bundle) { sources.RemoveOpenBundle(bundle); }
    void Release(const std::string& path);
    /// Of every asset that it owns; the templates stay.
    void ReleaseAssetMemory();
    void ForgetLoaded();
    /// Of the one file, which loads afresh at its next use; what was loaded with it keeps what it had.
    void Forget(const std::string& path);

    AssetSources sources;
    std::map<std::string, AssetLoader> loadersBySuffix;
    std::map<std::string, AssetLoader> loadersByScheme;

private:
    struct Entry {
        Ref<Object> object;
        Hold hold = Hold::ByBundle;
        /// Of a template, once it is complete.
        std::shared_ptr<const TemplateInterface> templateInterface;
    };

    Object& LoadFile(const std::string& path);
    Object& Create(const std::string& path);
    Object& FindPart(Object& whole, std::string_view path, std::string_view partName);
    Object& CreateTemplate(const AssetFile& file);
    DataAsset& ReadDataAsset(Archive& archive, const std::string& path, const ObjectType* expected);
    Asset& Keep(std::unique_ptr<Asset> asset, const std::string& path);
    const AssetLoader* FindScheme(std::string_view path) const;
    void RunLoadedHooks();

    std::map<std::string, Entry, std::less<>> entries;
    std::vector<std::unique_ptr<Asset>> ownedAssets;
    std::vector<std::string> loading;
    std::vector<DataAsset*> awaitingLoadedHook;
    std::unique_ptr<Theme> theme;
};

}  // namespace grix::engine
