/*
 * Looks up the colours of a gear variant by its index and falls back to the default colour when
 * there is no such variant.
 */
#include "content/catalogue/ItemVisualVariants.h"

#include "core/collections/ListExtensions.h"

namespace grix {

void ItemVisualVariant::Describe(Archive& archive) {
    GRIX_FIELDS(archive, gearColor, iconColor);
}

Color ItemVisualVariants::GetIconColor(int variantIndex) const {
    // With two variants, indexes 0 and 1 give their own colours, while 2 finds null and gives
    // white.
    const ItemVisualVariant* variant = FindAt(variants, variantIndex);
    return variant != nullptr ? variant->iconColor : ItemVisualVariant::DefaultColor;
}

Color ItemVisualVariants::GetGearColor(int variantIndex) const {
    const ItemVisualVariant* variant = FindAt(variants, variantIndex);
    return variant != nullptr ? variant->gearColor : ItemVisualVariant::DefaultColor;
}

void ItemVisualVariants::Describe(Archive& archive) {
    GRIX_FIELDS(archive, id, variants);
}

}  // namespace grix
