#include "base/Enum.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <utility>

#include "base/Require.h"

namespace grix {
namespace {

std::string_view WithoutPadding(std::string_view text) {
    constexpr std::string_view kPadding = " ()";
    const size_t first = text.find_first_not_of(kPadding);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kPadding) - first + 1);
}

/// Removes the text up to the first of the separators from `rest`, and returns it.
std::string_view TakeToken(std::string_view& rest, std::string_view separators) {
    const size_t end = rest.find_first_of(separators);
    const std::string_view token = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    return WithoutPadding(token);
}

std::string_view WithoutTrailingUnderscore(std::string_view name) {
    return name.ends_with('_') ? name.substr(0, name.size() - 1) : name;
}

char FoldedLetter(char letter) {
    return letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
}

std::optional<int> ParseIntegerLiteral(std::string_view text) {
    const bool isHex = text.starts_with("0x");
    const char* end = text.data() + text.size();
    int64_t value = 0;
    const auto result = std::from_chars(text.data() + (isHex ? 2 : 0), end, value, isHex ? 16 : 10);
    if (result.ec != std::errc() || result.ptr != end) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

}  // namespace

EnumTable::EnumTable(const EnumDeclaration& declaration) : typeName(declaration.name), isFlags(declaration.isFlags) {
    int next = 0;
    for (std::string_view rest = declaration.enumerators; !rest.empty();) {
        std::string_view enumerator = TakeToken(rest, ",");
        const std::string_view name = WithoutTrailingUnderscore(TakeToken(enumerator, "="));
        const int value = enumerator.empty() ? next : Evaluate(enumerator);
        entries.push_back({name, value});
        next = value + 1;
    }
}

bool EnumTable::IsDefined(int value) const {
    if (!isFlags) {
        return FindValue(value) != nullptr;
    }
    for (const Entry& entry : entries) {
        value &= ~entry.value;
    }
    return value == 0;
}

std::string EnumTable::NameOf(int value) const {
    if (const Entry* entry = FindValue(value)) {
        return std::string(entry->name);
    }
    if (!isFlags || value == 0) {
        return std::to_string(value);
    }

    std::vector<std::string_view> names;
    int unnamedBits = value;
    for (const Entry& entry : entries) {
        if (entry.value != 0 && (unnamedBits & entry.value) == entry.value) {
            names.push_back(entry.name);
            unnamedBits &= ~entry.value;
        }
    }
    return unnamedBits == 0 ? fmt::to_string(fmt::join(names, ", ")) : std::to_string(value);
}

std::optional<int> EnumTable::Parse(std::string_view name, LetterCase letterCase) const {
    int value = 0;
    do {
        const Entry* entry = FindName(isFlags ? TakeToken(name, ",|") : std::exchange(name, {}), letterCase);
        if (entry == nullptr) {
            return std::nullopt;
        }
        value |= entry->value;
    } while (!name.empty());
    return value;
}

const EnumTable::Entry* EnumTable::FindValue(int value) const {
    const auto found = std::ranges::find(entries, value, &Entry::value);
    return found == entries.end() ? nullptr : &*found;
}

const EnumTable::Entry* EnumTable::FindName(std::string_view name, LetterCase letterCase) const {
    auto found = std::ranges::find(entries, name, &Entry::name);
    if (found == entries.end() && letterCase == LetterCase::Ignore) {
        found = std::ranges::find_if(entries, [name](const Entry& entry) {
            return std::ranges::equal(entry.name, name, {}, FoldedLetter, FoldedLetter);
        });
    }
    return found == entries.end() ? nullptr : &*found;
}

int EnumTable::Evaluate(std::string_view expression) const {
    expression = WithoutPadding(expression);
    if (const size_t bar = expression.find('|'); bar != std::string_view::npos) {
        return Evaluate(expression.substr(0, bar)) | Evaluate(expression.substr(bar + 1));
    }
    if (const size_t shift = expression.find("<<"); shift != std::string_view::npos) {
        return Evaluate(expression.substr(0, shift)) << Evaluate(expression.substr(shift + 2));
    }
    if (const Entry* earlier = FindName(WithoutTrailingUnderscore(expression), LetterCase::Exact)) {
        return earlier->value;
    }
    if (const std::optional<int> literal = ParseIntegerLiteral(expression)) {
        return *literal;
    }
    FailRequirement(fmt::format("enum {} has the unsupported value '{}'", typeName, expression));
}

}  // namespace grix
