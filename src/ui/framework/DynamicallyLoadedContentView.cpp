/*
 * Hands the view's two locators and two blueprints to the archive, field by field.
 */
#include "base/Archive.h"
#include "ui/framework/DynamicallyLoadedContent.h"

namespace grix {

void DynamicallyLoadedContentView::Describe(Archive& archive) {
    GRIX_FIELDS(archive, locator, crestLocator, contentBlueprint, crestBlueprint);
}

}  // namespace grix
