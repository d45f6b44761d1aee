/*
 * Dresses the head of a quest view from the quest's config: ids in its parameters select designed
 * templates and a border material, and its unit id selects a unit icon. QuestElementLayout drives
 * the work, handing the config to the slots component found among its child nodes and to the
 * optional unit icon, and writing the header itself. Init comes first, since it passes on the
 * asset bundle group used to load templates and the game config used to look up units. Show may
 * then run repeatedly, because each spawn clears its locator before filling it. An id that
 * resolves to nothing leaves the earlier picture in place, so Reset is what empties a view between
 * quests.
 */
#include "features/quests/screens/QuestElementLayout.h"

#include "base/Archive.h"
#include "battle/definitions/UnitType.h"
#include "content/GameConfig.h"
#include "content/catalogue/PromotionalAssets.h"
#include "content/quests/QuestConfig.h"
#include "content/quests/QuestInstanceConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "engine/render/materials/Material.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "ui/widgets/items/ItemLooks.h"

namespace grix {
namespace {

void DestroyChildren(Node& node) {
    for (Node* child : node.Children()) {
        child->DestroyNow();
    }
}

}  // namespace

void QuestAssetInstantiator::Describe(Archive& archive) {
    GRIX_FIELDS(archive, locator, assetCollection);
}

Node* QuestAssetInstantiator::LoadBlueprint(const std::string& id, const std::string& group) const {
    if (assetCollection == nullptr || id.empty()) {
        return nullptr;
    }
    return assetCollection->LoadBlueprintForId(id, group);
}

// The template is looked up before the locator is cleared; the other way round, an unknown id
// would wipe the current picture and put nothing in its place.
void QuestAssetInstantiator::SpawnAsset(const std::string& id) {
    Node* blueprint = LoadBlueprint(id, assetBundleGroup);
    if (blueprint == nullptr || locator.Get() == nullptr) {
        return;
    }
    DestroyChildren(*locator);
    RenderUtil::InstantiateBlueprint(blueprint, locator.Get());
}

void QuestAssetInstantiator::Reset() {
    if (locator.Get() != nullptr) {
        DestroyChildren(*locator);
    }
}

std::vector<std::string> QuestAssetInstantiator::DebugGetIconIds() const {
    std::vector<std::string> ids;
    if (assetCollection != nullptr) {
        for (const IdToAssetBundleBlueprintReference& entry : assetCollection->promotionalAssets) {
            ids.push_back(entry.id);
        }
    }
    return ids;
}

void QuestConfigVisualisationSlots::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, questIconInstantiator, questIconFrameInstantiator, iconLocator, lutImages, lutImageLocators,
                lutMaterials);
}

void QuestConfigVisualisationSlots::Init(const std::string& assetBundleGroup) {
    questIconInstantiator.Init(assetBundleGroup);
    questIconFrameInstantiator.Init(assetBundleGroup);
}

// A quest with neither parameters nor an icon id leaves all three visuals untouched. If one of the
// two is present the method goes on, and each step skips its own empty id.
void QuestConfigVisualisationSlots::Show(const QuestConfig& questConfig) {
    if (questConfig.parameters.parameters.empty() && questConfig.parameters.iconId.empty()) {
        return;
    }
    ShowIcon(questConfig.parameters.iconId);
    ShowIconFrame(questConfig.parameters.iconFrameId);
    // The colour comes last because LutImages searches the tree as it stands: images in a template
    // just spawned under one of lutImageLocators can then be found too.
    LutImages(questConfig);
}

void QuestConfigVisualisationSlots::LutImages(const QuestConfig& questConfig) {
    LutImages(questConfig.parameters.borderColorId);
}

