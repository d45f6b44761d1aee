#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/store/StoreLayoutConfig.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "features/quests/screens/QuestSetup.h"
#include "features/quests/screens/QuestStoreLayoutTabbedView.h"
#include "presentation/tutorial/BasicPopupContainer.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/lists/IClearable.h"
#include "ui/widgets/lists/UiElementPool.h"

namespace grix {

class FocusOnBehavior;
class QuestElementLayout;
class QuestRewardView;
class UserProgression;
class UserProgressionData;
struct EncounterConfig;
struct Level;
struct MenuEncounterTutorial;
struct MenuMetaTutorial;
struct MenuTutorialData;

namespace engine {
class Label;
class UiImage;
}  // namespace engine

/// One card of the tutorials tab: a training battle, with its reward or its mark of a won battle, or the conditions
/// that still lock it; or a popup sequence to read again.
class TutorialElement : public Component, public IClearable {
public:
    void Describe(Archive& archive) override;

    /// Without an encounter configuration the card shows no reward; `lockedConditions` are its lines of text.
    void Init(const MenuTutorialData& data, const MenuReference& menuReference, const std::string& assetBundleGroup,
              std::function<void()> onPressed, const EncounterConfig* encounterConfig, bool hasCompletedOnce,
              const std::vector<std::string>& lockedConditions);
    void OnPressed();
    void Clear() override;

    OptionalRef<engine::Label> lockedText;
    Ref<engine::Label> headerText;
    Ref<engine::Label> descriptionText;
    OptionalRef<QuestRewardView> tutorialRewardView;
    OptionalRef<Node> completedView;
    OptionalRef<Node> openPopupButton;
    OptionalRef<QuestElementLayout> tutorialElementLayout;
    OptionalRef<Node> tutorialElementIconFrame;
    OptionalRef<Node> tutorialElementIconImage;
    OptionalRef<Node> tutorialElementIconImageForeground;
    OptionalRef<engine::UiImage> tutorialElementIcon;
    OptionalRef<engine::UiImage> tutorialElementIconForeground;
    /// Designed with the card; not read.
    const MenuEncounterTutorial* menuEncounterTutorial = nullptr;

private:
    std::function<void()> onPressed;
};

/// The place of one card in a section; its card is made while the place is on screen.
class TutorialElementContainer : public UiElementContainer<TutorialElement> {};

/// One section of the tutorials tab: its header, the training battles not yet won, those won, those still locked,
/// then the popup sequences.
class TutorialElementsSection : public Component {
public:
    using ContainerCache = UiElementContainerCache<TutorialElementContainer, TutorialElement>;

    void Describe(Archive& archive) override;

    void Init(MenuSystems& menuSystems, UserProgressionData& userProgressionData);
    void Populate(const MenuReference& menuReference, const std::string& assetBundleGroup,
                  const SectionConfig& sectionConfig, const std::string& headerText);
    void Release();

    /// The unmet conditions of a training battle, each a line: hero level, creature, location; none when unlocked.
    static std::vector<std::string> GetLockedConditions(const MenuEncounterTutorial& tutorial,
                                                        const UserProgressionData& userProgressionData,
                                                        const GameConfig& gameConfig);
    /// How many cards the last Populate laid out.
    int ElementCount() const { return elementCount; }

    Ref<Node> root;
    Ref<Node> elementBlueprint;
    Ref<Node> elementLockedBlueprint;
    Ref<Node> elementContainerBlueprint;
    OptionalRef<engine::Label> headerText;
    OptionalRef<Node> header;

    /// The popup sequence that a card plays, while it shows.
    BasicPopupContainer* GetPlayingSequence() const { return playingSequence.get(); }

protected:
    void OnFrame() override;
    void OnDestroy() override;

private:
    void PlaySequence(const MenuMetaTutorial& tutorial, const MenuReference& menuReference);
    void StopSequence();
    void AddElement(const Node& blueprint, std::function<void(TutorialElement&)> init);
    void AddEncounterTutorial(const MenuReference& menuReference, const std::string& assetBundleGroup,
                              const MenuEncounterTutorial& tutorial, bool completedOnce,
                              const std::vector<std::string>& conditions);

    std::unique_ptr<ContainerCache> elementsContainerCache;
    MenuSystems* menuSystems = nullptr;
    UserProgressionData* userProgressionData = nullptr;
    bool updateLayout = false;
    int elementCount = 0;
    std::unique_ptr<BasicPopupContainer> playingSequence;
};

/// The quest overview's tab of tutorials that the player can replay at any time: training battles, which open
/// their pre-game screen, and popup sequences, which play at once. Showing it completes its first-time step.
class TutorialsMaintab : public Component, public IQuestOverviewMenuTab {
public:
    static constexpr float kFocusOffset = -200;

    void Describe(Archive& archive) override;

    void Init(UserProgression& userProgression, const MenuReference& menuReference, const std::string& assetBundleGroup,
              const TabSetup& tabSetup, const StoreTabConfig& tabConfig);
    Node& GetTabSceneNode() override { return GetNode(); }
    void Show() override;
    void Hide() override;
    void UpdateTabTextToggle(TextToggle& /*textToggle*/) override {}
    bool IsLocked() const override { return false; }

    /// By display location.
    TutorialElementsSection* GetSection(const std::string& displayLocation) const;

    /// Designed with the tab; not read.
    const Level* level = nullptr;
    Ref<Node> tutorialElementsSection;
    Ref<Node> tutorialsSectionRoot;
    Ref<FocusOnBehavior> focusOnBehavior;

private:
    TabSetup tabSetup;
    StoreTabConfig tabConfig;
    const MenuReference* menuReference = nullptr;
    MenuSystems* menuSystems = nullptr;
    std::string assetBundleGroup;
    UserProgression* userProgression = nullptr;
    std::map<std::string, Ref<TutorialElementsSection>> tutorialElementsSections;
};

}  // namespace grix
