/*
 * Holds a JSON tree in a variant whose active alternative is the value's kind. Typed getters throw
 * on a wrong kind, while Find answers null. Parse leaves the reading to FromJson, and
 * DescribeValue serves both directions by visiting whichever alternative is held. The order of the
 * alternatives, of Kind and of the table in BecomeEmpty must stay the same.
 */
#include "base/JsonValue.h"

namespace grix {

JsonValue::JsonValue() = default;
JsonValue::JsonValue(std::nullptr_t) {}
JsonValue::JsonValue(int64_t number) : value(number) {}
JsonValue::JsonValue(double number) : value(number) {}
// Without this overload a literal would convert equally well to string_view and string, and the
// call would be ambiguous.
JsonValue::JsonValue(const char* text) : value(std::string(text)) {}
JsonValue::JsonValue(std::string_view text) : value(std::string(text)) {}
JsonValue::JsonValue(std::string text) : value(std::move(text)) {}
JsonValue::JsonValue(List list) : value(std::move(list)) {}
JsonValue::JsonValue(Object object) : value(std::move(object)) {}
JsonValue::JsonValue(const JsonValue& other) = default;
JsonValue::JsonValue(JsonValue&& other) noexcept = default;
JsonValue::~JsonValue() = default;

// By value, so that a tree may be assigned one of its own branches.
JsonValue& JsonValue::operator=(JsonValue other) noexcept {
    value = std::move(other.value);
    return *this;
}

JsonValue JsonValue::Parse(std::string_view text, std::string_view source) {
    return FromJson<JsonValue>(text, {.source = source});
}

JsonValue::Kind JsonValue::GetKind() const {
    return static_cast<Kind>(value.index());
}

template <class T>
const T& JsonValue::As(std::string_view expected) const {
    // The match is by exact type, with no conversion; `expected` only words the error.
    const T* held = std::get_if<T>(&value);
    if (held == nullptr) {
        throw ArchiveError(fmt::format("expected {} in a JSON value", expected));
    }
    return *held;
}

bool JsonValue::AsBool() const {
    return As<bool>("true or false");
}

int64_t JsonValue::AsInteger() const {
    return As<int64_t>("an integer");
}

double JsonValue::AsReal() const {
    // An integer is widened first, since As<double> would reject it. Beyond 2^53 the result may be
    // rounded.
    return GetKind() == Kind::Integer ? static_cast<double>(AsInteger()) : As<double>("a number");
}

const std::string& JsonValue::AsText() const {
    return As<std::string>("a text");
}

const JsonValue::List& JsonValue::AsList() const {
    return As<List>("a list");
}

JsonValue::List& JsonValue::AsList() {
    // as_const picks the const overload; without it this method would call itself forever.
    return const_cast<List&>(std::as_const(*this).AsList());
}

const JsonValue::Object& JsonValue::AsObject() const {
    return As<Object>("an object");
}

JsonValue::Object& JsonValue::AsObject() {
    return const_cast<Object&>(std::as_const(*this).AsObject());
}

const JsonValue* JsonValue::Find(std::string_view key) const {
    return IsObject() ? AsObject().Find(key) : nullptr;
}

JsonValue* JsonValue::Find(std::string_view key) {
    return IsObject() ? AsObject().Find(key) : nullptr;
}

JsonValue& JsonValue::operator[](std::string_view key) {
    // In save["hero"]["level"], a missing "hero" is added as null, and the second call turns it
    // into an object. Other kinds throw in AsObject.
    if (IsNull()) {
        value = Object();
    }
    return AsObject()[key];
}

void JsonValue::DescribeValue(Archive& archive) {
    // This must come before the visit, which chooses the type to read from the alternative then
    // held.
    if (archive.IsReading()) {
        BecomeEmpty(archive.CurrentKind());
    }
    std::visit(
        [&archive]<class T>(T& held) {
            if constexpr (!std::is_same_v<T, std::monostate>) {
                archive.Value(held);
            } else if (archive.IsWriting()) {
                archive.WriteNull();
            }
        },
        value);
}

bool JsonValue::operator==(const JsonValue& other) const {
    // So 1 equals 1.0, also inside lists and objects. Two integers skip this and compare exactly.
    if (IsNumber() && other.IsNumber() && GetKind() != other.GetKind()) {
        return AsReal() == other.AsReal();
    }
    return value == other.value;
}

void JsonValue::SetBool(bool flag) {
    value = flag;
}

void JsonValue::BecomeEmpty(Kind kind) {
    static const JsonValue kEmptyOfKind[] = {nullptr, false, 0, 0.0, "", List(), Object()};
    *this = kEmptyOfKind[static_cast<size_t>(kind)];
}

}  // namespace grix
