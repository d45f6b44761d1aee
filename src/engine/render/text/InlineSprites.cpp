/*
 * Looks up a sprite by name in a shared table that is asked for at each call; a table that did not
 * load and a name it lacks end in the same warning.
 */
#include "engine/render/text/InlineSprites.h"

#include "engine/assets/Assets.h"
#include "engine/render/images/Sprite.h"
#include "engine/scene/EngineLog.h"

namespace grix::engine {

const Sprite* InlineSprites::Find(const std::string& name) {
    const InlineSprites* table = Resources::Load<InlineSprites>("inline_sprites");
    if (const Sprite* const* sprite = table != nullptr ? table->sprites.Find(name) : nullptr) {
        return *sprite;
    }
    EngineLog::Warning("Unknown inline sprite: " + name);
    return nullptr;
}

void InlineSprites::Describe(Archive& archive) {
    GRIX_FIELDS(archive, sprites);
}

}  // namespace grix::engine
