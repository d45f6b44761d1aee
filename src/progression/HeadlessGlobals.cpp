/*
 * Holds one process-wide set of game models, either loaded by Load or borrowed from a running root
 * through ShareRoot. GetHeadless hands out the current set while it has global data and otherwise
 * builds a new one, dropping the old. After Load the private owning members keep the settings,
 * game config, player data and red-dot calculator alive and the public pointers refer to them;
 * after ShareRoot the owning members stay empty. Load depends on its order: the override goes into
 * the settings, the settings steer the choice of config, and the parsed config feeds the player
 * data and then the calculator.
 */
#include "progression/HeadlessGlobals.h"

#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/loading/ContentCheck.h"
#include "content/loading/GameConfigInitExtension.h"
#include "content/loading/GameConfigLoader.h"
#include "content/loading/MultiConfigLoader.h"
#include "content/parser/GameConfigParser.h"
#include "core/logging/GrixLogger.h"
#include "engine/assets/Assets.h"
#include "features/reddots/logic/RedDotCalculator.h"
#include "messages/config/GameConfigWrapperDto.h"
#include "progress/UserProgressionData.h"
#include "progress/save/UserProgressionDataLoader.h"
#include "progression/GlobalData.h"
#include "sdk/MultiConfigDataDto.h"
#include "sdk/config/BundledGameConfigLoader.h"
#include "sdk/config/GameConfigDownloadStorage.h"
#include "sdk/config/GameConfigPicker.h"
#include "sdk/config/GameConfigUpgradeManager.h"
#include "settings/ActiveBuildSettings.h"
#include "settings/BuildSettings.h"
#include "settings/Settings.h"

