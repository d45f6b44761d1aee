#pragma once

#include <any>
#include <array>
#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Enum.h"
#include "base/OrderedMap.h"
#include "base/TypeRegistry.h"

/// Describes each member under its own name, less a trailing underscore: `GRIX_FIELDS(archive, id, level, default_);`
#define GRIX_FIELDS(archive, ...) (archive).Fields(#__VA_ARGS__, __VA_ARGS__)

namespace grix {

class Archive;
class DateTime;
class TimeSpan;

/// A document that cannot be read. The message names the document and the key or offset.
class ArchiveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// How values of a type pass through an Archive. This header covers numbers, texts, enums, times, the standard
/// containers and pointers, and every class with one of these members:
///
///     void Describe(Archive&);       // a record: lists its fields
///     void DescribeValue(Archive&);  // stands for one value, such as a text: calls archive.Value() once
///
/// For any other type, specialise it with `static void Transfer(Archive&, T&)` and, if the type has a zero that a
/// writer may leave out, `static bool IsZero(const T&)`.
template <class T>
struct Codec;

template <class T>
concept Described = requires(T& record, Archive& archive) { record.Describe(archive); };

/// Objects that a Describe function or a Codec may need besides the document, found by their type.
class ArchiveContext {
public:
    template <class T>
    ArchiveContext& Add(T& object) {
        objects.emplace_back(&object);
        return *this;
    }

    template <class T>
    T* Find() const {
        for (const std::any& object : objects) {
            if (T* const* found = std::any_cast<T*>(&object)) {
                return *found;
            }
        }
        return nullptr;
    }

private:
    std::vector<std::any> objects;
};

/// Carries a record to or from a document. One Describe function per type serves both directions:
///
///     void LineupData::Describe(Archive& archive) {
///         GRIX_FIELDS(archive, id, unitIds, changedOn);
///         archive.Field("lock", lockId);
///     }
///
/// Reading fills the existing object, and an absent key keeps its value. A list, a map, an optional and a shared_ptr
/// are replaced whole; a nested record and the target of a unique_ptr are filled in place. Null empties what can be
/// empty and leaves the rest alone.
///
/// A writer that leaves defaults out omits a member that is zero, false, empty or null and also starts that way in a
/// new record, so what is read back is always what was written. It learns that from one default-constructed record of
/// each type; a field that is not a member of such a record is always written.
class Archive {
public:
    enum class Kind { Null, Bool, Integer, Real, Text, List, Object };
    enum class Shape { Record, List, Map };

    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;
    virtual ~Archive() = default;

    bool IsReading() const { return mode == Mode::Read; }
    bool IsWriting() const { return mode != Mode::Read; }

    /// Transfers one field of the current record. Returns whether the document has it.
    template <class T>
    bool Field(std::string_view key, T& value) {
        return TransferField(key, &value, kTypeOf<T>, FieldRule::Usual);
    }

    /// A field that is written even when it holds its default.
    template <class T>
    bool FieldAlways(std::string_view key, T& value) {
        return TransferField(key, &value, kTypeOf<T>, FieldRule::Always);
    }

    /// A field that starts at something other than zero, and is left out as a default while it still holds that.
    template <class T>
    bool FieldStartingAt(std::string_view key, T& value, const std::type_identity_t<T>& initial) {
        return !(mode == Mode::WriteWithoutDefaults && value == initial) && FieldAlways(key, value);
    }

    /// A field whose absence is an error.
    template <class T>
    void RequiredField(std::string_view key, T& value) {
        TransferField(key, &value, kTypeOf<T>, FieldRule::Required);
    }

    /// A field whose enums are written by name. Reading accepts names and numbers everywhere.
    template <class T>
    bool FieldByName(std::string_view key, T& value) {
        return TransferField(key, &value, kTypeOf<T>, FieldRule::EnumsByName);
    }

    /// What GRIX_FIELDS calls.
    template <class... T>
    void Fields(std::string_view names, T&... values) {
        (TransferField(TakeName(names), &values, kTypeOf<T>, FieldRule::Usual), ...);
    }

    /// Transfers the value at the current place in the document.
    template <class T>
    void Value(T& value) {
        Codec<T>::Transfer(*this, value);
    }

    /// Throws an ArchiveError that names the current place.
    [[noreturn]] void Fail(std::string_view problem) const;

    template <class T>
    T* FindContext() const {
        return context.Find<T>();
    }

    // What a format provides and a Codec calls. Describe functions seldom need more than CurrentKind.

