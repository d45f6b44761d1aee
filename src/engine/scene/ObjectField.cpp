/*
 * Carries a reference to an object through an archive. Writing hands over either the pointer
 * itself or an asset path; reading accepts a pointer, a null, a record in place or a path. Where a
 * node or an asset is named but a component or a part is wanted, ObjectType::Select finds the
 * match.
 */
#include "engine/scene/ObjectField.h"

#include <fmt/format.h>

#include "engine/assets/AssetStore.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldArchive.h"

namespace grix::engine {
namespace {

Object* SelectOrFail(const Archive& archive, const ObjectType& type, Object& object) {
    Object* selected = type.Select(object);
    if (selected == nullptr) {
        archive.Fail(fmt::format("{} is no {} and holds none", object.Name(), ShortTypeName(*type.info)));
    }
    return selected;
}

/// A target that a copy was given or a template has bound.
Object* ReadTarget(const Archive& archive, const ObjectType& type, Object* target) {
    // With a copy map, a target inside the copied tree is swapped for its copy, and one without an
    // entry passes unchanged, with no check of its type.
    const CopyMap* copies = archive.FindContext<CopyMap>();
    if (copies == nullptr) {
        return target != nullptr ? SelectOrFail(archive, type, *target) : nullptr;
    }
    const auto copy = copies->find(target);
    return copy != copies->end() ? copy->second : target;
}

Object* ReadPath(const Archive& archive, const ObjectType& type, const std::string& path) {
    if (path.empty()) {
        return nullptr;
    }
    if (path.starts_with('@')) {
        archive.Fail("this field loads with its holder, so its path has no \"@\"");
    }
    const TemplateScope* scope = archive.FindContext<const TemplateScope>();
    // Within a template, "." and "#Part" are looked up among its own nodes. Elsewhere "#Part" is
    // joined to the current file, so that "menu" and "#Part" give "menu#Part".
    if (scope != nullptr && (path == "." || path.starts_with('#'))) {
        return SelectOrFail(archive, type, scope->FindNode(archive, path));
    }

    try {
        return &Assets::RequireObject(path.starts_with('#') ? AssetStore::Get().CurrentFile() + path : path, type);
    } catch (const AssetError& error) {
        archive.Fail(error.what());
    }
}

}  // namespace

Object* ObjectType::Select(Object& object) const {
    if (accepts(object)) {
        return &object;
    }
    // Stays empty for an object that is neither a node nor an asset, so the result is then null.
    std::vector<Object*> parts;
    if (const auto* node = dynamic_cast<Node*>(&object)) {
        parts = node->GetComponents<Object>();
    } else if (auto* asset = dynamic_cast<Asset*>(&object)) {
        parts = asset->Parts();
    }
    const auto found = std::ranges::find_if(parts, [&](Object* part) { return accepts(*part); });
    return found != parts.end() ? *found : nullptr;
}

void ObjectField::Transfer(Archive& archive) {
    // Must come before the IsWriting branch, which would reduce the target to a path.
    if (auto* writer = dynamic_cast<FieldWriter*>(&archive)) {
        writer->Put(Archive::Kind::Text, FieldValue::Target{target, isRequired});
        return;
    }
    if (archive.IsWriting()) {
        // A null target is written as an empty path, which ReadPath turns back into null.
        std::string path = target != nullptr ? Assets::PathOf(*target) : std::string();
        archive.Scalar(path);
        return;
    }

    auto* reader = dynamic_cast<FieldReader*>(&archive);
    // A field reader whose current value is no Target goes on to the forms below, like any other
    // archive.
    if (auto* given = reader != nullptr ? std::get_if<FieldValue::Target>(&reader->Current().content) : nullptr) {
        target = ReadTarget(archive, type, given->object);
    } else if (archive.IsReadingNull()) {
        target = nullptr;
    } else if (archive.CurrentKind() == Archive::Kind::Object) {
        target = SelectOrFail(archive, type, AssetStore::Get().ReadInPlace(archive, type));
    } else {
        std::string path;
        archive.Scalar(path);
        target = ReadPath(archive, type, path);
    }
}

}  // namespace grix::engine
