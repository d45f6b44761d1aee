/*
 * Keeps shader values in a small list that is searched by id. Floats and colours are stored as
 * vectors, so all numeric getters and setters meet in GetVector and SetVector.
 */
#include "engine/render/materials/MaterialProperties.h"

#include <algorithm>
#include <set>

#include "base/Rounding.h"

namespace grix::engine {

PropertyId::PropertyId(std::string_view name) {
    static std::set<std::string, std::less<>> names;
    const auto known = names.find(name);
    // Ids are compared by the address of their name. That works because each text is held once and
    // a std::set neither moves its nodes nor, here, loses any.
    this->name = &*(known != names.end() ? known : names.emplace(name).first);
}

void MaterialProperties::SetFloat(PropertyId id, float value) {
    SetVector(id, {value, 0, 0, 0});
}

void MaterialProperties::SetColor(PropertyId id, const Color& value) {
    SetVector(id, {value.r, value.g, value.b, value.a});
}

void MaterialProperties::SetVector(PropertyId id, const Vector4& value) {
    FindOrAdd(id).numbers = value;
}

void MaterialProperties::SetTexture(PropertyId id, std::shared_ptr<Texture> value) {
    FindOrAdd(id).texture = std::move(value);
}

int MaterialProperties::GetInt(PropertyId id) const {
    return TruncateToInt(GetFloat(id));
}

Color MaterialProperties::GetColor(PropertyId id) const {
    const Vector4 value = GetVector(id);
    return {value.x, value.y, value.z, value.w};
}

Vector4 MaterialProperties::GetVector(PropertyId id) const {
    // Find is virtual, so for a Material this also looks into the shader's defaults.
    const Entry* entry = Find(id);
    return entry != nullptr ? entry->numbers : Vector4();
}

std::shared_ptr<Texture> MaterialProperties::GetTexture(PropertyId id) const {
    const Entry* entry = Find(id);
    return entry != nullptr ? entry->texture : nullptr;
}

const MaterialProperties::Entry* MaterialProperties::Find(PropertyId id) const {
    for (const Entry& entry : entries) {
        if (entry.id == id) {
            return &entry;
        }
    }
    return nullptr;
}

MaterialProperties::Entry& MaterialProperties::FindOrAdd(PropertyId id) {
    // Searches its own entries rather than calling Find, or a write could land in the shader's
    // defaults. The reference holds until the next entry is added, which may move the list.
    const auto entry = std::ranges::find(entries, id, &Entry::id);
    return entry != entries.end() ? *entry : entries.emplace_back(Entry{id, {}, {}});
}

}  // namespace grix::engine