// Fixed images come from lutImages, while those under lutImageLocators are searched for on each
// call, as their nodes may have been replaced since. The material stays on an image until another
// id with a material is applied.
void QuestConfigVisualisationSlots::LutImages(const std::string& lutId) {
    if (lutId.empty() || lutMaterials == nullptr) {
        return;
    }
    std::shared_ptr<engine::Material> material = lutMaterials->Get(lutId);
    if (material == nullptr) {
        return;
    }
    for (const Ref<engine::UiImage>& image : lutImages) {
        if (image.Get() != nullptr) {
            image->SetMaterial(material);
        }
    }
    for (const Ref<Node>& locator : lutImageLocators) {
        if (locator.Get() == nullptr) {
            continue;
        }
        for (engine::UiImage* image : locator->GetComponentsInChildren<engine::UiImage>(false)) {
            image->SetMaterial(material);
        }
    }
}

std::vector<std::string> QuestConfigVisualisationSlots::DebugGetBorderColorIds() const {
    std::vector<std::string> ids;
    if (lutMaterials != nullptr) {
        for (int i = 0; i < lutMaterials->count(); ++i) {
            ids.push_back(lutMaterials->GetIdAt(i));
        }
    }
    return ids;
}

// The icon is cleared through iconLocator and the frame through its instantiator's locator. Border
// materials are not changed.
void QuestConfigVisualisationSlots::Reset() {
    if (iconLocator.Get() != nullptr) {
        DestroyChildren(*iconLocator);
    }
    questIconFrameInstantiator.Reset();
}

void CreatureIcon2DInstantiator::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, creatureIconLocator, disableSceneNodes);
}

// A missing unit id, an unknown unit or a call before Init all count as no unit: the locator is
// switched off and the method ends there. Nodes hidden for an earlier unit stay hidden in that
// case, since Reset is what shows them again.
void CreatureIcon2DInstantiator::Show(const QuestConfig& questConfig) {
    const std::string& unitId = questConfig.GetUnitId();
    const UnitTypeConfig* unit = !unitId.empty() && gameConfig != nullptr ? gameConfig->GetUnit(unitId, true) : nullptr;
    creatureIconLocator->SetActive(unit != nullptr);
    if (unit == nullptr) {
        return;
    }
    DestroyChildren(*creatureIconLocator);
    // A unit without an asset leaves the locator active but empty, and the nodes below are still
    // hidden.
    if (const UnitType* asset = unit->GetUnitAsset(); asset != nullptr) {
        RenderUtil::InstantiateBlueprint(asset->unitIcon, "QuestElementLayout", creatureIconLocator.Get());
    }
    for (const Ref<Node>& node : disableSceneNodes) {
        if (node.Get() != nullptr) {
            node->SetActive(false);
        }
    }
}

void CreatureIcon2DInstantiator::Reset() {
    DestroyChildren(*creatureIconLocator);
    for (const Ref<Node>& node : disableSceneNodes) {
        if (node.Get() != nullptr) {
            node->SetActive(true);
        }
    }
}

void QuestElementLayout::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, headerText, creatureIcon2DInstantiator);
}

// Searches on first use, so the preview and debug methods also work before Init. A failed search
// is not remembered and is repeated on the next call; callers must accept null.
QuestConfigVisualisationSlots* QuestElementLayout::Slots() {
    if (slots.Get() == nullptr) {
        slots = GetNode().GetComponentInChildren<QuestConfigVisualisationSlots>(true);
    }
    return slots.Get();
}

void QuestElementLayout::Init([[maybe_unused]] UserProgressionData& userProgressionData, const GameConfig& gameConfig,
                              [[maybe_unused]] const MenuSetup& menuSetup, [[maybe_unused]] const Universe* universe,
                              const std::string& assetBundleGroup) {
    slots = GetNode().GetComponentInChildren<QuestConfigVisualisationSlots>(true);
    if (slots.Get() != nullptr) {
        slots->Init(assetBundleGroup);
    }
    if (creatureIcon2DInstantiator) {
        creatureIcon2DInstantiator->Init(gameConfig);
    }
}

