#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/Rarity.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "features/crusade/screens/UnitDraftMenuSetup.h"

namespace grix {

namespace engine {
class Label;
class UiImage;
}  // namespace engine

class CollectionStatusWidget;
class GameConfig;
class MenuSetup;
class SoundPlayer;
class UserProgression;
class UserProgressionData;
struct CrusadeProgressionData;

/// The prison panel of a crusade lane: how many creatures of the rarity are still free, and how many are imprisoned
/// out of the tier's maximum, with the animations of creatures taken and freed. Made by the crusade screens and the
/// draft picker from its template, each holding its own.
class CrusadeCollectionStatusWidget : public Component {
public:
    void Describe(Archive& archive) override;

    /// Makes the collection strip from the given template, or the widget's own.
    void Init(UserProgression& userProgression, const GameConfig& gameConfig, SoundPlayer* soundPlayer,
              const MenuSetup& menuSetup, const Node* collectionStatusViewTemplate);
    /// The lane's prisoners at its current rarity.
    void Show(const std::shared_ptr<CrusadeProgressionData>& lane, const std::vector<std::string>& recentlyExcluded,
              const std::vector<std::string>& recentlyRevived);
    void Show(const std::shared_ptr<CrusadeProgressionData>& lane, const std::vector<std::string>& excludedUnits,
              const std::vector<std::string>& recentlyExcluded, const std::vector<std::string>& recentlyRevived,
              Rarity rarity);
    void Show(const std::shared_ptr<CrusadeProgressionData>& lane, Rarity overrideRarity);
    /// With a full prison only the skulls show, larger.
    void ShowForDefeated(const std::shared_ptr<CrusadeProgressionData>& lane);
    void UpdateStyleForRarity(Rarity rarity);
    void UpdateNumCreaturesLeft(Rarity rarity);
    void SetNumCreatures(int unitsLeft, int totalUnits, Rarity rarity);
    /// The prisoners plus `add`, never below 0.
    void UpdateHamoCounter(int add);
    void SetHamoCounter(int current);

    void ExcludeUnit(const std::string& unitId);
    void Revive(const std::string& unitId);
    void FocusOn(const std::string& unitId);
    engine::Routine ExcludeUnitSequence(std::string unitId);
    engine::Routine CountUpImprisonedCreaturesCounterSequence(int imprisonedCreatures, CreasurePrisonSetup setup);
    engine::Routine AddImprisonedCreaturesSequence(int add, CreasurePrisonSetup setup);
    engine::Routine IncreaseCounterSequence(CreasurePrisonSetup setup);
    engine::Routine AnimateBoxSequence(CreasurePrisonSetup setup);

    /// The free creatures of the rarity over the four elements, and all the player's creatures of it.
    static void CountCreatures(const CrusadeProgressionData& lane, const UserProgressionData& progress,
                               const GameConfig& gameConfig, Rarity rarity, int& left, int& total);

    Ref<Node> collectionStatusViewLocator;
    OptionalRef<Node> collectionStatusViewBlueprint;
    OptionalRef<Node> skullPanel;
    Ref<Node> prisonBox;
    Ref<engine::Label> hamoCount;
    OptionalRef<engine::Label> creaturesLeftText;
    float skullPanelScaleWhenDefeated = 2;
    /// Tinted with the rarity shown.
    std::vector<Ref<engine::UiImage>> lutImages;

private:
    UserProgression* userProgression = nullptr;
    const GameConfig* gameConfig = nullptr;
    const MenuSetup* menuSetup = nullptr;
    CollectionStatusWidget* collectionStatusWidget = nullptr;
    std::shared_ptr<CrusadeProgressionData> crusade;
};

}  // namespace grix
