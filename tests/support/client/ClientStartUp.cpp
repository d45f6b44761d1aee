#include "support/client/ClientStartUp.h"

#include <vector>

#include "app/AppTypes.h"
#include "app/GrixAssetBundles.h"
#include "base/Require.h"
#include "core/assets/GrixAssets.h"
#include "engine/assets/Assets.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Scene.h"
#include "features/settings/screens/KtfcPopup.h"
#include "features/settings/screens/UpdatedTerms.h"
#include "platform/consent/LocalConsentService.h"
#include "progression/Globals.h"
#include "progression/HeadlessGlobals.h"
#include "progression/Loader.h"
#include "settings/GlobalGameData.h"
#include "settings/PlatformSettings.h"
#include "support/TestHook.h"
#include "support/TestLog.h"
#include "support/logic/TestBackEnd.h"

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
    // Settings that an earlier client of the same process made name the log already.
    if (settings.find(R"("logToEngine")") == std::string::npos) {
        settings.insert(at + buildType.size(), R"( "logToEngine": true,)");
    }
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
    // The analytics queue sends on its own timer, so whether a test's slow run reaches a send depends on its pace; a
    // send that finds no back end, or one that does not serve tracking, is logged as an error.
    TestLog::AllowErrors("Got error when sending ct events.");
    // The device's player answered the data-collection question on an earlier start, so that a start asks only what
    // its test is about.
    PlatformSettings platform = PlatformSettings::CreateAndLoad(true);
    std::vector<PlatformSettings::ConsentChoice> accepted;
    for (const ServiceConsent& choice : LocalConsentService::AnswerAll(true)) {
        accepted.push_back({.templateId = choice.templateId, .status = choice.status});
    }
    platform.SetConsents(std::move(accepted));
    AgreeToTheTermsAtStartUp(true);
}

namespace {
bool agreeToTheTerms = false;
}  // namespace

void AgreeToTheTermsAtStartUp(bool agree) {
    agreeToTheTerms = agree;
    // One system for the whole test program: the loop keeps its systems from test to test.
    static const int system = engine::FrameLoop::AddSystem(engine::FramePhase::Input, [] {
        if (!agreeToTheTerms) {
            return;
        }
        // As the player does: tick, then agree, on whichever terms popup the loader shows.
        for (KtfcPopup* popup : engine::Scene::FindComponents<KtfcPopup>()) {
            if (popup->GetNode().IsActiveInHierarchy()) {
                if (!popup->IsAccepted()) {
                    popup->OnAcceptToggleButton();
                }
                popup->OnAgreeButton();
            }
        }
        for (UpdatedTerms* popup : engine::Scene::FindComponents<UpdatedTerms>()) {
            if (popup->GetNode().IsActiveInHierarchy()) {
                popup->OnAgreeButton();
            }
        }
    });
    (void)system;
}

void ForgetDataCollectionConsent() {
    PlatformSettings platform = PlatformSettings::CreateAndLoad(true);
    platform.consents.reset();
    platform.userCentricsConsentSettings.reset();
    platform.Save();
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

Globals& StartOfflineClient() {
    PrepareClientStartUp(RefusingUrl());
    Globals& root = Required(Globals::Get(true, false));
    GlobalGameData::startedLatestLocation = false;
    return root;
}

}  // namespace grix
