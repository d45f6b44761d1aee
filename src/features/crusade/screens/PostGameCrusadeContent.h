#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/Rarity.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace grix {

namespace engine {
class Label;
}  // namespace engine

class CrusadeCollectionStatusWidget;
class GameConfig;
class MenuSetup;
class MenuSystems;
class PrePostGameMenuCrest;
class SoundPlayer;
class UserProgression;
struct CrusadeProgressionData;
struct GameEndData;
struct UnitDraftMenuSetup;

/// The crest of a crusade's result, in the crusade's own look.
class CrusadeCrest : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(const MenuSetup& menuSetup);
    void Show(Rarity rarity);

private:
    PrePostGameMenuCrest* crest = nullptr;
};

/// The post-game block of a crusade battle: won or lost, why a lost crusade is over, and the creatures that the battle
/// sent to the prison or freed from it, played one by one on the prison counter. The post-game menu makes it for
/// crusade battles.
class PostGameCrusadeContent : public Component {
public:
    static constexpr const char* assetBundleGroup = "crusade-menu";

    void Describe(Archive& archive) override;

    void Init(UserProgression& userProgression, const GameConfig& gameConfig, SoundPlayer* soundPlayer,
              const MenuSetup& menuSetup, MenuSystems& menuSystems);
    void Show(const GameEndData& gameEndData);

    /// This battle's prisoners and freed creatures from its crusade events: a creature sacrificed and freed again ends
    /// freed only.
    static void SortEvents(const GameEndData& gameEndData, std::vector<std::string>& sacrificed,
                           std::vector<std::string>& revived);

    Ref<Node> crusadeCollectionStatusViewLocator;
    const UnitDraftMenuSetup* setup = nullptr;
    Ref<Node> rarityCrusadeCollectionStatusViewBlueprint;
    OptionalRef<Node> collectionStatusViewBlueprint;
    OptionalRef<CrusadeCrest> crest;
    OptionalRef<Node> lootRoot;
    Ref<engine::Label> header;
    std::vector<Ref<Node>> hideWhenDefeated;
    std::vector<Ref<Node>> hideWhenVictory;
    Ref<engine::Label> lostReason;

private:
    engine::Routine SacrificeSequence(std::vector<std::string> sacrificed, std::vector<std::string> revived);
    /// Whether the creature is of the rarity whose creatures the panel counts.
    bool IsOfShownRarity(const std::string& unitId) const;
    /// The panel's creatures left moved by one creature taken or freed, as its strip and its prison counter move.
    void MoveCreaturesLeft(int change);

    UserProgression* userProgression = nullptr;
    const GameConfig* gameConfig = nullptr;
    SoundPlayer* soundPlayer = nullptr;
    MenuSystems* menuSystems = nullptr;
    CrusadeCollectionStatusWidget* crusadeCollectionStatusWidget = nullptr;
    int numOnSacrificedCounter = 0;
    // The creatures left of the shown rarity as the panel reads them: they start, as the prison counter does, where
    // they stood before the battle.
    Rarity shownRarity = Rarity::Common;
    int numCreaturesLeft = 0;
    int numCreaturesTotal = 0;
    std::shared_ptr<CrusadeProgressionData> crusade;
};

}  // namespace grix
