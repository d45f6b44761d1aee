/*
 * Fills a sprite renderer when its component is created. A catalogue name is looked up in the
 * universe; without one, the bundled name is resolved through the menu setup and loaded as an
 * asset. If a step finds nothing, the renderer keeps the sprite it had.
 */
#include "presentation/battle/attacks/SpriteSetter.h"

#include "base/Archive.h"
#include "content/catalogue/Universe.h"
#include "core/assets/GrixAssets.h"
#include "engine/render/components/SpriteRenderer.h"
#include "progression/Globals.h"
#include "progression/HeadlessGlobals.h"
#include "ui/bundles/AssetBundleBlueprintReferences.h"
#include "ui/framework/MenuSetup.h"

namespace grix {

void SpriteSetter::Describe(Archive& archive) {
    GRIX_FIELDS(archive, namedSprite, namedBundledSprite, ingame, spriteRenderer);
}

// Writes to the renderer without testing it, so it may be called only after OnCreate has made that
// check.
void SpriteSetter::SetBundledSprite() {
    const Globals* globals = Globals::GetDontCreate();
    const MenuSetup* menuSetup = globals != nullptr ? globals->menuSetup() : nullptr;
    if (menuSetup == nullptr || menuSetup->assetBundleReferences == nullptr) {
        return;
    }
    const AssetBundleReference* reference = menuSetup->assetBundleReferences->GetNamed(namedBundledSprite);
    if (reference == nullptr) {
        return;
    }
    if (const engine::Sprite* sprite = GrixAssets::LoadAsset<const engine::Sprite>(*reference, ingame)) {
        spriteRenderer->sprite = sprite;
    }
}

void SpriteSetter::OnCreate() {
    if (!spriteRenderer) {
        return;
    }
    // The catalogue name wins when both are set, and a name the catalogue lacks does not fall back
    // to the bundled one.
    if (namedSprite.empty()) {
        SetBundledSprite();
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
