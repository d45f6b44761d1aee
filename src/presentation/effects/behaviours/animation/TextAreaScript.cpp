/*
 * Passes one string through the archive and does nothing else.
 */
#include "presentation/effects/behaviours/animation/TextAreaScript.h"

#include "base/Archive.h"

namespace grix {

void TextAreaScript::Describe(Archive& archive) {
    GRIX_FIELDS(archive, longString);
}

}  // namespace grix
