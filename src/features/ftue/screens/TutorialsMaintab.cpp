/*
 * Builds the quest overview's tab of replayable tutorials from the catalogue. Show makes a fresh
 * section for each configured one, the section sorts the training battles by the player's progress
 * and asks its container cache for a card apiece, and the card fills in its texts, pictures,
 * reward and tap. A tap opens a battle through the menu systems or plays a popup sequence that the
 * section owns. Init must run before Show on the tab and before Populate on a section, as both use
 * the pointers stored there unchecked.
 */
#include "features/ftue/screens/TutorialsMaintab.h"

#include "base/Archive.h"
#include "base/Bind.h"
#include "battle/definitions/UnitType.h"
#include "battle/definitions/levels/Level.h"
#include "content/GameConfig.h"
#include "content/catalogue/Location.h"
#include "content/catalogue/MenuTutorials.h"
#include "content/catalogue/Universe.h"
#include "content/tutorials/MetaTutorial.h"
#include "content/world/DeepLink.h"
#include "content/world/EncounterConfig.h"
#include "content/world/LocationConfig.h"
#include "core/engine/RenderUtil.h"
#include "core/logging/GrixLogger.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/layout/Layout.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/quests/screens/QuestElementLayout.h"
#include "features/quests/screens/QuestRewardView.h"
#include "presentation/tutorial/BasicPopupContainer.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/EncounterUtil.h"
#include "progress/ftue/FtueStep.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/locations/LocationProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "ui/widgets/layout/PanelBehaviours.h"

namespace grix {

namespace {

// An empty term, or one that localization does not know, gives an empty string, so the label is
// blanked.
std::string TermOrEmpty(const std::string& term) {
    return term.empty() || !LocalizationUtil::HasTerm(term) ? std::string() : LocalizationUtil::GetString(term);
}

// Does nothing for a node that the design left out, so callers can switch optional parts without a
// test of their own.
void SetActive(OptionalRef<Node>& node, bool active) {
    if (node) {
        node->SetActive(active);
    }
}

/// The content's place of a catalogue location; none when the content has no such place.
const LocationConfig* ConfigOf(const Location* location, const GameConfig& gameConfig) {
    return location != nullptr ? location->GetConfig(gameConfig) : nullptr;
}

}  // namespace

// A card

void TutorialElement::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, lockedText, headerText, descriptionText, tutorialRewardView, completedView, openPopupButton,
                tutorialElementLayout, tutorialElementIconFrame, tutorialElementIconImage,
                tutorialElementIconImageForeground, tutorialElementIcon, tutorialElementIconForeground);
    GRIX_METHODS(archive, OnPressed);
}

// The encounter configuration and the completed flag together choose one of three looks: no
// configuration shows neither reward nor mark, as for a popup sequence; a battle already won shows
// the mark; a battle not yet won shows its reward.
void TutorialElement::Init(const MenuTutorialData& data, const MenuReference& menuReference,
                           const std::string& assetBundleGroup, std::function<void()> pressed,
                           const EncounterConfig* encounterConfig, bool hasCompletedOnce,
                           const std::vector<std::string>& lockedConditions) {
    onPressed = std::move(pressed);
    headerText->SetText(TermOrEmpty(data.headerString));
    descriptionText->SetText(TermOrEmpty(data.descriptionString));
    if (lockedText) {
        std::string lines;
        for (const std::string& condition : lockedConditions) {
            // The line break goes before every line but the first: conditions "A" and "B" give
            // "A", a break, "B", with no empty line at the end.
            lines += lines.empty() ? condition : "\n" + condition;
        }
        lockedText->SetText(lines);
        // Without conditions the label is hidden as well as emptied.
        lockedText->GetNode().SetActive(!lockedConditions.empty());
    }
    UserProgressionData& record = menuReference.userProgression->userProgressionData;
    if (tutorialElementLayout && menuReference.menuSetup != nullptr) {
        tutorialElementLayout->Init(record, *menuReference.gameConfig, *menuReference.menuSetup, menuReference.universe,
                                    assetBundleGroup);
    }

    const engine::Sprite* foreground =
        data.tutorialImageForeground.IsSet() ? data.tutorialImageForeground.Get() : nullptr;
    const engine::Sprite* image = data.tutorialImage.IsSet() ? data.tutorialImage.Get() : nullptr;
    if (tutorialElementIconImageForeground && foreground != nullptr) {
        SetActive(tutorialElementIconFrame, true);
        tutorialElementIconImageForeground->SetActive(true);
        if (tutorialElementIconForeground) {
            tutorialElementIconForeground->SetSprite(foreground);
        }
    }
    if (image != nullptr && tutorialElementIcon) {
        SetActive(tutorialElementIconFrame, true);
        SetActive(tutorialElementIconImage, true);
        tutorialElementIcon->SetSprite(image);
        // A card with a picture but no foreground must switch the foreground layer off here, since
        // the block above touches that layer only when there is a foreground.
        if (foreground == nullptr) {
            SetActive(tutorialElementIconImageForeground, false);
        }
    } else {
        SetActive(tutorialElementIconFrame, false);
        SetActive(tutorialElementIconImage, false);
    }

    if (encounterConfig == nullptr || hasCompletedOnce) {
        if (tutorialRewardView) {
            tutorialRewardView->GetNode().SetActive(false);
        }
        // The flag alone is not enough for the mark: a card without an encounter has no battle
        // that could have been won.
        SetActive(completedView, encounterConfig != nullptr && hasCompletedOnce);
        return;
    }
    if (tutorialRewardView && menuReference.menuSetup != nullptr) {
        tutorialRewardView->GetNode().SetActive(true);
        tutorialRewardView->Init(*menuReference.menuSetup, record, assetBundleGroup);
        tutorialRewardView->Show(*encounterConfig, hasCompletedOnce);
    }
    SetActive(completedView, false);
}

