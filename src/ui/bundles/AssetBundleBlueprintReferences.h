#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/assets/AssetBundleReference.h"
#include "engine/assets/Asset.h"
#include "engine/scene/Component.h"

namespace grix {

struct NamedAssetBundleBlueprintReference {
    std::string id;
    AssetBundleBlueprintReference reference;

    void Describe(Archive& archive);
};

struct NamedAssetBundleReference {
    std::string id;
    AssetBundleReference reference;

    void Describe(Archive& archive);
};

/// Downloadable templates that code and content ask for by name: intro characters, boss icons, creature boxes.
class AssetBundleBlueprintReferences : public engine::DataAsset {
public:
    void Describe(Archive& archive) override;

    /// Ids compare exactly, case included. Null when none matches.
    const AssetBundleBlueprintReference* GetNamed(std::string_view id) const;
    /// The fixed references, without the named ones.
    std::vector<const AssetBundleBlueprintReference*> GetAll() const;

    std::vector<NamedAssetBundleBlueprintReference> namedReferences;
    AssetBundleBlueprintReference zozazIntro;
    AssetBundleBlueprintReference dragonIntro;
    AssetBundleBlueprintReference dragonMap;
    AssetBundleBlueprintReference rizaredi;
    AssetBundleBlueprintReference pvpBossIconUnit;
    AssetBundleBlueprintReference guildChallangeBossIconUnit;
    AssetBundleBlueprintReference dwarf;
    AssetBundleBlueprintReference sacrificerUI;
    AssetBundleBlueprintReference sacrificerUIStencil;
    AssetBundleBlueprintReference raraUIStencil;
    AssetBundleBlueprintReference rara;
    AssetBundleBlueprintReference creatureBoxRed;
    AssetBundleBlueprintReference creatureBoxYellow;
    AssetBundleBlueprintReference creatureBoxGreen;
    AssetBundleBlueprintReference creatureBoxPurple;
};

/// Downloadable assets that code and content ask for by name.
class AssetBundleReferences : public engine::DataAsset {
public:
    void Describe(Archive& archive) override;

    const AssetBundleReference* GetNamed(std::string_view id) const;
    std::vector<const AssetBundleReference*> GetAll() const { return {}; }

    std::vector<NamedAssetBundleReference> namedReferences;
};

/// Marks what the content checks expect of a node in the editor; nothing at run time.
class AssertComponent : public Component {
public:
    void Describe(Archive& archive) override;

    bool assertEnabled = false;
    bool assertDisabled = false;
};

}  // namespace grix
