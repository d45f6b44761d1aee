/*
 * Composes rows of game-mode and festival panels for a named screen location and builds them under
 * one content root. SetupIfChanged drives it: GetPanelConfigsForLocation turns the user's live
 * events into plain row descriptions, IsDifferent compares them with the rows last built, and a
 * difference tears the panels down and sends the descriptions through SetupPanel to the code for
 * their type. Init has to come first, because the templates, the bundle group and the user's
 * progression come from it. A panel whose data or template is absent is left out without stopping
 * the rest.
 */
#include "features/gamemodes/screens/PanelSection.h"

#include "base/Archive.h"
#include "base/Bind.h"
#include "content/GameConfig.h"
#include "content/store/ProductVisualizationConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "core/text/StringReplaceParameters.h"
#include "engine/scene/Node.h"
#include "features/gamemodes/screens/GameModePanel.h"
#include "features/gamemodes/screens/GameModesMenu.h"
#include "features/gamemodes/screens/GameModesMenuBountySections.h"
#include "features/gamemodes/screens/GameModesMenuPvpSection.h"
#include "features/gamemodes/screens/GameModesMenuPvpTournamentSection.h"
#include "features/gamemodes/screens/GameModesMenuTreasureCavesSection.h"
#include "features/guildboss/screens/GuildBossPromoPanel.h"
#include "features/liveevents/screens/SeasonalEventPopup.h"
#include "features/liveevents/screens/festival/FestivalBossArenaPanels.h"
#include "features/liveevents/screens/festival/FestivalEventProgressPanel.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/events/FestivalEventHelper.h"
#include "progress/events/LiveEventPresentationConfigs.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/herochallenge/HeroChallengeProgressionData.h"
#include "progression/UserProgression.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/PopupsController.h"
#include "ui/widgets/utils/UIUtilsTemplates.h"