namespace grix {
namespace {

// Returns the owning pointer itself by reference, so that callers can replace or clear the root.
// It is empty until GetHeadless or ShareRoot fills it, and again after Reset.
std::unique_ptr<HeadlessGlobals>& Shared() {
    static std::unique_ptr<HeadlessGlobals> shared;
    return shared;
}

}  // namespace

HeadlessGlobals& HeadlessGlobals::GetHeadless(const std::optional<std::string>& forceGameConfigVariation) {
    std::unique_ptr<HeadlessGlobals>& shared = Shared();
    if (shared && shared->globalData != nullptr) {
        return *shared;
    }
    // A running composition root has shared its models through ShareRoot already.
    shared.reset(new HeadlessGlobals());
    // The root is already in the shared pointer while it loads, so GetHeadlessDontCreate called
    // from within Load would return it half filled.
    shared->Load(forceGameConfigVariation);
    return *shared;
}

HeadlessGlobals* HeadlessGlobals::GetHeadlessDontCreate() {
    return Shared().get();
}

HeadlessGlobals& HeadlessGlobals::ShareRoot(const RootModels& models) {
    std::unique_ptr<HeadlessGlobals>& shared = Shared();
    // The constructor is private, which rules out std::make_unique. The reset destroys any earlier
    // root with the models it owned, so references taken from that one end here.
    shared.reset(new HeadlessGlobals());
    shared->globalData = models.globalData;
    shared->universe = models.universe;
    shared->settings = models.settings;
    shared->gameConfig = models.gameConfig;
    shared->userProgressionData = models.userProgressionData;
    shared->activeBuildSettings = models.activeBuildSettings;
    shared->redDotCalculator = models.redDotCalculator;
    shared->menuSetup = models.menuSetup;
    // RootModels carries no tuning of its own; it comes from the global data and is null without
    // it.
    shared->tweakValues = models.globalData != nullptr ? models.globalData->tweakValues : nullptr;
    return *shared;
}

void HeadlessGlobals::Reset() {
    Shared().reset();
}

// Defined here because the header only forward-declares the owned types, and unique_ptr needs them
// complete to delete them. Members go in reverse order of declaration, so the calculator goes
// before the player data and config it was built from.
HeadlessGlobals::~HeadlessGlobals() = default;

const GameLogicConfig* HeadlessGlobals::gameLogicConfig() const {
    return globalData != nullptr ? globalData->gameLogicConfig : nullptr;
}

void HeadlessGlobals::Load(const std::optional<std::string>& forceGameConfigVariation) {
    globalData = GlobalDataProvider::GetGlobalData();
    activeBuildSettings = &ActiveBuildSettings::Load();
    ownSettings = Settings::CreateAndLoad();
    settings = ownSettings.get();
    universe = globalData != nullptr && globalData->multiverse != nullptr ? globalData->multiverse->universe : nullptr;
    tweakValues = globalData != nullptr ? globalData->tweakValues : nullptr;

    bool didCreate = false;
    const BuildSettings* buildSettings = activeBuildSettings->buildSettings;
    ownUserProgressionData =
        UserProgressionDataLoader::LoadOrCreate(didCreate, buildSettings != nullptr ? buildSettings->environment : "");
    userProgressionData = ownUserProgressionData.get();

    const std::optional<MultiConfigDataDto> multiConfig = MultiConfigLoader::LoadMultiConfig();
    // With no variation given, the override stored in the settings stays as it is. "variant_b"
    // switches the override on with that single name, while "default" or an empty string switches
    // it off.
    if (forceGameConfigVariation) {
        const bool override = !forceGameConfigVariation->empty() && *forceGameConfigVariation != "default";
        settings->SetShouldOverrideGameConfig(override);
        if (override) {
            GrixLogger::LogDebug("Creating HeadlessGlobals WITH game config override: {}", *forceGameConfigVariation);
            settings->SetGameConfigOverride(std::vector<std::string>{*forceGameConfigVariation});
        } else {
            GrixLogger::LogDebug("Creating HeadlessGlobals without game config override");
        }
    }
    // Runs after the forced variation is stored, so that one is checked against the index too, and
    // before the override is read for the pick below.
    if (multiConfig) {
        settings->RemoveInvalidGameConfigOverride(*multiConfig);
    }

    ownGameConfig = std::make_unique<GameConfig>();
    gameConfig = ownGameConfig.get();
    GameConfigUpgradeStorage upgradeStorage;
    GameConfigDownloadStorage downloadStorage;
    GameConfigUpgradeManager upgradeManager(upgradeStorage, &downloadStorage);
    const BundledGameConfigLoader bundledLoader;
    const MultiConfigDataDto index = multiConfig.value_or(MultiConfigDataDto());
    const GameConfigPicker picker(upgradeManager, userProgressionData->gameConfigData, index, bundledLoader,
                                  downloadStorage);
    const std::optional<std::vector<std::string>> overrideVariations =
        settings->ShouldOverrideGameConfig() ? settings->GetGameConfigOverride() : std::nullopt;

    // A config that does not load is marked as failing, which clears its upgrade, and the built-in one is read.
    std::optional<GameConfigWrapperDto> message;
    // Two attempts at most. If the first pick is not a bundled file and fails, it is marked as
    // failing and the second attempt picks again. A bundled file that fails ends the loop, as
    // there is nothing further to fall back to; without a multi config the filename is set above,
    // so that happens on the first attempt.
    for (int attempt = 0; attempt < 2 && !message; attempt++) {
        PickedGameConfig picked = picker.PickGameConfig(overrideVariations, false);
        if (!multiConfig) {
            picked.bundledGameConfigFilename = bundledLoader.GetFilename({});
        }
        if (const std::optional<std::string> json = picker.LoadGameConfigJson(picked)) {
            message = GameConfigLoader::Load(*json);
        }
        if (!message || !message->clientGameConfig) {
            // A message that was read but has no client config must be cleared as well, since the
            // loop and the check after it look only at whether a message exists.
            message.reset();
            if (picked.bundledGameConfigFilename) {
                break;
            }
            upgradeManager.MarkGameConfigAsFailingToLoad();
        }
    }
    if (multiConfig) {
        MultiConfigValidator::ValidateMultiConfig(*multiConfig);
    }
    if (!message) {
        GrixLogger::LogError("The package has no game config that loads");
        // Leaves gameConfig pointing at an unparsed config, the player data without InitModel, and
        // redDotCalculator null. The root still counts as built if its global data is set, so
        // GetHeadless does not load again.
        return;
    }
    GameConfigParser::Parse(*gameConfig, &*message, activeBuildSettings->StoreName(), ContentCheck::kAppId);
    gameConfig->Init(nullptr);
    GameConfigInitExtension::InitVisuals(*gameConfig, universe);
    // Needs the parsed and initialised config, and must come before the calculator, which is built
    // from both.
    userProgressionData->InitModel(universe, *gameConfig, *settings);
    ownRedDotCalculator = std::make_unique<RedDotCalculator>(nullptr, *userProgressionData, *gameConfig);
    redDotCalculator = ownRedDotCalculator.get();
}

}  // namespace grix
