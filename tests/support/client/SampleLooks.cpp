/*
 * Registers the client types, loads the catalogue and binds the content's visuals to it.
 */
#include "support/client/SampleLooks.h"

#include "app/AppTypes.h"
#include "content/catalogue/Universe.h"
#include "content/loading/GameConfigInitExtension.h"
#include "engine/assets/Assets.h"
#include "support/TestLog.h"

namespace grix {

const Universe& BindToSampleLooks(GameConfig& content) {
    RegisterClientTypes();
    // The allowance must stand before InitVisuals runs, since that is where the missing looks are
    // logged.
    TestLog::AllowErrors("Unit exists in gameconfig but not as a unittype: ");
    const Universe& catalogue = Required(engine::Assets::Load<Universe>("content/catalogue/universe.json"));
    GameConfigInitExtension::InitVisuals(content, &catalogue);
    return catalogue;
}

}  // namespace grix
