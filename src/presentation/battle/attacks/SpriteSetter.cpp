#include "presentation/battle/attacks/SpriteSetter.h"

#include "base/Archive.h"
#include "content/catalogue/Universe.h"
#include "engine/render/components/SpriteRenderer.h"
#include "progression/HeadlessGlobals.h"

namespace grix {

void SpriteSetter::Describe(Archive& archive) {
    GRIX_FIELDS(archive, namedSprite, namedBundledSprite, ingame, spriteRenderer);
}

void SpriteSetter::OnCreate() {
    if (!spriteRenderer) {
        return;
    }
    if (namedSprite.empty()) {
        // TODO(MenuSetup): load namedBundledSprite by the named references of the menu setup's
        // assetBundleReferences, from the "ingame" group when ingame is set, else from "units_always".
        return;
    }
    const HeadlessGlobals* globals = HeadlessGlobals::GetHeadlessDontCreate();
    if (globals == nullptr || globals->universe == nullptr) {
        return;
    }
    if (const engine::Sprite* sprite = globals->universe->GetNamedSprite(namedSprite)) {
        spriteRenderer->sprite = sprite;
    }
}

}  // namespace grix
