/*
 * Carries records, fields and a few special values between objects and a document, in whichever
 * direction the archive's mode sets. A record's describe function calls back into TransferField
 * for its fields, which either recurses into TransferRecord or hands the value to its codec. The
 * baseline follows that recursion, so that a writer leaving defaults out can compare a member with
 * what its reader will start from. Input that does not fit ends in Fail, which throws with the
 * current location.
 */
#include "base/Archive.h"

#include <charconv>

#include "base/DateTime.h"
#include "base/TimeSpan.h"

namespace grix {
namespace {

// Parsing must end exactly at the end of the text, so "12a", an empty text and a number too large
// for 64 bits all give nullopt.
std::optional<int64_t> WholeTextAsInteger(std::string_view text) {
    const char* end = text.data() + text.size();
    int64_t value = 0;
    const auto result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end ? std::optional(value) : std::nullopt;
}

}  // namespace

void Archive::Fail(std::string_view problem) const {
    const std::string location = Location();
    throw ArchiveError(location.empty() ? std::string(problem) : fmt::format("{}: {}", location, problem));
}

void Archive::TransferRecord(void* record, const Type& type, const void* initial) {
    if (IsReadingNull()) {
        return;
    }
    if (mode == Mode::WriteWithoutDefaults && initial == nullptr) {
        initial = type.freshRecord(record);
    }

    // A nested record replaces the baseline while its own fields pass, so the outer one is put
    // back for the fields that follow.
    const Baseline outer = std::exchange(baseline, {record, initial, type.size});
    Open(Shape::Record);
    type.describe(*this, record);
    Close();
    baseline = outer;
}

const void* Archive::Baseline::InitialValueOf(const void* member) const {
    // The subtraction is unsigned: a member that lies before the record wraps to a huge offset and
    // fails the size check, just as one beyond its end does.
    const uintptr_t offset = reinterpret_cast<uintptr_t>(member) - reinterpret_cast<uintptr_t>(record);
    return initial != nullptr && offset < size ? static_cast<const std::byte*>(initial) + offset : nullptr;
}

// Cuts the first name off the list: "id, default_" yields "id" and leaves " default_", which the
// next call turns into "default".
std::string_view Archive::TakeName(std::string_view& names) {
    const size_t comma = names.find(',');
    std::string_view name = names.substr(0, comma);
    names.remove_prefix(comma == std::string_view::npos ? names.size() : comma + 1);
    if (name.starts_with(' ')) {
        name.remove_prefix(1);
    }
    if (name.ends_with('_')) {
        name.remove_suffix(1);
    }
    return name;
}

bool Archive::TransferField(std::string_view key, void* value, const Type& type, FieldRule rule) {
    const void* initial = baseline.InitialValueOf(value);
    const bool mayOmit = rule != FieldRule::Always && rule != FieldRule::Required;
    // Both must be zero: a member now 0 that a new record starts at 5 has to be written, or
    // reading would bring back the 5.
    if (mayOmit && initial != nullptr && type.isZero != nullptr && type.isZero(value) && type.isZero(initial)) {
        return false;
    }
    if (!EnterField(key)) {
        if (rule == FieldRule::Required) {
            Fail(fmt::format("the key \"{}\" is missing", key));
        }
        return false;
    }

    // Once switched on, names also apply to everything nested inside this field, until the old
    // setting returns below.
    const bool outerEnumsByName = std::exchange(enumsByName, enumsByName || rule == FieldRule::EnumsByName);
    if (type.describe != nullptr) {
        TransferRecord(value, type, initial);
    } else {
        type.transfer(*this, value);
    }
    enumsByName = outerEnumsByName;
    Leave();
    return true;
}

void detail::TransferInteger(Archive& archive, int64_t& value, int64_t min, int64_t max) {
    archive.Scalar(value);
    if (value < min || value > max) {
        archive.Fail(fmt::format("{} is not between {} and {}", value, min, max));
    }
}

int64_t detail::ParseIntegerKey(Archive& archive, std::string_view key, int64_t min, int64_t max) {
    const std::optional<int64_t> value = WholeTextAsInteger(key);
    if (!value || *value < min || *value > max) {
        archive.Fail("the key is not a valid integer");
    }
    return *value;
}

int detail::ParseEnumKey(Archive& archive, std::string_view key, const EnumTable& table) {
    if (const std::optional<int> value = table.Parse(key, LetterCase::Ignore)) {
        return *value;
    }
    // A number needs only to fit an int; it is not checked against the table.
    const std::optional<int64_t> number = WholeTextAsInteger(key);
    if (!number || !std::in_range<int>(*number)) {
        archive.Fail(fmt::format("the key is no {}", table.TypeName()));
    }
    return static_cast<int>(*number);
}

// After true the list is still open, and the caller must close it.
bool detail::OpenFixedList(Archive& archive, size_t size) {
    if (archive.IsReadingNull()) {
        return false;
    }
    if (const size_t found = archive.Open(Archive::Shape::List, size); found != size) {
        archive.Fail(fmt::format("expected {} items but found {}", size, found));
    }
    return true;
}

void Codec<DateTime>::Transfer(Archive& archive, DateTime& value) {
    if (archive.IsReadingNull()) {
        return;
    }
    std::string text = archive.IsWriting() ? value.ToIsoString() : std::string();
    archive.Scalar(text);
    if (archive.IsWriting()) {
        return;
    }

    // Integers are tried first, so the text "2024" means 2024 milliseconds after the start of
    // 1970, not a year.
    if (const std::optional<int64_t> milliseconds = WholeTextAsInteger(text)) {
        value = DateTime::FromUnixMilliseconds(*milliseconds);
    } else if (const std::optional<DateTime> parsed = DateTime::TryParseIso(text)) {
        value = *parsed;
    } else {
        archive.Fail("expected a date");
    }
}

bool Codec<DateTime>::IsZero(const DateTime& value) {
    return value == DateTime();
}

void Codec<TimeSpan>::Transfer(Archive& archive, TimeSpan& value) {
    if (archive.IsReadingNull()) {
        return;
    }
    std::string text = archive.IsWriting() ? value.ToString() : std::string();
    archive.Scalar(text);
    if (archive.IsWriting()) {
        return;
    }

    const std::optional<TimeSpan> parsed = TimeSpan::TryParse(text);
    if (!parsed) {
        archive.Fail("expected a time span");
    }
    value = *parsed;
}

bool Codec<TimeSpan>::IsZero(const TimeSpan& value) {
    return value == TimeSpan();
}

}  // namespace grix
