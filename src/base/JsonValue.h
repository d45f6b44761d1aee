#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/Json.h"
#include "base/OrderedMap.h"

namespace grix {

/// Any JSON value, for the few places that have no record to describe: migrations, free-form payloads, redaction.
///
///     JsonValue save = JsonValue::Parse(text);
///     if (const JsonValue* version = save.Find("version"); version != nullptr && version->AsInteger() < 15) {
///         save["hero"]["level"] = 1;
///     }
///     const JsonValue event = JsonValue::Object{{"name", "AppStart"}, {"cold", true}};
///     ToJson(save);
///
/// Asking for a kind that the value is not throws an ArchiveError, like any other broken input.
class JsonValue {
public:
    using Kind = Archive::Kind;
    using List = std::vector<JsonValue>;
    using Object = OrderedMap<std::string, JsonValue>;

    JsonValue();
    JsonValue(std::nullptr_t);
    JsonValue(int64_t number);
    JsonValue(double number);
    JsonValue(const char* text);
    JsonValue(std::string_view text);
    JsonValue(std::string text);
    JsonValue(List list);
    JsonValue(Object object);

    template <std::same_as<bool> Bool>
    JsonValue(Bool flag) : JsonValue() {
        SetBool(flag);
    }

    template <std::integral Integer>
        requires(!std::same_as<Integer, bool>)
    JsonValue(Integer number) : JsonValue(static_cast<int64_t>(number)) {}

    JsonValue(const JsonValue& other);
    JsonValue(JsonValue&& other) noexcept;
    JsonValue& operator=(JsonValue other) noexcept;
    ~JsonValue();

    static JsonValue Parse(std::string_view text, std::string_view source = {});

    /// The tree of a described value.
    template <class T>
    static JsonValue From(const T& value, const JsonWriteOptions& options = {}) {
        return Parse(ToJson(value, options));
    }

    /// The tree read as a described value.
    template <class T>
    T To(const JsonReadOptions& options = {}) const {
        return FromJson<T>(ToJson(*this), options);
    }

    Kind GetKind() const;
    bool IsNull() const { return GetKind() == Kind::Null; }
    bool IsBool() const { return GetKind() == Kind::Bool; }
    bool IsNumber() const { return GetKind() == Kind::Integer || GetKind() == Kind::Real; }
    bool IsText() const { return GetKind() == Kind::Text; }
    bool IsList() const { return GetKind() == Kind::List; }
    bool IsObject() const { return GetKind() == Kind::Object; }

    bool AsBool() const;
    int64_t AsInteger() const;
    /// Takes an integer too.
    double AsReal() const;
    const std::string& AsText() const;
    const List& AsList() const;
    List& AsList();
    const Object& AsObject() const;
    Object& AsObject();

    /// The member of that key; null when there is none or this is no object.
    const JsonValue* Find(std::string_view key) const;
    JsonValue* Find(std::string_view key);

    /// The member of that key, added if need be. A null value first becomes an object.
    JsonValue& operator[](std::string_view key);

    void DescribeValue(Archive& archive);
    bool operator==(const JsonValue& other) const;

private:
    void SetBool(bool flag);
    void BecomeEmpty(Kind kind);

    template <class T>
    const T& As(std::string_view expected) const;

    // In the order of Kind.
    std::variant<std::monostate, bool, int64_t, double, std::string, List, Object> value;
};

}  // namespace grix
