/*
 * Gives tests the project's own content, read from its source folder. The config message and the
 * item values are each made on first use and then shared by all callers in the process; Load
 * passes both to a game config, while TakeCatalogue fills a universe from the catalogue asset.
 */
#include "support/logic/SampleContent.h"

#include "base/Json.h"
#include "content/GameConfig.h"
#include "content/LogicTypes.h"
#include "content/authoring/ConfigAssembler.h"
#include "content/catalogue/Universe.h"
#include "content/items/ItemValueConfigDto.h"
#include "content/loading/ContentCheck.h"
#include "core/files/ZTFileUtil.h"
#include "engine/assets/Assets.h"
#include "support/ProjectFolders.h"
#include "support/TestLog.h"

namespace grix::SampleContent {

// Assembling the folder happens once, so later calls cost nothing and return the same string.
const std::string& Message() {
    static const std::string message =
        ConfigAssembler::AssembleFolder(ProjectFolders::Source() / "assets/content/config").message;
    return message;
}

std::shared_ptr<const ItemValueConfigDto> ItemValues() {
    static const std::shared_ptr<const ItemValueConfigDto> values = [] {
        const auto path = ProjectFolders::Source() / "assets/content/item_values.json";
        auto read = std::make_shared<ItemValueConfigDto>(FromJson<ItemValueConfigDto>(ZTFileUtil::ReadAllText(path)));
        // Init runs before the values are shared, as callers only get them as const.
        read->Init();
        return read;
    }();
    return values;
}

void Load(GameConfig& gameConfig) {
    ContentCheck::Load(gameConfig, Message(), ItemValues());
}

void TakeCatalogue(Universe& universe) {
    RegisterLogicTypes();
    const Universe& sample = Required(engine::Assets::Load<Universe>("content/catalogue/universe.json"));
    // Just these five parts are taken over; whatever else the universe holds stays as it was.
    universe.locations = sample.locations;
    universe.items = sample.items;
    universe.chests = sample.chests;
    universe.worlds = sample.worlds;
    universe.treasureCavesConfiguration = sample.treasureCavesConfiguration;
    // Levels and unit types aren't among the parts taken, so sample content may name some that
    // this universe lacks. The errors logged for those are allowed and don't fail the test.
    for (const char* missing : {"Failed to find level: ", "Can't find unit type with id: ",
                                "Unit exists in gameconfig but not as a unittype: "}) {
        TestLog::AllowErrors(missing);
    }
}

}  // namespace grix::SampleContent
