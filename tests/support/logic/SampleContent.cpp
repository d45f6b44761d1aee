#include "support/logic/SampleContent.h"

#include "base/Json.h"
#include "content/GameConfig.h"
#include "content/authoring/ConfigAssembler.h"
#include "content/items/ItemValueConfigDto.h"
#include "content/loading/ContentCheck.h"
#include "core/files/ZTFileUtil.h"
#include "support/ProjectFolders.h"

namespace grix::SampleContent {

const std::string& Message() {
    static const std::string message =
        ConfigAssembler::AssembleFolder(ProjectFolders::Source() / "assets/content/config").message;
    return message;
}

std::shared_ptr<const ItemValueConfigDto> ItemValues() {
    static const std::shared_ptr<const ItemValueConfigDto> values = [] {
        const auto path = ProjectFolders::Source() / "assets/content/item_values.json";
        auto read = std::make_shared<ItemValueConfigDto>(FromJson<ItemValueConfigDto>(ZTFileUtil::ReadAllText(path)));
        read->Init();
        return read;
    }();
    return values;
}

void Load(GameConfig& gameConfig) {
    ContentCheck::Load(gameConfig, Message(), ItemValues());
}

}  // namespace grix::SampleContent