// A locked card is given an empty function, so a tap on it does nothing.
void TutorialElement::OnPressed() {
    if (onPressed) {
        onPressed();
    }
}

void TutorialElement::Clear() {
    StopAllRoutines();
    // Drops what the handler captured, the encounter among it, and leaves a cleared card deaf to
    // taps.
    onPressed = {};
    if (tutorialElementLayout) {
        tutorialElementLayout->Reset();
    }
}

// A section

void TutorialElementsSection::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, root, elementBlueprint, elementLockedBlueprint, elementContainerBlueprint, headerText, header);
}

// Populate reads the player's record and AddElement uses the cache without a test, so this has to
// come first.
void TutorialElementsSection::Init(MenuSystems& systems, UserProgressionData& record) {
    menuSystems = &systems;
    userProgressionData = &record;
    elementsContainerCache = std::make_unique<ContainerCache>(*elementContainerBlueprint);
}

// Lines come in a fixed order: hero level, creature, location. The level needed is enough by
// itself: with a need of 6, a hero at 5 gets the line ending in "6" and a hero at 6 gets none. A
// null creature or location means that the battle sets no such condition. An empty result is what
// the callers take as unlocked.
std::vector<std::string> TutorialElementsSection::GetLockedConditions(const MenuEncounterTutorial& tutorial,
                                                                      const UserProgressionData& record,
                                                                      const GameConfig& gameConfig) {
    std::vector<std::string> conditions;
    const MenuTutorailConditions& needs = tutorial.displayConditions;
    if (record.hero.level < needs.heroLevel) {
        conditions.push_back(LocalizationUtil::GetString("menu_tutorial/condition/hero_level") + " " +
                             std::to_string(needs.heroLevel));
    }
    if (needs.collectedUnit != nullptr && !record.units.HasCollectedUnit(needs.collectedUnit->data.id)) {
        conditions.push_back(LocalizationUtil::GetString("menu_tutorial/condition/unlock_unit") + " " +
                             needs.collectedUnit->GetDisplayName());
    }
    if (needs.completedLocation != nullptr && !record.locations.IsLocationCompleted(needs.completedLocation->id)) {
        conditions.push_back(LocalizationUtil::GetString("menu_tutorial/condition/complete_location") + " " +
                             needs.completedLocation->GetDisplayName());
    }
    (void)gameConfig;
    return conditions;
}

// Reserves the next place in the section and hands it the function that will fill its card. The
// function is kept by the container, so what it captures must stay valid for as long as the
// container may make the card.
void TutorialElementsSection::AddElement(const Node& blueprint, std::function<void(TutorialElement&)> init) {
    // One number serves as the cache's key and as the position under the root: the third card gets
    // key "2" and position 2. The number is used up even when the cache gives no container.
    const int index = elementCount++;
    TutorialElementContainer* container = elementsContainerCache->GetContainer(std::to_string(index), *root, index);
    if (container == nullptr) {
        return;
    }
    container->Init(std::move(init), &blueprint);
    // A section is short: every card is made at once, whether the list has scrolled to it or not.
    container->OnSetVisible(true);
}

