/*
 * Drives the screen from which the platform integration tests are started and watched. OnStart
 * borrows the game's shared objects from Globals and builds the test object last; until that
 * exists, OnFrame does nothing. Each frame then refreshes the status text and markers, advances
 * the tests and reads the keys, which start a run or switch the environment. The objects taken
 * from Globals are shared with the tests, so the text shows the same player data that the steps
 * change.
 */
#include "tools/integration/PlatformMain.h"

#include <fmt/format.h>

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "content/modes/CrusadesConfig.h"
#include "content/modes/TreasureCavesConfig.h"
#include "core/engine/KeyboardInputUtil.h"
#include "core/logging/GrixLogger.h"
#include "core/time/TimeManager.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "progress/UserProgressionData.h"
#include "progress/caves/TreasureCaveProgressionData.h"
#include "progress/caves/TreasureCavesProgressionData.h"
#include "progress/crusades/CrusadeProgressionData.h"
#include "progress/crusades/CrusadesProgressionData.h"
#include "progress/energy/EnergyProgressionData.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/Globals.h"
#include "progression/UserProgression.h"
#include "sdk/ClientAPI.h"
#include "sdk/tracking/TrackingQueue.h"
#include "services/GameServices.h"
#include "settings/BuildSettings.h"
#include "settings/Settings.h"
#include "tools/integration/IntegrationTest.h"
#include "tools/integration/PlatformIntegrationTest.h"

