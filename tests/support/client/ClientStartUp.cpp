#include "support/client/ClientStartUp.h"

#include "app/AppTypes.h"
#include "app/Globals.h"
#include "app/GrixAssetBundles.h"
#include "app/Loader.h"
#include "base/Require.h"
#include "core/assets/GrixAssets.h"
#include "engine/assets/Assets.h"
#include "progression/HeadlessGlobals.h"
#include "support/TestHook.h"
#include "support/TestLog.h"

namespace grix {
namespace {

const TestHook dropRoot({.after = [] {
    Globals::Reset();
    Loader::Reset();
    GrixAssetBundles::Reset();
    HeadlessGlobals::Reset();
}});

constexpr std::string_view kBundleList = "Bundles/Bundles";

}  // namespace

void PrepareClientStartUp(const std::string& serverAddress, std::string_view buildSettingsFields) {
    std::string settings = Required(engine::Resources::ReadText("ActiveBuildSettings"));
    const std::string buildType = R"("buildType": "Qa",)";
    const size_t at = settings.find(buildType);
    Require(at != std::string::npos, "the build settings name their build type");
    settings.insert(at + buildType.size(), R"( "logToEngine": true,)");
    if (!buildSettingsFields.empty()) {
        settings.insert(settings.find('{') + 1, std::string(buildSettingsFields) + ",");
    }
    engine::Assets::AddFile(engine::Resources::PathOf("ActiveBuildSettings"), settings);
    RegisterClientTypes();
    GrixAssets::InitHeadless();
    Globals::SetServerAddress(serverAddress);
    // The sample's catalogue holds no battles, so the content's units and levels stay unbound.
    for (const char* battleSlot : {"Failed to find level: ", "Can't find unit type with id: ",
                                   "Unit exists in gameconfig but not as a unittype: "}) {
        TestLog::AllowErrors(battleSlot);
    }
}

std::string MakeBundleDownloadable(std::string_view bundleName) {
    std::string list = Required(engine::Resources::ReadText(kBundleList));
    const std::string entry = "\"" + std::string(bundleName) + "_";
    const size_t start = list.find(entry);
    const size_t end = list.find('"', start + 1);
    Require(start != std::string::npos && end != std::string::npos, "the package has no such bundle");
    const std::string versionedName = list.substr(start + 1, end - start - 1);
    const size_t comma = list[end + 1] == ',' ? 1 : 0;
    list.erase(start, end + 1 - start + comma);
    engine::Assets::AddFile(engine::Resources::PathOf(kBundleList), list);
    return versionedName;
}

}  // namespace grix