// Prepares the battle once, while the card is laid out, and shares it with the tap, so the player
// enters the same encounter object that was set up here. Both `reference` and `tutorial` are
// captured by reference and must outlive the card.
void TutorialElementsSection::AddEncounterTutorial(const MenuReference& reference, const std::string& group,
                                                   const MenuEncounterTutorial& tutorial, bool completedOnce,
                                                   const std::vector<std::string>& conditions) {
    const LocationConfig* location = ConfigOf(tutorial.location, *reference.gameConfig);
    // A battle whose place or first level is absent from the content is logged and gets no card,
    // rather than one that leads nowhere.
    if (location == nullptr || LocationConfigExtension::GetLevelAsset(*location, 0) == nullptr) {
        GrixLogger::LogWarning("The tutorial battle at {} has no level", location != nullptr ? location->id : "");
        return;
    }
    std::shared_ptr<Encounter> encounter = EncounterUtil::CreateCampaignEncounter(*location, 0);
    const std::shared_ptr<const EncounterConfig> record = LocationConfigExtension::GetEncounter(*location, 0);
    // Without a configuration the encounter keeps the values it was created with and is not marked
    // as a tutorial battle; the card then gets a null configuration and shows no reward.
    if (record) {
        encounter->enemyStartHp = record->enemyHp;
        encounter->enemyLevel = record->enemyLevel;
        encounter->isTutorialEncounter = true;
    }
    MenuSystems* systems = menuSystems;
    const bool locked = !conditions.empty();
    // The shared pointer to the configuration is captured by value, which keeps the object alive
    // behind the plain pointer that the card receives.
    AddElement(locked ? *elementLockedBlueprint : *elementBlueprint, [&reference, group, &tutorial, record,
                                                                      completedOnce, conditions, encounter, systems,
                                                                      locked](TutorialElement& element) {
        // Stays empty for a locked battle, which is how the card learns to ignore taps.
        std::function<void()> pressed;
        if (!locked) {
            // Captures the menu systems and the encounter but not the section, so the tap does not
            // depend on the section's own state.
            pressed = [systems, encounter] {
                systems->NavigateTo(DeepLink::Create(DeepLink::DeepLinkPart::Encounter), {}, encounter,
                                    DeepLink::Create(DeepLink::DeepLinkPart::Quests));
            };
        }
        element.menuEncounterTutorial = &tutorial;
        element.Init(tutorial.data, reference, group, std::move(pressed), record.get(), completedOnce, conditions);
    });
}

// Rebuilds the section from nothing. The battles are walked three times, and the tests put each in
// one group at most: won, open, or locked. With a catalogue of A locked, B won and C open, the
// cards come out as C, B, A, followed by the popup sequences. Inside a group the catalogue's order
// is kept.
void TutorialElementsSection::Populate(const MenuReference& reference, const std::string& group,
                                       const SectionConfig& sectionConfig, const std::string& text) {
    // The cache lets go of its containers while their nodes under the root still exist; the loop
    // below then destroys what is left there.
    Release();
    for (Node* child : root->Children()) {
        child->Destroy();
    }
    // Keys and positions start again at 0, and ElementCount tells of this filling alone.
    elementCount = 0;
    if (header) {
        header->SetActive(sectionConfig.showHeader);
    }
    if (sectionConfig.showHeader && headerText) {
        headerText->SetText(text);
    }
    const MenuTutorials* tutorials = reference.universe != nullptr ? reference.universe->menuTutorials : nullptr;
    if (tutorials == nullptr) {
        // With no catalogue the section keeps its header and stays without cards, but the layout
        // still has to shrink to that.
        updateLayout = true;
        return;
    }
    const GameConfig& gameConfig = *reference.gameConfig;
    // A place that the content does not know, or one without recorded progress, counts as not yet
    // won.
    const auto completedOnce = [this, &gameConfig](const MenuEncounterTutorial& tutorial) {
        const LocationConfig* location = ConfigOf(tutorial.location, gameConfig);
        const std::shared_ptr<LocationProgressionData> progress =
            location != nullptr ? userProgressionData->locations.GetLocationProgress(location->id) : nullptr;
        return progress != nullptr && progress->IsCompletedOnce();
    };
    for (const MenuEncounterTutorial* tutorial : tutorials->encounterTutorials) {
        if (tutorial != nullptr && !completedOnce(*tutorial) &&
            GetLockedConditions(*tutorial, *userProgressionData, gameConfig).empty()) {
            AddEncounterTutorial(reference, group, *tutorial, false, {});
        }
    }
    for (const MenuEncounterTutorial* tutorial : tutorials->encounterTutorials) {
        // The conditions of a won battle are not asked again, so it stays open for replay even if
        // one of them is unmet now.
        if (tutorial != nullptr && completedOnce(*tutorial)) {
            AddEncounterTutorial(reference, group, *tutorial, true, {});
        }
    }
    for (const MenuEncounterTutorial* tutorial : tutorials->encounterTutorials) {
        if (tutorial == nullptr || completedOnce(*tutorial)) {
            continue;
        }
        std::vector<std::string> conditions = GetLockedConditions(*tutorial, *userProgressionData, gameConfig);
        if (!conditions.empty()) {
            AddEncounterTutorial(reference, group, *tutorial, false, conditions);
        }
    }
    for (const MenuMetaTutorial* tutorial : tutorials->metaTutorials) {
        if (tutorial == nullptr) {
            continue;
        }
        AddElement(*elementBlueprint, [this, &reference, group, tutorial](TutorialElement& element) {
            // The null configuration keeps both the reward and the mark of a won battle off a
            // sequence's card.
            element.Init(tutorial->data, reference, group,
                         Bind(this, [this, tutorial, &reference] { PlaySequence(*tutorial, reference); }), nullptr,
                         false, {});
        });
    }
    // The rebuild is left to the next frame, so that one pass covers all the cards added here.
    updateLayout = true;
}

