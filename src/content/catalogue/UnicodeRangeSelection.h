#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Enum.h"
#include "content/ZTContentAsset.h"

namespace grix {

/// Which characters players may type into free-text fields: named ranges of UTF-16 code units, of which a selection
/// is allowed, and the one that counts as Latin. A character outside the basic plane passes only when both of its
/// surrogate halves do.
struct UnicodeRangeSelection : ZTContentAsset {
    GRIX_NESTED_FLAGS(Filter, NoFilter = 0, StripNewLines = 1, StripNonAlphaNumericFromLatin = 2, StripSpaces = 4);

    struct SerializedRange {
        std::string category;
        /// [low, high], both included.
        std::vector<std::int32_t> range;

        void Describe(Archive& archive);
    };

    struct Selection {
        bool selected = false;
        std::string category;

        void Describe(Archive& archive);
    };

    struct Range {
        std::int32_t low = 0;
        std::int32_t high = 0;
    };

    std::vector<SerializedRange> ranges;
    std::vector<Selection> selection;
    std::string latinCategory;

    void Describe(Archive& archive) override;

    /// The character to insert, or 0 to refuse it.
    char16_t IsValid(char16_t c, Filter filter);
    /// The input without the characters that IsValid refuses; true when any was removed.
    bool GetFilteredString(std::string_view input, Filter filter, std::string& result);

    void UpdateValidRanges();
    void UpdateLatinRange();

    // For editing the asset.
    void SetRanges(const std::vector<SerializedRange>& newRanges);
    void PurgeOldSelections();
    bool ValidCategory(std::string_view category) const;

private:
    /// A new range is offered unselected.
    void AddMissingCategories();
    bool CharIsInValidRange(char16_t c);
    const SerializedRange* FindRange(std::string_view category) const;

    std::optional<Range> latinRange;
    std::vector<Range> validRanges;
};

}  // namespace grix