namespace grix {
namespace {

constexpr const char* kSeparator = "-----";
// Pairs each number key with an index into the configured environments: key 1 selects entry 0. A
// key without a matching entry is ignored by SwitchEnvironment.
constexpr std::pair<KeyboardInputUtil::KeyCode, int> kEnvironmentKeys[] = {{KeyboardInputUtil::KeyCode::Alpha1, 0},
                                                                           {KeyboardInputUtil::KeyCode::Alpha2, 1},
                                                                           {KeyboardInputUtil::KeyCode::Alpha3, 2}};

// Formatting a bool directly with fmt would give lower-case words; this keeps the capitalised form
// on the screen.
const char* Bool(bool value) {
    return value ? "True" : "False";
}

}  // namespace

// Constructor and destructor are defined here, where PlatformIntegrationTest is a complete type,
// as destroying the owned test object requires.
PlatformMain::PlatformMain() = default;
PlatformMain::~PlatformMain() = default;

void PlatformMain::Describe(Archive& archive) {
    // These references may be left unset in the scene; OnFrame tests each one before using it.
    GRIX_FIELDS(archive, text, spinner, success, fail);
}

void PlatformMain::OnStart() {
    Globals* root = Globals::Get(false, false, false);
    if (root == nullptr) {
        return;
    }
    // The pointers obtained with get() stay owned by Globals, so this component must not use them
    // after Globals has released its objects.
    gameConfig = root->gameConfig.get();
    buildSettings = root->buildSettings();
    userProgression = root->userProgression.get();
    gameServices = root->gameServices.get();
    settings = root->settings;
    clientApi = root->clientApi.get();
    universe = root->universe;
    userProgressionData = root->userProgressionData.get();
    // The tests' changes are never written to the player's save.
    userProgressionData->neverSave = true;
    settings->SetCheatMode(false);
    // The constructor receives the objects by reference, so they have to be set by now. A non-null
    // test object also tells OnFrame that the pointers above are filled in.
    platformIntegrationTest =
        std::make_unique<PlatformIntegrationTest>(*gameConfig, *universe, *userProgression, *settings, *buildSettings);
}

void PlatformMain::OnFrame() {
    if (platformIntegrationTest == nullptr) {
        return;
    }
    // Read once before Update, so text and markers agree within a frame. A status that changes
    // during Update shows up on the next frame.
    const IntegrationTest::Status status = platformIntegrationTest->GetStatus();
    if (text) {
        text->SetText(BuildStatusText());
    }
    // Each marker is tied to one status, so at most one kind is active at a time. In a status
    // outside these three, all the markers are hidden.
    const std::pair<Ref<engine::Node>*, IntegrationTest::Status> markers[] = {
        {&spinner, IntegrationTest::Status::Running},
        {&success, IntegrationTest::Status::Success},
        {&fail, IntegrationTest::Status::Failed}};
    for (const auto& [marker, shownFor] : markers) {
        if (*marker) {
            (*marker)->SetActive(status == shownFor);
        }
    }
    platformIntegrationTest->Update();
    ReadKeys();
}

void PlatformMain::ReadKeys() {
    if (KeyboardInputUtil::GetKeyDown(KeyboardInputUtil::KeyCode::R)) {
        // Tested at the key press and not in OnStart, because the environment can be switched
        // while the screen is open.
        if (settings->IsLiveEnvironment(buildSettings)) {
            GrixLogger::LogError("Integration tests can't run on LIVE!");
        } else {
            platformIntegrationTest->RunAllTests();
        }
    }
    for (const auto& [key, index] : kEnvironmentKeys) {
        if (KeyboardInputUtil::GetKeyDown(key)) {
            SwitchEnvironment(index);
        }
    }
}

void PlatformMain::SwitchEnvironment(int index) {
    // Switching during a run would move the remaining steps to another server, so it is refused.
    // With two environments configured, key 3 gives index 2, which equals the size and is rejected
    // too.
    if (platformIntegrationTest->GetStatus() == IntegrationTest::Status::Running || index < 0 ||
        index >= static_cast<int>(buildSettings->environments.size())) {
        return;
    }
    const EnvironmentConfiguration& environment = buildSettings->environments[index];
    // The environment has to change before the tests are scheduled, so that the connection they
    // wait for belongs to the new one.
    gameServices->Debug_ChangeEnvironment(environment.environmentName, environment.environmentUrlPart);
    GrixLogger::LogDebug("Switched environment: {}", environment.environmentName);
    platformIntegrationTest->StartTestsAfterConnect();
}

std::string PlatformMain::BuildStatusText() const {
    const UserProgressionData& player = *userProgressionData;
    std::string status;
    // Ends every entry with a line break, including the last, so callers never add their own.
    const auto line = [&status](const std::string& text) {
        status += text;
        status += '\n';
    };

    line("Env: " + settings->GetEnvironmentName(buildSettings));
    line(fmt::format("Connected: {}", Bool(clientApi->IsConnected())));
    line(fmt::format("Messages in queue: {}", clientApi->GetGameEventQueueSize()));
    line(fmt::format("Messages in tracking queue: {}", gameServices->trackingQueue.GetNumEvents()));
    line(fmt::format("Last game event error: {}", Bool(clientApi->WasLastGameEventError())));
    line(kSeparator);
    line("Player name: " + player.hero.name);
    line(kSeparator);
    line(fmt::format("Hero level: {}", player.hero.level));
    line(fmt::format("Energy: {}", player.energy.GetCurrentEnergy(TimeManager::CurrentClientTimeUtc())));
    line(fmt::format("HC: {}", player.items.GetAmountOf(gameConfig->standardItems.hcItem)));
    line(fmt::format("Gold: {}", player.items.GetAmountOf(gameConfig->standardItems.goldItem)));
    line(fmt::format("Collection: {}", player.units.GetAllUnlockedUnits().size()));
    int world = 0;
    int completed = 0;
    int total = 0;
    // Fills the three variables through references. The world counts from 0 and is shown from 1:
    // world 0 with 3 of 10 completed reads "W1 L3/10".
    player.locations.GetCurrentProgressInWorld(*gameConfig, false, world, completed, total);
    line(fmt::format("Campaign: W{} L{}/{}", world + 1, completed, total));

    if (gameConfig->treasureCaves) {
        for (const auto& [id, cave] : gameConfig->treasureCaves->treasureCaves) {
            // Caves for which the player has no record are left out, so the list can be shorter
            // than the content's.
            if (const auto record = player.treasureCaves.GetTreasureCave(id)) {
                line(fmt::format("{}: t{} s{} e{}", id, record->tierIndex, record->setIndex, record->encounterIndex));
            }
        }
    }
    line(kSeparator);
    if (gameConfig->crusades) {
        for (const auto& [id, crusade] : gameConfig->crusades->crusades) {
            if (const auto record = player.crusades.GetCrusade(id, false)) {
                line(fmt::format("{}: t{} s{} e{}", id, record->tier, record->set, record->encounter));
            }
        }
    }
    line(kSeparator);
    line(fmt::format("In guild: {}", Bool(player.guild.IsInGuild())));
    line(fmt::format("Guild state: {}", Bool(player.guild.GetGuildState() != nullptr)));
    line(kSeparator);
    line(platformIntegrationTest->GetDisplay());

    std::string indent;
    // Shows the nesting of running steps by adding four spaces per entry: the first has no indent,
    // the third has eight spaces.
    for (const std::string& step : IntegrationTestRunner::TestStack()) {
        line(indent + IntegrationTestRunner::NameOf(step));
        indent += "    ";
    }
    return status;
}

}  // namespace grix
