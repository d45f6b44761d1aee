#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

/// Declares an `enum class` over int that knows its names:
///
///     GRIX_ENUM(Rarity, Poor = -1, Common, Rare = 5, Epic);
///
///     EnumName(Rarity::Epic)       // "Epic"; fmt prints the same
///     ParseEnum<Rarity>("Rare")    // Rarity::Rare
///     EnumValues<Rarity>()         // all four, as declared
///
/// A value is an integer, an earlier enumerator, `a << b`, or several of these joined by `|`. A trailing underscore,
/// needed where C++ reserves the word, is no part of the name.
#define GRIX_ENUM(Name, ...) GRIX_DECLARE_ENUM(inline, false, Name, __VA_ARGS__)

/// GRIX_ENUM for an enum inside a class.
#define GRIX_NESTED_ENUM(Name, ...) GRIX_DECLARE_ENUM(friend, false, Name, __VA_ARGS__)

/// GRIX_ENUM for a set of bits. It has `|`, `&`, `~` and HasFlag, and a combination is named "Left, Top".
#define GRIX_FLAGS(Name, ...) GRIX_DECLARE_ENUM(inline, true, Name, __VA_ARGS__)

/// GRIX_FLAGS for an enum inside a class.
#define GRIX_NESTED_FLAGS(Name, ...) GRIX_DECLARE_ENUM(friend, true, Name, __VA_ARGS__)

#define GRIX_DECLARE_ENUM(linkage, isFlags, Name, ...)                               \
    enum class Name { __VA_ARGS__ };                                                 \
    [[maybe_unused]] linkage constexpr ::grix::EnumDeclaration DeclarationOf(Name) { \
        return {#Name, #__VA_ARGS__, isFlags};                                       \
    }                                                                                \
    static_assert(true)

namespace grix {

/// The source text of an enum, as the macros above capture it.
struct EnumDeclaration {
    std::string_view name;
    std::string_view enumerators;
    bool isFlags = false;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E value) { DeclarationOf(value); };

template <class E>
concept FlagsEnum = NamedEnum<E> && DeclarationOf(E{}).isFlags;

enum class LetterCase { Exact, Ignore };

/// The names and numbers of one enum. There is one table per enum, built on first use.
class EnumTable {
public:
    struct Entry {
        std::string_view name;
        int value = 0;
    };

    explicit EnumTable(const EnumDeclaration& declaration);

    template <NamedEnum E>
    static const EnumTable& Of() {
        static const EnumTable table(DeclarationOf(E{}));
        return table;
    }

    std::string_view TypeName() const { return typeName; }
    std::span<const Entry> Entries() const { return entries; }

    /// Whether the value has a name or, for flags, consists of named bits.
    bool IsDefined(int value) const;
    std::string NameOf(int value) const;
    std::optional<int> Parse(std::string_view name, LetterCase letterCase) const;

private:
    const Entry* FindValue(int value) const;
    const Entry* FindName(std::string_view name, LetterCase letterCase) const;
    int Evaluate(std::string_view expression) const;

    std::string_view typeName;
    bool isFlags;
    std::vector<Entry> entries;
};

/// The first name declared for the value, or its number when it has none.
template <NamedEnum E>
std::string EnumName(E value) {
    return EnumTable::Of<E>().NameOf(static_cast<int>(value));
}

/// The enumerator of that name. A number is not a name: see EnumFromNumber.
template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view name, LetterCase letterCase = LetterCase::Exact) {
    const std::optional<int> value = EnumTable::Of<E>().Parse(name, letterCase);
    return value ? std::optional(static_cast<E>(*value)) : std::nullopt;
}

template <NamedEnum E>
bool IsDefined(E value) {
    return EnumTable::Of<E>().IsDefined(static_cast<int>(value));
}

/// The enumerator with that number, if there is one.
template <NamedEnum E>
std::optional<E> EnumFromNumber(int number) {
    return EnumTable::Of<E>().IsDefined(number) ? std::optional(static_cast<E>(number)) : std::nullopt;
}

/// Every enumerator, in the order of declaration.
template <NamedEnum E>
const std::vector<E>& EnumValues() {
    static const std::vector<E> values = [] {
        std::vector<E> all;
        for (const EnumTable::Entry& entry : EnumTable::Of<E>().Entries()) {
            all.push_back(static_cast<E>(entry.value));
        }
        return all;
    }();
    return values;
}

template <class E>
    requires std::is_enum_v<E>
constexpr int ToInt(E value) {
    return static_cast<int>(value);
}

template <FlagsEnum E>
constexpr E operator|(E left, E right) {
    return static_cast<E>(ToInt(left) | ToInt(right));
}

template <FlagsEnum E>
constexpr E operator&(E left, E right) {
    return static_cast<E>(ToInt(left) & ToInt(right));
}

template <FlagsEnum E>
constexpr E operator~(E value) {
    return static_cast<E>(~ToInt(value));
}

template <FlagsEnum E>
constexpr E& operator|=(E& left, E right) {
    return left = left | right;
}

template <FlagsEnum E>
constexpr E& operator&=(E& left, E right) {
    return left = left & right;
}

/// Whether every bit of `flag` is set in `value`.
template <FlagsEnum E>
constexpr bool HasFlag(E value, E flag) {
    return (value & flag) == flag;
}

}  // namespace grix

template <grix::NamedEnum E>
struct fmt::formatter<E, char> : fmt::formatter<std::string_view> {
    auto format(E value, fmt::format_context& context) const {
        return fmt::formatter<std::string_view>::format(grix::EnumName(value), context);
    }
};
