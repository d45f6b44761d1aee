#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace grix::engine {

class Texture;

/// The name of a shader property, such as "_Color". Any text converts to one; keep the id to save the lookup.
class PropertyId {
public:
    PropertyId(std::string_view name);
    PropertyId(const std::string& name) : PropertyId(std::string_view(name)) {}
    PropertyId(const char* name) : PropertyId(std::string_view(name)) {}

    const std::string& Name() const { return *name; }
    bool operator==(const PropertyId&) const = default;

private:
    const std::string* name;
};

/// Named values for a shader: those of a material, the global ones, or a block with which one renderer overrides its
/// material. A value that was never set reads as zero or null.
class MaterialProperties {
public:
    struct Entry {
        PropertyId id;
        /// A float is the x; a colour is (r, g, b, a).
        Vector4 numbers;
        std::shared_ptr<Texture> texture;

        bool operator==(const Entry&) const = default;
    };

    void SetFloat(PropertyId id, float value);
    void SetInt(PropertyId id, int value) { SetFloat(id, static_cast<float>(value)); }
    void SetColor(PropertyId id, const Color& value);
    void SetVector(PropertyId id, const Vector4& value);
    void SetTexture(PropertyId id, std::shared_ptr<Texture> value);

    float GetFloat(PropertyId id) const { return GetVector(id).x; }
    int GetInt(PropertyId id) const;
    Color GetColor(PropertyId id) const;
    Vector4 GetVector(PropertyId id) const;
    std::shared_ptr<Texture> GetTexture(PropertyId id) const;

    bool HasProperty(PropertyId id) const { return Find(id) != nullptr; }
    virtual const Entry* Find(PropertyId id) const;

    /// Of the values that were set here.
    bool IsEmpty() const { return entries.empty(); }
    void Clear() { entries.clear(); }

    MaterialProperties() = default;
    MaterialProperties(const MaterialProperties&) = default;
    MaterialProperties& operator=(const MaterialProperties&) = default;
    virtual ~MaterialProperties() = default;

    bool operator==(const MaterialProperties&) const = default;

private:
    Entry& FindOrAdd(PropertyId id);

    std::vector<Entry> entries;
};

}  // namespace grix::engine