namespace grix {
namespace {

/// An event without an availability lock opens at no hero level that a player reaches.
constexpr int kNoUnlockLevel = 99999;
// Phases count from 0 to 3. The number sets both how many boss arena rows the overview gets and
// which phases are searched for promoted creatures.
constexpr int kFestivalPhases = 4;
constexpr const char* kFeaturedEventsHeader = "events/event_festival_featured_events_header";

using Type = PanelSection::PanelConfig::Type;

/// Whether the festival promotes the creature in one of its phases; the first phase that does decides.
bool IsPromotedByFestival(const std::string& unitId, const std::shared_ptr<LiveEventProgressionData>& festival) {
    // Creatures are matched by id, and null entries are skipped. A creature first listed in phase
    // 2 is found after phases 0 and 1 were searched, and phase 3 is not looked at.
    for (int phase = 0; phase < kFestivalPhases; ++phase) {
        for (const UnitTypeConfig* promoted : FestivalEventHelper::GetPromotedCreaturesForPhase(phase, festival)) {
            if (promoted != nullptr && promoted->id == unitId) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

// The templates

void FestivalPanelConfigSetup::WorldBackgroundList::Describe(Archive& archive) {
    GRIX_FIELDS(archive, worldBackgrounds);
}

void FestivalPanelConfigSetup::Describe(Archive& archive) {
    GRIX_FIELDS(archive, festivalBossPanelContainerReference, festivalBossPanelReference,
                smallFestivalBossArenaReference, festivalEventProgressPanelReference,
                festivalEventCreaturesPanelReference, festivalPanelBackgrounds);
}

void PanelConfigSetup::Describe(Archive& archive) {
    ZTContentAsset::Describe(archive);
    GRIX_FIELDS(archive, storeSectionReference, panelSectionReference, liveEventsPanelSectionReference,
                messageSectionReference, splitPanelHolderReference, splitSectionHeaderReference,
                metaEventPanelReference, gameModePanelTreasureCavesWideReference, gameModePanelBountiesWideReference,
                gameModePanelBountyMobsWideReference, gameModePanelGuildBossPromoReference, gameModePanelEmptyReference,
                festivalPanelConfigSetup);
}

// The section

void PanelSection::Describe(Archive& archive) {
    GRIX_FIELDS(archive, contentRoot);
}

void PanelSection::Init(const MenuReference& reference, const std::string& group) {
    menuReference = reference;
    assetBundleGroup = group;
    panelConfigSetup = reference.menuSetup != nullptr ? reference.menuSetup->panelConfigSetup : nullptr;
    // Both setups are borrowed from the menu setup, which must outlive this section. The festival
    // one is a member of the other, so the two are null together, and SetupPanel then builds
    // nothing.
    festivalPanelConfigSetup = panelConfigSetup != nullptr ? &panelConfigSetup->festivalPanelConfigSetup : nullptr;
}

// The press handlers call this at the moment of the press, so they reach the play area that exists
// then. On null the press does nothing.
GameModesMenu* PanelSection::MainScreen() const {
    MainNavigationMenus* navigation =
        menuReference.menuSystems != nullptr ? menuReference.menuSystems->MainNavigationMenus() : nullptr;
    return navigation != nullptr ? navigation->GetPlayArea() : nullptr;
}

const PanelSection::Rows& PanelSection::GetPanelConfigsForLocation(
    const std::string& location, const std::shared_ptr<LiveEventProgressionData>& liveEvent) {
    // The first call fills panelConfigs1, the second panelConfigs2, the third panelConfigs1 again.
    // A returned reference is thus overwritten two calls later, and rows that are kept longer must
    // be copied.
    panelConfigs = panelConfigs == &panelConfigs1 ? &panelConfigs2 : &panelConfigs1;
    Rows& rows = *panelConfigs;
    rows.clear();
    UserProgressionData* record =
        menuReference.userProgression != nullptr ? &menuReference.userProgression->userProgressionData : nullptr;
    // Without the user's progression there are no events to read, and the empty rows make
    // SetupIfChanged clear the panels that were shown.
    if (record == nullptr) {
        return rows;
    }

    // A location that matches no branch, or a festival location without an event, also ends with
    // no rows.
    if (location == GameModesMenuDisplayLocation) {
        for (const std::shared_ptr<LiveEventProgressionData>& event : record->liveEvents.GetActiveMetaEvents()) {
            // Teasers are left out. A festival that cannot be played yet still gets its row, with
            // `locked` set, so one open and one locked festival give two rows of one panel.
            if (event != nullptr && event->festival && event->metaEvent2 && !event->metaEvent2->isTeaser) {
                rows.push_back({{.type = Type::FestivalEvent,
                                 .liveEvent = event,
                                 .locked = !LiveEventsProgressionData::IsLiveEventAvailableToPlay(event.get())}});
            }
        }
    } else if (location == FestivalOverviewDisplayLocation && liveEvent != nullptr) {
        // The overview has eight rows: progress, message, four boss arenas for phases 0 to 3, the
        // header, and a split row of two panels. Their number does not depend on what the festival
        // holds; the setup methods decide whether a panel really appears.
        rows.push_back({{.type = Type::FestivalEventProgress, .liveEvent = liveEvent}});
        rows.push_back({{.type = Type::SpecialMessage, .liveEvent = liveEvent}});
        for (int phase = 0; phase < kFestivalPhases; ++phase) {
            rows.push_back({{.type = Type::GameModeBossArena, .liveEvent = liveEvent, .phase = phase}});
        }
        rows.push_back({{.type = Type::SplitSectionHeader, .liveEvent = liveEvent}});
        // The first half of the split row stays Empty unless the festival promotes the featured
        // creature of the current hero challenge. Empty still counts as a panel, so the promo
        // remains the second one. The challenge panel carries the challenge's own event, the promo
        // the festival.
        PanelConfig first{.type = Type::Empty};
        if (const std::shared_ptr<LiveEventProgressionData> challenge =
                record->liveEvents.GetCurrentHeroChallengeEvent();
            challenge != nullptr && challenge->heroChallenge != nullptr &&
            challenge->heroChallenge->featuredCreature != nullptr &&
            IsPromotedByFestival(challenge->heroChallenge->featuredCreature->id, liveEvent)) {
            first = {.type = Type::GameModeHeroChallenge, .liveEvent = challenge};
        }
        rows.push_back({first, {.type = Type::GameModeDungeonsPromo, .liveEvent = liveEvent}});
    } else if (location == FestivalOverviewTopDisplayLocation && liveEvent != nullptr) {
        rows.push_back({{.type = Type::FestivalEventCreatures, .liveEvent = liveEvent}});
    }
    return rows;
}

bool PanelSection::IsDifferent(const Row* left, const Row* right) {
    if (left == nullptr || right == nullptr || left->size() != right->size()) {
        return true;
    }
    for (size_t index = 0; index < left->size(); ++index) {
        const PanelConfig& a = (*left)[index];
        const PanelConfig& b = (*right)[index];
        // A record replaced by a new object with the same id counts as a change, since the
        // pointers differ. The phase can be left out because the overview puts phases 0 to 3 in
        // the same places on each call.
        if (a.type != b.type || a.locked != b.locked || a.liveEvent != b.liveEvent) {
            return true;
        }
    }
    return false;
}

bool PanelSection::IsDifferent(const Rows* left, const Rows* right) {
    if (left == nullptr || right == nullptr || left->size() != right->size()) {
        return true;
    }
    for (size_t index = 0; index < left->size(); ++index) {
        // Rows are compared by position, so the same festivals in another order count as a change.
        if (IsDifferent(&(*left)[index], &(*right)[index])) {
            return true;
        }
    }
    return false;
}

void PanelSection::SetCurrentPanelConfigs(const Rows& rows) {
    // The argument lives in a buffer that a later call refills, hence the copy. It also holds
    // shared pointers to the shown events, so they stay alive and the pointer comparison in
    // IsDifferent cannot take a new event at a freed address for the old one.
    currentPanelConfigs = rows;
}

// The location itself is not remembered: two locations that yield equal rows share the panels
// already built. The current rows begin empty, so a first call that finds no rows leaves the
// content root untouched.
void PanelSection::SetupIfChanged(const std::string& location,
                                  const std::shared_ptr<LiveEventProgressionData>& liveEvent) {
    const Rows& rows = GetPanelConfigsForLocation(location, liveEvent);
    if (!IsDifferent(&rows, &currentPanelConfigs)) {
        return;
    }
    // The rows are rebuilt as a whole. When one of three festivals unlocks, the panels of all
    // three are destroyed and made again.
    RenderUtil::DestroyChildrenAndUnparent(contentRoot.Get());
    for (const Row& row : rows) {
        Node* root = contentRoot.Get();
        // Panels that share a row go under a holder, which takes one place under the content root.
        // If the holder cannot be made, they are put straight under the content root.
        if (row.size() > 1 && panelConfigSetup != nullptr) {
            if (Node* holder = InstantiatePanel(panelConfigSetup->splitPanelHolderReference, *contentRoot)) {
                root = holder;
            }
        }
        for (const PanelConfig& config : row) {
            SetupPanel(config, *root);
        }
    }
    // Recorded whatever came of the build, so a panel whose template did not load is not tried
    // again until the rows change.
    SetCurrentPanelConfigs(rows);
}

// The new node hangs under `root` and goes with it at the next rebuild. The result is null when
// the blueprint cannot be loaded, so callers test it before they look for a component.
Node* PanelSection::InstantiatePanel(const AssetBundleBlueprintReference& reference, Node& root) const {
    const Node* blueprint = GrixAssetExtensions::LoadBlueprint(reference, assetBundleGroup);
    return blueprint != nullptr ? &engine::Instantiate(*blueprint, &root) : nullptr;
}

void PanelSection::SetupPanel(const PanelConfig& config, Node& root) {
    // The helpers below rely on this test and use panelConfigSetup without repeating it. The
    // switch has a case for each type and no default, so a new type builds nothing until it gets
    // its own case.
    if (panelConfigSetup == nullptr) {
        return;
    }
    switch (config.type) {
        case Type::GameModeTreasureCaves:
        case Type::GameModeBounties:
        case Type::GameModeBountyMobs:
            SetupWideGameModePanel(config, root);
            return;
        case Type::FestivalEvent:
            SetupFestivalEventPanel(config, root);
            return;
        case Type::Empty:
            InstantiatePanel(panelConfigSetup->gameModePanelEmptyReference, root);
            return;
        case Type::GameModeHeroChallenge:
            SetupTournamentPanel(config, root);
            return;
        case Type::GameModeBossArena:
            SetupFestivalBossArenaPanel(config, root);
            return;
        case Type::GameModeDungeonsPromo:
            if (Node* panelNode = InstantiatePanel(panelConfigSetup->gameModePanelGuildBossPromoReference, root)) {
                if (auto* panel = panelNode->GetComponent<GuildBossPromoPanel>()) {
                    panel->Init(config.liveEvent, menuReference);
                }
            }
            return;
        case Type::FestivalEventProgress:
            if (festivalPanelConfigSetup != nullptr) {
                Node* panelNode = InstantiatePanel(festivalPanelConfigSetup->festivalEventProgressPanelReference, root);
                if (auto* panel =
                        panelNode != nullptr ? panelNode->GetComponent<FestivalEventProgressPanel>() : nullptr) {
                    panel->Setup(config.liveEvent, menuReference, assetBundleGroup);
                }
            }
            return;
        case Type::FestivalEventCreatures:
            if (festivalPanelConfigSetup != nullptr) {
                Node* panelNode =
                    InstantiatePanel(festivalPanelConfigSetup->festivalEventCreaturesPanelReference, root);
                if (auto* panel =
                        panelNode != nullptr ? panelNode->GetComponent<FestivalEventCreaturesPanel>() : nullptr) {
                    panel->Setup(config.liveEvent, menuReference);
                }
            }
            return;
        case Type::SpecialMessage:
            SetupSpecialMessage(config, root);
            return;
        case Type::SplitSectionHeader:
            SetupSplitSectionHeader(config, root);
            return;
    }
}

void PanelSection::SetupSpecialMessage(const PanelConfig& config, Node& root) {
    // The message row is composed for any festival, so its flag is tested here, before a node is
    // made. The pointer reaches into the event's own optional and is good while the event lives
    // and keeps its festival.
    const FestivalEvent* festival =
        config.liveEvent != nullptr && config.liveEvent->festival ? &*config.liveEvent->festival : nullptr;
    if (festival == nullptr || !festival->showSpecialMessage) {
        return;
    }
    Node* panelNode = InstantiatePanel(panelConfigSetup->messageSectionReference, root);
    if (auto* message = panelNode != nullptr ? panelNode->GetComponent<SeasonalEventSpecialMessage>() : nullptr) {
        message->Setup(festival);
    }
}

void PanelSection::SetupSplitSectionHeader(const PanelConfig& config, Node& root) {
    if (config.liveEvent == nullptr || !config.liveEvent->festival) {
        return;
    }
    Node* panelNode = InstantiatePanel(panelConfigSetup->splitSectionHeaderReference, root);
    if (auto* header = panelNode != nullptr ? panelNode->GetComponent<SeasonalEventSplitSectionHeader>() : nullptr) {
        // The text is a fixed key; the event decides only whether the header appears.
        header->Show(kFeaturedEventsHeader);
    }
}

void PanelSection::SetupTournamentPanel(const PanelConfig& config, Node& root) {
    // The template is named by the challenge and looked up through the menu setup, not taken from
    // panelConfigSetup, so this method needs both the challenge and the menu setup.
    if (config.liveEvent == nullptr || config.liveEvent->heroChallenge == nullptr ||
        menuReference.menuSetup == nullptr) {
        return;
    }
    // An event whose template the menu setup lacks leaves its place empty.
    auto* panel = UIUtils::TryInstantiateNamedBlueprint<GameModesMenuPvpTournamentSection>(
        config.liveEvent->heroChallenge->gmsPanelBlueprintId, root, root.ChildCount(),
        GameModesMenuPvpSection::kTournamentTemplateGroup, *menuReference.menuSetup);
    if (panel != nullptr) {
        panel->Init(menuReference, assetBundleGroup);
        panel->Setup(config.liveEvent);
    }
}

void PanelSection::SetupFestivalBossArenaPanel(const PanelConfig& config, Node& root) {
    if (festivalPanelConfigSetup == nullptr || config.liveEvent == nullptr ||
        menuReference.userProgression == nullptr) {
        return;
    }
    Node* panelNode = InstantiatePanel(festivalPanelConfigSetup->festivalBossPanelContainerReference, root);
    auto* container = panelNode != nullptr ? panelNode->GetComponent<FestivalBossArenaPanelContainer>() : nullptr;
    if (container == nullptr) {
        return;
    }
    container->Init(menuReference, assetBundleGroup);
    // The record may have been replaced by a sync since the rows were composed.
    const std::shared_ptr<LiveEventProgressionData> current =
        menuReference.userProgression->userProgressionData.liveEvents.GetLiveEvent(config.liveEvent->liveEventId,
                                                                                   false);
    // When no event with that id is found, the row's own event stands in, so the container gets an
    // event either way. The phase comes from the row and tells the four arena rows apart.
    container->Show(current != nullptr ? current : config.liveEvent, config.phase);
}

void PanelSection::SetupWideGameModePanel(const PanelConfig& config, Node& root) {
    if (menuReference.universe == nullptr || menuReference.userProgression == nullptr) {
        return;
    }
    // Two flags pick among three kinds, with bounties where both are false. GameModeBountyMobs
    // gives caves false and mobs true, which leads to the mob template, the asset
    // gamemodepanel_bounty_mobs_wide, a section set up with true, and a press that calls
    // ToBountyMob.
    const bool caves = config.type == Type::GameModeTreasureCaves;
    const bool mobs = config.type == Type::GameModeBountyMobs;
    const AssetBundleBlueprintReference& reference = caves  ? panelConfigSetup->gameModePanelTreasureCavesWideReference
                                                     : mobs ? panelConfigSetup->gameModePanelBountyMobsWideReference
                                                            : panelConfigSetup->gameModePanelBountiesWideReference;
    Node* panelNode = InstantiatePanel(reference, root);
    if (panelNode == nullptr) {
        return;
    }
    const char* asset = caves  ? "gamemodepanel_treasurecaves_wide"
                        : mobs ? "gamemodepanel_bounty_mobs_wide"
                               : "gamemodepanel_bounties_wide";
    std::function<void()> onPressed;
    if (caves) {
        if (auto* section = panelNode->GetComponent<GameModesMenuTreasureCavesSubSection>()) {
            section->Init(menuReference, false);
            section->Setup();
        }
        onPressed = Bind(this, [this] {
            if (GameModesMenu* screen = MainScreen()) {
                screen->ToTreasureCaves();
            }
        });
    } else {
        if (auto* section = panelNode->GetComponent<GameModesMenuBountySection>()) {
            section->Init(menuReference, assetBundleGroup);
            section->Setup(mobs);
        }
        // The press comes after this method has returned, so `mobs` is captured by value.
        onPressed = Bind(this, [this, mobs] {
            if (GameModesMenu* screen = MainScreen()) {
                mobs ? screen->ToBountyMob() : screen->ToBounties();
            }
        });
    }
    // The same asset name is given twice, where the festival panel passes an open and a locked
    // one, so these panels have one picture for both states. The event pointer is null for a panel
    // composed without an event.
    GameModePanelVisual visual =
        GameModePanelVisual::GetGameModePanelVisual(asset, asset, config.liveEvent.get(), *menuReference.universe,
                                                    *menuReference.userProgression, nullptr, nullptr, assetBundleGroup);
    // The localized term replaces the header that the visual came with. A mob panel without an
    // event gets an empty name in its text.
    if (caves) {
        visual.header = LocalizationUtil::GetString("term:menu_headers/treasure_caves");
    } else if (mobs) {
        visual.header = LocalizationUtil::GetString2("term:ui/bounty_wanted")
                            .Replace("bounty_event_name",
                                     config.liveEvent != nullptr ? config.liveEvent->GetDisplayName() : std::string())
                            .ToString();
    } else {
        visual.header = LocalizationUtil::GetString("term:menu_headers/bounties");
    }
    if (auto* panel = panelNode->GetComponent<GameModePanel>()) {
        // The panel is passed as unlocked with level 0, where a festival passes its own lock state
        // and level.
        panel->Setup(visual, true, 0, menuReference, assetBundleGroup, std::move(onPressed));
    }
}

void PanelSection::SetupFestivalEventPanel(const PanelConfig& config, Node& root) {
    const std::shared_ptr<LiveEventProgressionData>& event = config.liveEvent;
    // These tests come before the panel is made, so missing data leaves no half-filled panel in
    // the row.
    if (event == nullptr || !event->metaEvent2 || menuReference.universe == nullptr ||
        menuReference.userProgression == nullptr || menuReference.gameConfig == nullptr) {
        return;
    }
    Node* panelNode = InstantiatePanel(panelConfigSetup->metaEventPanelReference, root);
    auto* panel = panelNode != nullptr ? panelNode->GetComponent<GameModePanel>() : nullptr;
    if (panel == nullptr) {
        return;
    }
    // Stays null unless the event names a product visual and the game config has it. When set, it
    // points into the config's entry and nothing is copied.
    const std::vector<UiComposerTargetCommand>* slots = nullptr;
    if (!event->metaEvent2->panelProductVisualId.empty()) {
        if (const ProductVisualizationConfig* visualization =
                menuReference.gameConfig->GetProductVisualization(event->metaEvent2->panelProductVisualId, true)) {
            slots = &visualization->slots;
        }
    }
    auto parameters = std::make_shared<StringReplaceParameters>();
    UIUtils::AddFestivalEventPromotionalAssetParameters(*event, *parameters);
    const GameModePanelVisual visual = GameModePanelVisual::GetGameModePanelVisual(
        event->metaEvent2->panelPromotionalAssetId, event->metaEvent2->lockedPanelPromotionalAssetId, event.get(),
        *menuReference.universe, *menuReference.userProgression, slots, parameters, assetBundleGroup);
    // A lock with a minimum hero level of 12 gives 12; without a lock the level is 99999.
    const int unlockLevel = event->availabilityLock ? event->availabilityLock->minHeroLevel : kNoUnlockLevel;
    // The handler holds the event weakly, so it does not keep a dropped event alive. Once the
    // event is gone, the press does nothing.
    const std::weak_ptr<LiveEventProgressionData> shown = event;
    // The handler can keep this copy of the lock state: when the state changes, IsDifferent
    // reports the row and SetupIfChanged builds a new panel with a new handler.
    const bool locked = config.locked;
    panel->Setup(visual, !locked, unlockLevel, menuReference, assetBundleGroup, Bind(this, [this, shown, locked] {
                     const std::shared_ptr<LiveEventProgressionData> live = shown.lock();
                     if (live == nullptr) {
                         return;
                     }
                     // A press on a locked festival asks the world menu's popups for the event's
                     // start popup; on an open one it leads to the event overview.
                     if (locked) {
                         WorldMenu* shell = menuReference.menuSystems != nullptr
                                                ? MenuOf(menuReference.menuSystems->worldMenu, false)
                                                : nullptr;
                         if (shell != nullptr) {
                             shell->GetPopupsController().TriggerStartPopup(*live);
                         }
                     } else if (GameModesMenu* screen = MainScreen()) {
                         screen->ToEventOverview(live);
                     }
                 }));
    if (event->festival) {
        // The festival part is optional on the template: a panel without this component keeps what
        // GameModePanel has set up.
        if (auto* festivalPart = panelNode->GetComponent<GameModePanelFestivalEvent>()) {
            festivalPart->Setup(event, menuReference, assetBundleGroup);
        }
    }
}

}  // namespace grix
