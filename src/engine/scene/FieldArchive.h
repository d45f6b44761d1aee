#pragma once

#include <any>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "base/Archive.h"
#include "engine/scene/ObjectField.h"

namespace grix::engine {

/// Described fields held in memory: what a component wrote, to be read by its copy, or what a template says.
struct FieldValue {
    /// The target of a reference, and what the reference asks of it.
    struct Target {
        Object* object = nullptr;
        bool isRequired = false;
    };

    Archive::Kind kind = Archive::Kind::Null;
    /// Its key in the record or map that holds it.
    std::string key;
    std::variant<std::monostate, bool, std::int64_t, double, std::string, Target, std::any> content;
    std::vector<FieldValue> items;
    /// "file:line" for a value from a template. Such a value is read by one field only, and must be read.
    std::string origin;
    bool isRead = false;

    static FieldValue Record(std::string key = {}, std::string origin = {});
    static FieldValue Text(std::string key, std::string text, std::string origin = {});

    FieldValue* Find(std::string_view itemKey);
    /// Replaces the item of the same key, or appends.
    void Set(FieldValue item);
};

/// What the names in a template's fields mean at the place where they are written. Found in the archive's context.
class TemplateScope {
public:
    virtual ~TemplateScope() = default;

    /// The node for "#Name", "#Name/Child" or "." (the element's own). Fails the archive when there is none.
    virtual Node& FindNode(const Archive& archive, std::string_view reference) const = 0;
    /// The components whose methods can be named, nearest first: all enclosing ones, those of a class, or those of
    /// "#Node".
    virtual std::vector<Component*> Candidates(const Archive& archive, std::string_view qualifier) const = 0;
};

/// For each object of a tree that is being copied, its copy.
using CopyMap = std::unordered_map<const Object*, Object*>;

/// The half that FieldWriter and FieldReader share: the way down to the current value.
class FieldArchive : public Archive {
public:
    FieldValue& Current() const { return *levels.back().value; }
    Kind CurrentKind() const override { return Current().kind; }
    void Leave() override { levels.pop_back(); }

protected:
    struct Level {
        FieldValue* value = nullptr;
        Shape shape = Shape::Record;
        std::size_t nextItem = 0;
    };

    FieldArchive(Mode mode, FieldValue& record, ArchiveContext context);
    std::string Location() const override;

    std::vector<Level> levels;
};

/// Writes a record's fields into a FieldValue. It starts inside the record, so pass it straight to Describe.
class FieldWriter final : public FieldArchive {
public:
    explicit FieldWriter(FieldValue& record) : FieldArchive(Mode::WriteAll, record, {}) {}

    void WriteNull() override { Current().kind = Kind::Null; }
    void Scalar(bool& value) override { Put(Kind::Bool, value); }
    void Scalar(int64_t& value) override { Put(Kind::Integer, value); }
    void Scalar(uint64_t& value) override { Put(Kind::Integer, static_cast<int64_t>(value)); }
    void Scalar(float& value) override { Put(Kind::Real, static_cast<double>(value)); }
    void Scalar(double& value) override { Put(Kind::Real, value); }
    void Scalar(std::string& value) override { Put(Kind::Text, value); }
    void Enumerator(int& value, const EnumTable&) override { Put(Kind::Integer, static_cast<int64_t>(value)); }
    void Raw(std::string& json) override { Put(Kind::Text, json); }
    size_t Open(Shape shape, size_t size) override;
    void Close() override {}
    bool EnterField(std::string_view key) override;
    void EnterItem() override { EnterField({}); }
    void EnterEntry(std::string& key) override { EnterField(key); }

    template <class T>
    void Put(Kind kind, T value) {
        Current().kind = kind;
        Current().content.emplace<T>(std::move(value));
    }
};

/// Reads a record's fields from a FieldValue. It starts inside the record, so pass it straight to Describe. A text is
/// read as whatever its field needs, a list included (its items are separated by commas).
class FieldReader final : public FieldArchive {
public:
    explicit FieldReader(FieldValue& record, ArchiveContext context = {})
        : FieldArchive(Mode::Read, record, std::move(context)) {}

    void WriteNull() override {}
    void Scalar(bool& value) override;
    void Scalar(int64_t& value) override;
    void Scalar(uint64_t& value) override;
    void Scalar(float& value) override;
    void Scalar(double& value) override;
    void Scalar(std::string& value) override;
    void Enumerator(int& value, const EnumTable& table) override;
    void Raw(std::string& json) override { Scalar(json); }
    size_t Open(Shape shape, size_t size) override;
    void Close() override;
    bool EnterField(std::string_view key) override;
    void EnterItem() override;
    void EnterEntry(std::string& key) override;

private:
    template <class Stored, class T>
    void ReadNumber(T& value, std::string_view expected);
};

/// For the Codec of a copyable value type: when a component is being copied, passes the value in one piece, which is
/// exact and fast. False for every other archive.
template <class T>
bool CarryWhole(Archive& archive, T& value) {
    if (auto* writer = dynamic_cast<FieldWriter*>(&archive)) {
        writer->Put(Archive::Kind::Text, std::any(value));
        return true;
    }
    auto* reader = dynamic_cast<FieldReader*>(&archive);
    const std::any* whole = reader != nullptr ? std::get_if<std::any>(&reader->Current().content) : nullptr;
    if (const T* carried = std::any_cast<T>(whole)) {
        value = *carried;
        return true;
    }
    return false;
}

/// The described fields of a component, by key.
FieldValue CaptureFields(const Component& component);

/// Writes the fields that `record` holds into a component and tells it so. Throws an ArchiveError for a value that does
/// not fit.
void ApplyFields(Component& component, FieldValue& record);

}  // namespace grix::engine
