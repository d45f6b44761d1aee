/*
 * Lists a text style's fields for archives and turns an alignment into fractions.
 */
#include "engine/render/text/TextStyle.h"

#include "base/Archive.h"

namespace grix::engine {

void TextStyle::Describe(Archive& archive) {
    GRIX_FIELDS(archive, font, fontSize, autoSize, minFontSize, bold, uppercase, richText, wrap, align, overflow,
                lineSpacing, letterSpacing, outlineWidth, outlineColor, shadowOffset, shadowColor);
}

Vector2 AlignmentFactors(TextAlignment alignment) {
    // The enum runs row by row from the top: Right is 5, so column 2, row 1, giving (1, 0.5).
    const int column = ToInt(alignment) % 3;
    const int row = ToInt(alignment) / 3;
    return Vector2(column, 2 - row) / 2.0f;
}

}  // namespace grix::engine
