/*
 * Turns layer names and numbers into indices of one 32-slot name table, and masks into text and
 * back. The table is a function static, so a name once given a layer keeps it until the program
 * ends. Reading a mask resolves each word through the same lookup, and may thereby claim layers.
 */
#include "engine/scene/Layers.h"

#include <algorithm>
#include <array>

#include "base/Archive.h"
#include "base/Numbers.h"
#include "base/Strings.h"

namespace grix::engine {

int Layers::FromName(std::string_view name) {
    static std::array<std::string, kCount> names = {"Default", "", "", "", "", "UI"};

    if (const std::optional<int> number = TryParse<int>(name)) {
        Require(*number >= 0 && *number < kCount, "A layer is a number from 0 to 31");
        return *number;
    }
    // An empty string marks a free slot, so an empty name would match one.
    Require(!name.empty(), "A layer needs a name");
    auto place = std::find(names.rbegin(), names.rend(), name);
    if (place == names.rend()) {
        place = std::find(names.rbegin(), names.rend(), "");
        Require(place != names.rend(), "All layers have a name already");
        *place = name;
    }
    // Turns the reverse position into an index: the first place from the back gives 32 - 0 - 1 =
    // 31.
    return static_cast<int>(names.rend() - place) - 1;
}

LayerMask LayerMask::Of(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (const std::string_view name : names) {
        mask = mask.With(Layers::FromName(name));
    }
    return mask;
}

void LayerMask::DescribeValue(Archive& archive) {
    std::string text;
    // Layers are written by number, so layers 0 and 5 give "0 5 ".
    for (int layer = 0; archive.IsWriting() && layer < Layers::kCount; ++layer) {
        if (Contains(layer)) {
            text += fmt::format("{} ", layer);
        }
    }
    archive.Scalar(text);
    if (archive.IsReading()) {
        bits = 0;
        for (const std::string& name : SplitAny(text, kWhiteSpace, SplitOptions::RemoveEmpty)) {
            *this = name == "all" ? All() : With(Layers::FromName(name));
        }
    }
}

}  // namespace grix::engine
