#pragma once

#include <concepts>
#include <string>
#include <string_view>

#include "battle/definitions/KeyValuePairs.h"

/// In the body of a definition whose fields may all be overridden: describes them and exposes them.
///
///     struct HealerBehaviorDefinition : UnitBehaviorDefinition {
///         int amount = 1;
///         bool healsSelf = false;
///
///         GRIX_EXPOSED_FIELDS(UnitBehaviorDefinition, amount, healsSelf);
///     };
///
/// A definition that keeps some fields to itself writes `Describe` and `Expose` by hand, with GRIX_FIELDS in each.
#define GRIX_EXPOSED_FIELDS(Base, ...)                         \
    void Describe(::grix::Archive& archive) override {         \
        Base::Describe(archive);                               \
        GRIX_FIELDS(archive, __VA_ARGS__);                     \
    }                                                          \
    void Expose(::grix::ObjectPopulator& populator) override { \
        Base::Expose(populator);                               \
        GRIX_FIELDS(populator, __VA_ARGS__);                   \
    }                                                          \
    static_assert(true)

namespace grix {

class ObjectPopulator;

/// A shared definition of which each user gets its own copy, with some fields overridden.
struct OverridableDefinition : ZTContentAsset {
    /// Lists the fields that may be overridden, those of the base class first.
    virtual void Expose(ObjectPopulator&) {}
};

/// Writes the values of a `KeyValuePairs` into the exposed fields of a definition. A value counts only when it is in
/// the list of the field's own type; fields of other types are never overridden.
class ObjectPopulator {
public:
    /// `Definition` must be the exact class of `definition`.
    template <std::derived_from<OverridableDefinition> Definition>
    static Definition CloneAndPopulate(const Definition& definition, const KeyValuePairs& data) {
        Definition copy = definition;
        PopulateObject(copy, data);
        return copy;
    }

    /// Throws when an object is not of its field's class.
    static void PopulateObject(OverridableDefinition& target, const KeyValuePairs& data);

    template <class T>
    void Field(std::string_view name, T& field) {
        const std::string key = keyPrefix + std::string(name);
        if constexpr (std::is_enum_v<T>) {
            if (const int* value = data.GetValue<int>(key)) {
                field = static_cast<T>(*value);
            }
        } else if constexpr (std::is_convertible_v<T, const DataAsset*>) {
            const DataAsset* const* value = data.GetValue<const DataAsset*>(key);
            if (value != nullptr && *value != nullptr) {
                field = &Required(dynamic_cast<T>(*value), "the object under " + key + " is of the wrong class");
            }
        } else if (const T* value = data.GetValue<T>(key); value != nullptr && !IsNullText(*value)) {
            field = *value;
        }
    }

    /// What GRIX_FIELDS calls.
    template <class... T>
    void Fields(std::string_view names, T&... fields) {
        (Field(TakeName(names), fields), ...);
    }

private:
    ObjectPopulator(const KeyValuePairs& data, std::string keyPrefix) : data(data), keyPrefix(std::move(keyPrefix)) {}

    static std::string_view TakeName(std::string_view& names);
    static bool IsNullText(const std::string& value) { return value == "null"; }
    static bool IsNullText(const auto&) { return false; }

    const KeyValuePairs& data;
    std::string keyPrefix;
};

}  // namespace grix