// The tests come before StopSequence: when the sequence's asset is not there, one that is already
// playing goes on undisturbed. Otherwise the old one ends first, so that a section never plays two
// at once.
void TutorialElementsSection::PlaySequence(const MenuMetaTutorial& tutorial, const MenuReference& reference) {
    const MetaTutorial* metaTutorial = tutorial.metaTutorial.Get();
    if (metaTutorial == nullptr || reference.menuSetup == nullptr || menuSystems == nullptr) {
        return;
    }
    StopSequence();
    playingSequence =
        std::make_unique<BasicPopupContainer>(metaTutorial, *menuSystems, *reference.menuSetup, "Menu Tutorial");
    playingSequence->Show({});
    playingSequence->ShowCloseButtonOnCurrentTutorial();
}

// Can be called when nothing plays. The container is told to destroy itself before its owner lets
// it go.
void TutorialElementsSection::StopSequence() {
    if (playingSequence) {
        playingSequence->Destroy();
        playingSequence.reset();
    }
}

void TutorialElementsSection::OnDestroy() {
    // The sequence belongs to this section and must end with it, before the base class takes the
    // component down.
    StopSequence();
    Component::OnDestroy();
}

void TutorialElementsSection::Release() {
    if (elementsContainerCache) {
        elementsContainerCache->Release();
    }
}

void TutorialElementsSection::OnFrame() {
    if (!updateLayout) {
        return;
    }
    // Cleared before the rebuild, so the layout is worked out once per request and not on every
    // frame.
    updateLayout = false;
    Layout::RebuildNow(GetNode());
}

// The tab

void TutorialsMaintab::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, level, tutorialElementsSection, tutorialsSectionRoot, focusOnBehavior);
}

// Keeps the addresses of the progression and the menu reference, which must outlive the tab, but
// copies the setup and the configuration. The tab starts hidden and has no sections until Show.
void TutorialsMaintab::Init(UserProgression& progression, const MenuReference& reference, const std::string& group,
                            const TabSetup& setup, const StoreTabConfig& config) {
    userProgression = &progression;
    menuReference = &reference;
    menuSystems = reference.menuSystems;
    assetBundleGroup = group;
    tabSetup = setup;
    tabConfig = config;
    focusOnBehavior->Init(kFocusOffset);
    GetNode().SetActive(false);
}

// Builds the sections anew at each opening, so a battle won or unlocked since the last time moves
// to its new group.
void TutorialsMaintab::Show() {
    GetNode().SetActive(true);
    // The map is emptied before the nodes go, so that it never refers to a section that is being
    // destroyed.
    tutorialElementsSections.clear();
    for (Node* child : tutorialsSectionRoot->Children()) {
        child->Destroy();
    }
    for (const StoreSectionConfig& section : tabConfig.sections) {
        auto* built = RenderUtil::InstantiateBlueprint<TutorialElementsSection>(tutorialElementsSection.Get(),
                                                                                tutorialsSectionRoot.Get());
        if (built == nullptr) {
            continue;
        }
        built->Init(*menuSystems, userProgression->userProgressionData);
        built->Populate(*menuReference, assetBundleGroup, tabSetup.sectionConfig,
                        LocalizationUtil::GetString(section.header));
        // Of two sections with the same display location, the later one is the one that GetSection
        // finds.
        tutorialElementsSections[section.displayLocation] = built;
    }
    userProgression->ftueProgression->SetStepCompleted(FtueStep::TutorialMenuTabStep, true);
}

void TutorialsMaintab::Hide() {
    // The focusing is stopped before the list is put back to its top, since a movement still
    // running could carry the list away again.
    focusOnBehavior->Stop();
    focusOnBehavior->SetToTop();
    for (auto& [location, section] : tutorialElementsSections) {
        // The section's node may be gone by now, in which case the reference gives null. Release
        // gives up the cards but leaves the section itself, which the next Show replaces.
        if (section.Get() != nullptr) {
            section->Release();
        }
    }
    GetNode().SetActive(false);
}

TutorialElementsSection* TutorialsMaintab::GetSection(const std::string& displayLocation) const {
    const auto found = tutorialElementsSections.find(displayLocation);
    return found != tutorialElementsSections.end() ? found->second.Get() : nullptr;
}

}  // namespace grix
