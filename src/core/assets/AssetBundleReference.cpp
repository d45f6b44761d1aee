/*
 * Reads, writes and resolves references to assets. A reference carries a loaded object, an asset
 * path to look up later, or both. DescribeValue tells the hand-written text from the record form,
 * and a leading "@" in the text means that the asset isn't loaded now. The bundle and asset names
 * aren't stored in the reference: they come from AssetBundleReferencesDatabase at each call, so
 * that table must be loaded first.
 */
#include "core/assets/AssetBundleReference.h"

#include "base/Numbers.h"
#include "base/Strings.h"
#include "core/assets/AssetBundleReferencesDatabase.h"
#include "engine/assets/LazyAsset.h"
#include "engine/device/EditorMode.h"

namespace grix {
namespace {

/// A reference is written as one text by hand, and as a record of its fields when it is copied.
bool IsReadingText(const Archive& archive) {
    // Null counts as text too, and ReadReferenceText turns it into an empty string.
    return archive.IsReading() && archive.CurrentKind() != Archive::Kind::Object;
}

std::string ReadReferenceText(Archive& archive) {
    std::string text;
    if (!archive.IsReadingNull()) {
        archive.Scalar(text);
    }
    return text;
}

}  // namespace

void AssetGuidReference::Describe(Archive& archive) {
    GRIX_FIELDS(archive, guid);
}

void AssetGuidSubReference::Describe(Archive& archive) {
    GRIX_FIELDS(archive, guid, refId);
}

void RuntimeAssetBundleReference::Describe(Archive& archive) {
    GRIX_FIELDS(archive, assetBundleName, assetName);
}

// The inner braces fill the inherited `guid`; `refId` stays 0 and `blueprint` empty. An empty path
// still leaves `editorOnlyReference` set, which is why HasGuid checks the text as well.
AssetBundleReference::AssetBundleReference(std::string assetPath)
    : editorOnlyReference(AssetGuidSubReference{{std::move(assetPath)}}) {}

bool AssetBundleReference::IsBuiltIn() const {
    return HasGuid() && engine::Assets::IsOutsideBundles(editorOnlyReference->guid);
}

// Direct, empty and built-in references return before the lookup, so they log no error. The
// pointer leads into the table and must not be kept across a reset or reload of it.
const RuntimeAssetBundleReference* AssetBundleReference::GetRuntimeAssetBundleReference(bool logErrorIfNotFound) const {
    if (HasDirectReference() || !HasGuid() || IsBuiltIn()) {
        return nullptr;
    }
    return AssetBundleReferencesDatabase::Get(editorOnlyReference->guid, logErrorIfNotFound);
}

// Looks the reference up with logging on, so HasAssetBundle, and HasReference where it gets that
// far, can log an error for an unknown path.
std::string AssetBundleReference::AssetBundleName() const {
    const RuntimeAssetBundleReference* resolved = GetRuntimeAssetBundleReference();
    return resolved != nullptr ? resolved->assetBundleName : std::string();
}

std::string AssetBundleReference::AssetName() const {
    const RuntimeAssetBundleReference* resolved = GetRuntimeAssetBundleReference();
    return resolved != nullptr ? resolved->assetName : std::string();
}

engine::Object* AssetBundleReference::GetAssetInEditor(const engine::ObjectType& type) const {
    return engine::EditorMode::IsEnabled() && HasGuid() ? engine::Assets::LoadObject(editorOnlyReference->guid, type)
                                                        : nullptr;
}

void AssetBundleReference::DescribeValue(Archive& archive) {
    if (!IsReadingText(archive)) {
        archive.Open(Archive::Shape::Record);
        GRIX_FIELDS(archive, blueprint, editorOnlyReference);
        archive.Close();
        return;
    }

    const std::string text = ReadReferenceText(archive);
    *this = text.empty() ? AssetBundleReference() : AssetBundleReference(RemovePrefix(text, "@"));
    // Plain text is read a second time, now as the object itself. The path stays in
    // `editorOnlyReference` beside it, but GetRuntimeAssetBundleReference puts the direct object
    // first.
    if (!text.starts_with('@')) {
        archive.Value(blueprint);
        return;
    }

    // The text isn't empty here, so the constructor has set `editorOnlyReference`.
    std::string& guid = editorOnlyReference->guid;
    const std::size_t hash = guid.rfind('#');
    // "@ui/Shop.xml#3" becomes the path "ui/Shop.xml" with `refId` 3. If what follows the last "#"
    // isn't a number, as in "@ui/a#b.xml", it stays part of the path.
    if (const auto partId = hash != guid.npos ? TryParse<int>(guid.substr(hash + 1)) : std::nullopt) {
        editorOnlyReference->refId = *partId;
        guid.erase(hash);
    }
    engine::CheckLazyPath(archive, guid);
}

// A missing `editorOnlyReference` equals one with an empty path and `refId` 0. Direct objects are
// compared by address, not by content.
bool AssetBundleReference::operator==(const AssetBundleReference& other) const {
    const AssetGuidSubReference mine = editorOnlyReference.value_or(AssetGuidSubReference());
    const AssetGuidSubReference theirs = other.editorOnlyReference.value_or(AssetGuidSubReference());
    return blueprint.Get() == other.blueprint.Get() && mine.guid == theirs.guid && mine.refId == theirs.refId;
}

void AssetBundleBlueprintReference::DescribeValue(Archive& archive) {
    if (IsReadingText(archive)) {
        AssetBundleReference::DescribeValue(archive);
        // The base call assigns only the base part of this object, so without this line an earlier
        // `refId` would survive a new text.
        refId = editorOnlyReference ? editorOnlyReference->refId : 0;
        return;
    }
    archive.Open(Archive::Shape::Record);
    GRIX_FIELDS(archive, blueprint, editorOnlyReference, refId);
    archive.Close();
}

bool AssetReferenceExtension::HasGuidNullSafe(const AssetBundleReference* reference) {
    return reference != nullptr && reference->HasGuid();
}

// A path that the table doesn't know counts as empty, unless it is built-in or comes with a direct
// object.
bool AssetReferenceExtension::IsNullOrEmpty(const AssetBundleReference* reference) {
    return reference == nullptr || !reference->HasReference();
}

void ResourceBlueprintReference::DescribeValue(Archive& archive) {
    if (!IsReadingText(archive)) {
        archive.Open(Archive::Shape::Record);
        GRIX_FIELDS(archive, blueprint, resourceName);
        archive.Close();
        return;
    }

    const std::string text = ReadReferenceText(archive);
    *this = {};
    if (!text.starts_with('@')) {
        archive.Value(blueprint);
        return;
    }
    resourceName = engine::Resources::NameOf(text.substr(1));
    // With an empty name Get would just return null later, so the bad path is reported while it is
    // being read.
    if (resourceName.empty()) {
        archive.Fail("a built-in template lies below resources/");
    }
    engine::CheckLazyPath(archive, text.substr(1));
}

}  // namespace grix