void QuestElementLayout::Show(const QuestInstancePtr& quest) {
    if (quest == nullptr || quest->config == nullptr) {
        return;
    }
    // Kept so that the id getters can answer later. Reset does not drop it, so they go on
    // reporting the last quest shown.
    questConfig = quest->config;
    if (QuestConfigVisualisationSlots* found = Slots()) {
        found->Show(*questConfig);
    }
    ShowHeader(quest);
    if (creatureIcon2DInstantiator) {
        creatureIcon2DInstantiator->Show(*questConfig);
    }
}

// A quest without a name shows its config id as plain text. Otherwise the localized name has its
// "index" parameter filled in: a ladder quest whose displayIndex() is 3 gets 3, and a quest in
// neither a chain nor a ladder gets 1. A chain takes precedence over a ladder.
void QuestElementLayout::ShowHeader(const QuestInstancePtr& quest) {
    if (!headerText || quest == nullptr || quest->config == nullptr) {
        return;
    }
    const QuestConfig& config = *quest->config;
    if (config.parameters.name.empty()) {
        headerText->SetText(config.id);
        return;
    }
    int index = 1;
    if (quest->isPartOfChain()) {
        index = quest->chain.displayIndex();
    } else if (quest->isPartOfLadder()) {
        index = quest->ladder.displayIndex();
    }
    headerText->SetText(LocalizationUtil::GetString2(config.parameters.name).Replace("index", index).ToString());
}

// The header text is left as it is until the next Show.
void QuestElementLayout::Reset() {
    if (QuestConfigVisualisationSlots* found = Slots()) {
        found->Reset();
    }
    if (creatureIcon2DInstantiator) {
        creatureIcon2DInstantiator->Reset();
    }
}

// Uses fixed ids instead of a quest, so header, border colour and unit icon keep their state and
// the id getters are unaffected.
void QuestElementLayout::ShowForVipPreviewWidget() {
    if (QuestConfigVisualisationSlots* found = Slots()) {
        found->ShowIcon("Generic");
        found->ShowIconFrame("Difficulty_0");
    }
}

// Empty until a quest has been shown. This is the id the config asks for, even when the collection
// has no template for it or a debug method has drawn another.
std::string QuestElementLayout::iconId() const {
    return questConfig != nullptr ? questConfig->parameters.iconId : std::string{};
}

std::string QuestElementLayout::iconFrameId() const {
    return questConfig != nullptr ? questConfig->parameters.iconFrameId : std::string{};
}

std::string QuestElementLayout::borderColorId() const {
    return questConfig != nullptr ? questConfig->parameters.borderColorId : std::string{};
}

// Draws the id over the current icon without touching the stored config; the next Show with a
// known icon id replaces it.
void QuestElementLayout::DebugShowIconId(const std::string& id) {
    if (QuestConfigVisualisationSlots* found = Slots()) {
        found->DebugShowIconId(id);
    }
}

void QuestElementLayout::DebugShowIconFrameId(const std::string& id) {
    if (QuestConfigVisualisationSlots* found = Slots()) {
        found->DebugShowIconFrameId(id);
    }
}

void QuestElementLayout::DebugShowBorderFrameId(const std::string& id) {
    if (QuestConfigVisualisationSlots* found = Slots()) {
        found->DebugShowBorderColorId(id);
    }
}

// Not const, because Slots may have to search for the component and store it. A view without slots
// gives an empty list, hence a count of 0.
std::vector<std::string> QuestElementLayout::DebugGetIconIds() {
    QuestConfigVisualisationSlots* found = Slots();
    return found != nullptr ? found->DebugGetIconIds() : std::vector<std::string>{};
}

std::vector<std::string> QuestElementLayout::DebugGetIconFrameIds() {
    QuestConfigVisualisationSlots* found = Slots();
    return found != nullptr ? found->DebugGetIconFrameIds() : std::vector<std::string>{};
}

std::vector<std::string> QuestElementLayout::DebugGetBorderColorIds() {
    QuestConfigVisualisationSlots* found = Slots();
    return found != nullptr ? found->DebugGetBorderColorIds() : std::vector<std::string>{};
}

}  // namespace grix