    /// Reading: what the document holds at the current place, for a value that has several forms.
    virtual Kind CurrentKind() const = 0;
    virtual void WriteNull() = 0;
    virtual void Scalar(bool& value) = 0;
    virtual void Scalar(int64_t& value) = 0;
    virtual void Scalar(uint64_t& value) = 0;
    virtual void Scalar(float& value) = 0;
    virtual void Scalar(double& value) = 0;
    virtual void Scalar(std::string& value) = 0;
    virtual void Enumerator(int& value, const EnumTable& table) = 0;
    /// The current value as JSON text, byte for byte. The empty text stands for null.
    virtual void Raw(std::string& json) = 0;

    /// Opens the current value as a container, until Close. Takes the number of items or entries when writing, and
    /// returns it either way.
    virtual size_t Open(Shape shape, size_t size = 0) = 0;
    virtual void Close() = 0;
    /// Each of these moves into one value of the open container, until Leave: a record's field (unless it returns
    /// false), a list's next item, a map's next entry.
    virtual bool EnterField(std::string_view key) = 0;
    virtual void EnterItem() = 0;
    virtual void EnterEntry(std::string& key) = 0;
    virtual void Leave() = 0;

    bool IsReadingNull() const { return IsReading() && CurrentKind() == Kind::Null; }

    /// The operations of one type, so that the work on fields is compiled once and not for every record.
    struct Type {
        void (*transfer)(Archive& archive, void* value) = nullptr;
        bool (*isZero)(const void* value) = nullptr;
        // A record has these in place of the two above.
        void (*describe)(Archive& archive, void* record) = nullptr;
        const void* (*freshRecord)(const void* record) = nullptr;
        size_t size = 0;
    };

    template <class T>
    static const Type kTypeOf;

    /// Transfers a record. `initial` is what the reader's record will hold beforehand, if not that of a new one.
    void TransferRecord(void* record, const Type& type, const void* initial = nullptr);

protected:
    enum class Mode { Read, WriteAll, WriteWithoutDefaults };

    Archive(Mode mode, ArchiveContext context) : mode(mode), context(std::move(context)) {}

    /// The document and the place in it, for messages.
    virtual std::string Location() const = 0;

    bool enumsByName = false;

private:
    enum class FieldRule { Usual, Always, Required, EnumsByName };

    /// The record being written, beside one that holds the values its reader will start from.
    struct Baseline {
        const void* record = nullptr;
        const void* initial = nullptr;
        size_t size = 0;

        const void* InitialValueOf(const void* member) const;
    };

    static std::string_view TakeName(std::string_view& names);
    bool TransferField(std::string_view key, void* value, const Type& type, FieldRule rule);

    Mode mode;
    ArchiveContext context;
    Baseline baseline;
};

/// A JSON value that is carried as its exact text, as one under a digest must be.
struct RawJson {
    std::string text;

