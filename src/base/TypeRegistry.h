#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "base/OrderedMap.h"
#include "base/Require.h"

namespace grix {

/// Makes the subclasses of `Base` by name. Each folder fills it from one function:
///
///     void RegisterTargeterTypes() {
///         TypeRegistry<TargeterDefinition>::Register<RowTargeterDefinition>("RowTargeter");
///     }
///
/// A base class that declares `using RegistryBase = <itself>;` and a virtual Describe can be held in a described
/// unique_ptr or shared_ptr; the document then names the class under the key "$type".
/// Types are registered before other threads read the registry. Registering one again changes nothing.
template <class Base>
class TypeRegistry {
public:
    template <std::derived_from<Base> Type>
    static void Register(std::string_view name) {
        Add(name, {typeid(Type), []() -> Base* { return new Type(); }});
    }

    static bool Contains(std::string_view name) { return Get().byName.contains(name); }

    /// A new object of the named type, or null for an unknown name.
    static std::unique_ptr<Base> Create(std::string_view name) {
        const Entry* entry = Get().byName.Find(name);
        return std::unique_ptr<Base>(entry != nullptr ? entry->create() : nullptr);
    }

    /// The name under which the object's class was first registered; empty when it was not.
    static std::string_view NameOf(const Base& object) {
        const std::string* name = Get().names.Find(typeid(object));
        return name != nullptr ? std::string_view(*name) : std::string_view();
    }

    static std::vector<std::string> Names() { return Get().byName.Keys(); }

private:
    struct Entry {
        std::type_index type;
        Base* (*create)();
    };

    struct Tables {
        OrderedMap<std::string, Entry> byName;
        OrderedMap<std::type_index, std::string> names;
    };

    static Tables& Get() {
        static Tables tables;
        return tables;
    }

    static void Add(std::string_view name, const Entry& entry) {
        const Entry& registered = Get().byName.try_emplace(name, entry).first->second;
        Require(registered.type == entry.type, "two types are registered as " + std::string(name));
        Get().names.try_emplace(entry.type, name);
    }
};

}  // namespace grix
