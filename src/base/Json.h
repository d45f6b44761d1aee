#pragma once

#include <string>
#include <string_view>

#include "base/Archive.h"

// JSON text to and from anything that an Archive can carry:
//
//     const std::string text = ToJson(lineup, {.omitDefaults = true});
//     auto copy = FromJson<LineupData>(text, {.source = "lineup.json"});
//
// Reading is tolerant of form: a number may come as text and a text as a number, an enum by name or by number. All
// else that does not fit throws an ArchiveError with the key or offset, and may leave the record partly filled.

namespace grix {

struct JsonWriteOptions {
    bool omitDefaults = false;
    bool indent = false;
    bool enumsByName = false;
    ArchiveContext context = {};
};

struct JsonReadOptions {
    /// The file or message, for errors.
    std::string_view source = {};
    /// For our own assets: a key that no field reads, or an enum number without a name, is an error.
    bool strict = false;
    ArchiveContext context = {};
};

namespace detail {

using TransferFunction = void (*)(Archive& archive, void* value);

template <class T>
void TransferErased(Archive& archive, void* value) {
    archive.Value(*static_cast<T*>(value));
}

std::string WriteJsonText(void* value, TransferFunction transfer, const JsonWriteOptions& options);
void ReadJsonText(std::string_view text, void* value, TransferFunction transfer, const JsonReadOptions& options);

}  // namespace detail

template <class T>
std::string ToJson(const T& value, const JsonWriteOptions& options = {}) {
    // Describe serves both directions and so cannot be const; a writer changes nothing.
    return detail::WriteJsonText(const_cast<T*>(&value), &detail::TransferErased<T>, options);
}

/// Fills an existing value: what the text does not mention stays as it is.
template <class T>
void ReadJson(std::string_view text, T& value, const JsonReadOptions& options = {}) {
    detail::ReadJsonText(text, &value, &detail::TransferErased<T>, options);
}

template <class T>
T FromJson(std::string_view text, const JsonReadOptions& options = {}) {
    T value = T();
    ReadJson(text, value, options);
    return value;
}

/// A deep copy of everything that the value describes.
template <class T>
T Clone(const T& value, const ArchiveContext& context = {}) {
    return FromJson<T>(ToJson(value, {.context = context}), {.context = context});
}

/// The text as a JSON string, with its quotes. Bytes that are not UTF-8 become U+FFFD.
std::string QuoteJson(std::string_view text);

}  // namespace grix
