// Any text is either read or refused with an ArchiveError, and what was read can be written and read again.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/DateTime.h"
#include "base/Json.h"
#include "base/JsonValue.h"
#include "base/Require.h"

namespace grix {
namespace {

GRIX_ENUM(Colour, Red, Green = 5);
GRIX_FLAGS(Edge, None = 0, Left = 1, Top = 2);

/// One field of each kind that the reader knows.
struct Everything {
    bool flag = true;
    int small = 1;
    int64_t big = 0;
    uint64_t positive = 0;
    float single = 0;
    double real = 0;
    std::string text;
    Colour colour = Colour::Red;
    Edge edges = Edge::None;
    std::optional<DateTime> time;
    TimeSpan span;
    std::array<int, 2> pair{};
    OrderedSet<std::string> set;
    OrderedMap<int, std::string> byNumber;
    OrderedMap<Colour, float> byColour;
    std::vector<Everything> children;
    std::unique_ptr<Everything> next;
    RawJson raw;
    JsonValue any;

    void Describe(Archive& archive) {
        GRIX_FIELDS(archive, flag, small, big, positive, single, real, text, colour, edges, time, span);
        GRIX_FIELDS(archive, pair, set, byNumber, byColour, children, next, raw, any);
    }
};

template <typename T>
void ReadAndWrite(std::string_view text, bool strict) {
    T value;
    try {
        ReadJson(text, value, {.strict = strict});
    } catch (const ArchiveError&) {
        return;
    }

    // One trip may still tidy the value: a negative zero, for one, is left out as a default.
    const std::string written = ToJson(FromJson<T>(ToJson(value, {.omitDefaults = true})), {.omitDefaults = true});
    Require(ToJson(FromJson<T>(written), {.omitDefaults = true}) == written, "what is written reads back the same");
}

}  // namespace
}  // namespace grix

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    grix::ReadAndWrite<grix::Everything>(text, false);
    grix::ReadAndWrite<grix::Everything>(text, true);
    grix::ReadAndWrite<grix::JsonValue>(text, false);
    return 0;
}