    void DescribeValue(Archive& archive) { archive.Raw(text); }
    bool operator==(const RawJson&) const = default;
};

namespace detail {

template <class T>
const void* FreshRecord([[maybe_unused]] const void* record) {
    if constexpr (std::is_default_constructible_v<T>) {
        if constexpr (std::is_polymorphic_v<T>) {
            if (typeid(*static_cast<const T*>(record)) != typeid(T)) {
                return nullptr;
            }
        }
        static const T fresh = T();
        return &fresh;
    } else {
        return nullptr;
    }
}

template <class T>
concept DescribedAsValue = requires(T& value, Archive& archive) { value.DescribeValue(archive); };

template <class T>
constexpr Archive::Type MakeArchiveType() {
    Archive::Type type;
    if constexpr (Described<T> && !DescribedAsValue<T>) {
        type.describe = [](Archive& archive, void* record) { static_cast<T*>(record)->Describe(archive); };
        type.freshRecord = &FreshRecord<T>;
        type.size = sizeof(T);
    } else {
        type.transfer = [](Archive& archive, void* value) { Codec<T>::Transfer(archive, *static_cast<T*>(value)); };
        if constexpr (requires(const T& value) { Codec<T>::IsZero(value); }) {
            type.isZero = [](const void* value) { return Codec<T>::IsZero(*static_cast<const T*>(value)); };
        }
    }
    return type;
}

void TransferInteger(Archive& archive, int64_t& value, int64_t min, int64_t max);
int64_t ParseIntegerKey(Archive& archive, std::string_view key, int64_t min, int64_t max);
int ParseEnumKey(Archive& archive, std::string_view key, const EnumTable& table);

/// Opens a list that must have exactly `size` items. Returns false for null.
bool OpenFixedList(Archive& archive, size_t size);

template <class T>
void TransferItem(Archive& archive, T& item) {
    archive.EnterItem();
    archive.Value(item);
    archive.Leave();
}

template <class Key>
std::string KeyToText(const Key& key) {
    if constexpr (NamedEnum<Key>) {
        return EnumName(key);
    } else if constexpr (std::integral<Key>) {
        return std::to_string(key);
    } else {
        return key;
    }
}

template <class Key>
Key KeyFromText([[maybe_unused]] Archive& archive, std::string& text) {
    if constexpr (NamedEnum<Key>) {
        return static_cast<Key>(ParseEnumKey(archive, text, EnumTable::Of<Key>()));
    } else if constexpr (std::integral<Key>) {
        using Limits = std::numeric_limits<Key>;
        return static_cast<Key>(ParseIntegerKey(archive, text, Limits::min(), Limits::max()));
    } else {
        return std::move(text);
    }
}

/// Transfers the null of an optional or a pointer. Returns false when there is a value to transfer.
template <class Holder>
bool TransferNull(Archive& archive, Holder& holder) {
    if (archive.IsReadingNull()) {
        holder.reset();
        return true;
    }
    if (archive.IsWriting() && !holder) {
        archive.WriteNull();
        return true;
    }
    return false;
}

template <class T>
concept Registered = requires { typename T::RegistryBase; };

template <Registered T>
std::unique_ptr<T> CreateNamedType(Archive& archive) {
    std::string name;
    archive.RequiredField("$type", name);
    auto created = TypeRegistry<typename T::RegistryBase>::Create(name);
    if (dynamic_cast<T*>(created.get()) == nullptr) {
        archive.Fail((created == nullptr ? "unknown type " : "a type that does not belong here: ") + name);
    }
    return std::unique_ptr<T>(dynamic_cast<T*>(created.release()));
}

/// Transfers the target of an owning pointer, making it first when reading.
template <class T, class Pointer>
void TransferTarget(Archive& archive, Pointer& pointer) {
    if constexpr (Registered<T>) {
        archive.Open(Archive::Shape::Record);
        if (archive.IsReading()) {
            pointer = CreateNamedType<T>(archive);
        } else {
            std::string name(TypeRegistry<typename T::RegistryBase>::NameOf(*pointer));
            Require(!name.empty(), "a type must be registered before it is written");
            archive.RequiredField("$type", name);
        }
        const_cast<T&>(*pointer).Describe(archive);
        archive.Close();
    } else {
        if constexpr (std::is_default_constructible_v<T>) {
            if (pointer == nullptr) {
                pointer = std::make_unique<T>();
            }
        }
        archive.Value(const_cast<T&>(Required(pointer)));
    }
}

template <class T>
struct ZeroWhenDefault {
    static bool IsZero(const T& value)
        requires std::equality_comparable<T> && std::is_default_constructible_v<T>
    {
        return value == T();
    }
};

}  // namespace detail

template <class T>
constexpr Archive::Type Archive::kTypeOf = detail::MakeArchiveType<T>();

template <Described T>
    requires(!detail::DescribedAsValue<T>)
struct Codec<T> {
    static void Transfer(Archive& archive, T& record) { archive.TransferRecord(&record, Archive::kTypeOf<T>); }
};

template <detail::DescribedAsValue T>
struct Codec<T> : detail::ZeroWhenDefault<T> {
    static void Transfer(Archive& archive, T& value) { value.DescribeValue(archive); }
};

template <class T>
    requires std::is_arithmetic_v<T>
struct Codec<T> : detail::ZeroWhenDefault<T> {
    static void Transfer(Archive& archive, T& value) {
        if constexpr (requires { archive.Scalar(value); }) {
            archive.Scalar(value);
        } else {
            int64_t wide = value;
            detail::TransferInteger(archive, wide, std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
            if (archive.IsReading()) {
                value = static_cast<T>(wide);
            }
        }
    }
};

template <class E>
    requires std::is_enum_v<E>
struct Codec<E> : detail::ZeroWhenDefault<E> {
    static void Transfer(Archive& archive, E& value) {
        auto number = static_cast<std::underlying_type_t<E>>(value);
        if constexpr (NamedEnum<E>) {
            archive.Enumerator(number, EnumTable::Of<E>());
        } else {
            archive.Value(number);
        }
        if (archive.IsReading()) {
            value = static_cast<E>(number);
        }
    }
};

template <>
struct Codec<std::string> {
    static void Transfer(Archive& archive, std::string& value) { archive.Scalar(value); }
    static bool IsZero(const std::string& value) { return value.empty(); }
};

/// ISO 8601 text. Reading also takes milliseconds since 1970, as a number or as text.
template <>
struct Codec<DateTime> {
    static void Transfer(Archive& archive, DateTime& value);
    static bool IsZero(const DateTime& value);
};

/// Text such as "1.02:03:04.5".
template <>
struct Codec<TimeSpan> {
    static void Transfer(Archive& archive, TimeSpan& value);
    static bool IsZero(const TimeSpan& value);
};

template <class T>
struct Codec<std::optional<T>> {
    static void Transfer(Archive& archive, std::optional<T>& value) {
        if (!detail::TransferNull(archive, value)) {
            archive.Value(archive.IsReading() ? value.emplace(T()) : *value);
        }
    }
    static bool IsZero(const std::optional<T>& value) { return !value; }
};

template <class T>
struct Codec<std::unique_ptr<T>> {
    static void Transfer(Archive& archive, std::unique_ptr<T>& pointer) {
        if (!detail::TransferNull(archive, pointer)) {
            detail::TransferTarget<std::remove_const_t<T>>(archive, pointer);
        }
    }
    static bool IsZero(const std::unique_ptr<T>& pointer) { return pointer == nullptr; }
};

template <class T>
struct Codec<std::shared_ptr<T>> {
    static void Transfer(Archive& archive, std::shared_ptr<T>& pointer) {
        if (archive.IsReading()) {
            // Whoever shares the old target keeps it unchanged.
            pointer.reset();
        }
        if (!detail::TransferNull(archive, pointer)) {
            detail::TransferTarget<std::remove_const_t<T>>(archive, pointer);
        }
    }
    static bool IsZero(const std::shared_ptr<T>& pointer) { return pointer == nullptr; }
};

template <class T>
struct Codec<std::vector<T>> {
    static void Transfer(Archive& archive, std::vector<T>& list) {
        const size_t size = archive.Open(Archive::Shape::List, list.size());
        if (archive.IsReading()) {
            list = std::vector<T>(size);
        }
        for (size_t index = 0; index < size; ++index) {
            if constexpr (std::is_same_v<T, bool>) {
                bool item = list[index];
                detail::TransferItem(archive, item);
                list[index] = item;
            } else {
                detail::TransferItem(archive, list[index]);
            }
        }
        archive.Close();
    }
    static bool IsZero(const std::vector<T>& list) { return list.empty(); }
};

template <class T, size_t Size>
struct Codec<std::array<T, Size>> {
    static void Transfer(Archive& archive, std::array<T, Size>& list) {
        if (!detail::OpenFixedList(archive, Size)) {
            return;
        }
        for (T& item : list) {
            if (archive.IsReading()) {
                item = T();
            }
            detail::TransferItem(archive, item);
        }
        archive.Close();
    }
};

/// A list of two.
template <class First, class Second>
struct Codec<std::pair<First, Second>> {
    static void Transfer(Archive& archive, std::pair<First, Second>& pair) {
        if (detail::OpenFixedList(archive, 2)) {
            detail::TransferItem(archive, pair.first);
            detail::TransferItem(archive, pair.second);
            archive.Close();
        }
    }
};

template <class T>
struct Codec<OrderedSet<T>> {
    static void Transfer(Archive& archive, OrderedSet<T>& set) {
        std::vector<T> items = set.values_container();
        archive.Value(items);
        if (archive.IsReading()) {
            set = OrderedSet<T>(items.begin(), items.end());
        }
    }
    static bool IsZero(const OrderedSet<T>& set) { return set.empty(); }
};

/// An object. Keys are texts, integers or enum names.
template <class Key, class T>
struct Codec<OrderedMap<Key, T>> {
    static void Transfer(Archive& archive, OrderedMap<Key, T>& map) {
        const size_t size = archive.Open(Archive::Shape::Map, map.size());
        if (archive.IsReading()) {
            map.clear();
            for (size_t index = 0; index < size; ++index) {
                std::string key;
                archive.EnterEntry(key);
                archive.Value(map[detail::KeyFromText<Key>(archive, key)]);
                archive.Leave();
            }
        } else {
            for (auto& [key, value] : map) {
                std::string text = detail::KeyToText(key);
                archive.EnterEntry(text);
                archive.Value(value);
                archive.Leave();
            }
        }
        archive.Close();
    }
    static bool IsZero(const OrderedMap<Key, T>& map) { return map.empty(); }
};

}  // namespace grix
