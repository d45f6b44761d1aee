/*
 * Carries a component's described fields into a tree of FieldValues and back. CaptureFields and
 * ApplyFields pass the same Describe a writer or a reader. Both archives keep a stack of levels
 * whose last entry is the current value: entering a field or item pushes, Leave pops. Levels point
 * into the items vectors, so a vector must not grow while one of its items is on the stack.
 */
#include "engine/scene/FieldArchive.h"

#include <algorithm>

#include "base/Numbers.h"
#include "base/Strings.h"
#include "engine/scene/Lifecycle.h"

namespace grix::engine {

FieldValue FieldValue::Record(std::string key, std::string origin) {
    return {.kind = Archive::Kind::Object, .key = std::move(key), .origin = std::move(origin)};
}

FieldValue FieldValue::Text(std::string key, std::string text, std::string origin) {
    return {
        .kind = Archive::Kind::Text, .key = std::move(key), .content = std::move(text), .origin = std::move(origin)};
}

FieldValue* FieldValue::Find(std::string_view itemKey) {
    const auto found = std::ranges::find(items, itemKey, &FieldValue::key);
    return found != items.end() ? &*found : nullptr;
}

void FieldValue::Set(FieldValue item) {
    if (FieldValue* existing = Find(item.key)) {
        *existing = std::move(item);
    } else {
        items.push_back(std::move(item));
    }
}

namespace {

/// Room for the fields of most records, so that a copy's capture does not move its values as they are added.
constexpr std::size_t kRecordFields = 16;
/// Deeper than most records nest.
constexpr std::size_t kLevels = 8;

}  // namespace

FieldArchive::FieldArchive(Mode mode, FieldValue& record, ArchiveContext context) : Archive(mode, std::move(context)) {
    levels.reserve(kLevels);
    levels.push_back({&record});
}

// Gives the origin of the deepest value that has one, then the keys on the way down: origin "a:4"
// with keys "body" and "mass" gives "a:4: body.mass". Values without a key, such as list items,
// add nothing.
std::string FieldArchive::Location() const {
    std::string origin;
    std::vector<std::string_view> keys;
    for (const Level& level : levels) {
        if (!level.value->origin.empty()) {
            origin = level.value->origin + ": ";
        }
        if (!level.value->key.empty()) {
            keys.push_back(level.value->key);
        }
    }
    return origin + Join(keys, ".");
}

size_t FieldWriter::Open(Shape shape, size_t size) {
    Current().kind = shape == Shape::List ? Kind::List : Kind::Object;
    // A record does not say how many fields it has.
    Current().items.reserve(shape == Shape::Record && size == 0 ? kRecordFields : size);
    return size;
}

// Appends without looking for an equal key. The pointer stays good because the next sibling is
// added only after Leave.
bool FieldWriter::EnterField(std::string_view key) {
    FieldValue& item = Current().items.emplace_back();
    item.key = key;
    levels.push_back({&item});
    return true;
}

template <class Stored, class T>
void FieldReader::ReadNumber(T& value, std::string_view expected) {
    // A captured value has the type FieldWriter stored and is only cast; anything else must be
    // text, or Scalar fails below.
    if (const Stored* stored = std::get_if<Stored>(&Current().content)) {
        value = static_cast<T>(*stored);
        return;
    }
    std::string text;
    Scalar(text);
    const std::optional<T> parsed = TryParse<T>(text);
    if (!parsed) {
        Fail(fmt::format("expected {} but found \"{}\"", expected, text));
    }
    value = *parsed;
}

void FieldReader::Scalar(bool& value) {
    ReadNumber<bool>(value, "true or false");
}

void FieldReader::Scalar(int64_t& value) {
    ReadNumber<int64_t>(value, "a whole number");
}

// FieldWriter stores unsigned numbers as int64_t, so that type is looked for. The largest uint64_t
// is held as -1 and the cast restores it.
void FieldReader::Scalar(uint64_t& value) {
    ReadNumber<int64_t>(value, "a whole number");
}

void FieldReader::Scalar(float& value) {
    ReadNumber<double>(value, "a number");
}

void FieldReader::Scalar(double& value) {
    ReadNumber<double>(value, "a number");
}

void FieldReader::Scalar(std::string& value) {
    const std::string* text = std::get_if<std::string>(&Current().content);
    if (text == nullptr) {
        Fail("this field takes a single value");
    }
    value = *text;
}

void FieldReader::Enumerator(int& value, const EnumTable& table) {
    if (const int64_t* number = std::get_if<int64_t>(&Current().content)) {
        value = static_cast<int>(*number);
        return;
    }
    std::string text;
    Scalar(text);
    const std::optional<int> parsed = table.Parse(text, LetterCase::Ignore);
    if (!parsed) {
        Fail(fmt::format("\"{}\" is no {}; use {}", text, table.TypeName(),
                         Join(table.Entries(), ", ", [](const EnumTable::Entry& entry) { return entry.name; })));
    }
    value = *parsed;
}

size_t FieldReader::Open(Shape shape, size_t /*size*/) {
    FieldValue& value = Current();
    levels.back().shape = shape;
    if (const std::string* text = std::get_if<std::string>(&value.content)) {
        if (shape != Shape::List && !text->empty()) {
            Fail("this field takes an element with attributes of its own");
        }
        // The text stays in content, so a second Open splits it again and must not add to the
        // first result. "a, b,,c" gives three items, each with the text's origin for error
        // messages.
        value.items.clear();
        for (std::string& item : Split(*text, ',', SplitOptions::TrimAndRemoveEmpty)) {
            value.items.push_back(FieldValue::Text({}, std::move(item), value.origin));
        }
    } else if (std::holds_alternative<FieldValue::Target>(value.content) && shape != Shape::List) {
        Fail("a node cannot be bound to this field");
    }
    return value.items.size();
}

void FieldReader::Close() {
    // EnterItem does not mark what it reads, so the check below would reject the items of a list
    // or map.
    if (levels.back().shape != Shape::Record) {
        return;
    }
    for (FieldValue& item : Current().items) {
        // Captured values have no origin and may be left unread.
        if (!item.isRead && !item.origin.empty()) {
            // Pushed so that Location names the unread item.
            levels.push_back({&item});
            Fail("there is no such field");
        }
    }
}

bool FieldReader::EnterField(std::string_view key) {
    // A copy asks for the fields in the order they were written, so the search starts after the last hit.
    Level& level = levels.back();
    std::vector<FieldValue>& items = level.value->items;
    // Goes around the items once. With a, b, c and a just read, asking for c tries b, then c;
    // asking for b next wraps to a, then finds b.
    for (std::size_t tried = 0; tried < items.size(); ++tried) {
        const std::size_t index = (level.nextItem + tried) % items.size();
        FieldValue& item = items[index];
        // A value with an origin is taken once, so asking again for a repeated key yields the next
        // item that has it.
        if (item.key == key && (!item.isRead || item.origin.empty())) {
            item.isRead = true;
            // Set before the push, which may move the levels and leave the reference dangling.
            level.nextItem = index + 1;
            levels.push_back({&item});
            return true;
        }
    }
    return false;
}

void FieldReader::EnterItem() {
    Level& level = levels.back();
    levels.push_back({&level.value->items.at(level.nextItem++)});
}

void FieldReader::EnterEntry(std::string& key) {
    EnterItem();
    key = Current().key;
}

FieldValue CaptureFields(const Component& component) {
    FieldValue record = FieldValue::Record();
    record.items.reserve(kRecordFields);
    FieldWriter writer(record);
    // Describe serves both directions and so cannot be const; a writer changes nothing.
    const_cast<Component&>(component).Describe(writer);
    return record;
}

// Reading marks items as read and splits texts, so the record cannot be const. If a value does not
// fit, the exception leaves before the component is notified.
void ApplyFields(Component& component, FieldValue& record) {
    FieldReader reader(record);
    component.Describe(reader);
    Lifecycle::NotifyFieldsChanged(component);
}

}  // namespace grix::engine
