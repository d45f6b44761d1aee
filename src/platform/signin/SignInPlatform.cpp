#include "platform/signin/SignInPlatform.h"

#include "settings/Settings.h"

namespace grix {
namespace {

constexpr const char* kNotSupported = "Not supported";
constexpr const char* kSimulatedFailure = "Simulated sign-in failure";

// Google's availability codes.
constexpr int kApiAvailable = 0;
constexpr int kApiMissing = 1;

// Borrowed, not owned: the settings must stay alive until SetSettings replaces them or passes
// null.
const Settings* gameCenterSettings = nullptr;

// Null settings count as Unavailable, so Game Center answers "Not supported" until SetSettings has
// been called.
SimulatedPlatformServices OutcomeOf(const Settings* settings) {
    return settings != nullptr ? settings->GetSimulatedPlatformServices() : SimulatedPlatformServices::Unavailable;
}

}  // namespace

// Answers before it returns, so callers must have their own state ready first. A failed attempt
// also clears an earlier sign-in, after which the id, name and code come back empty.
void DesktopGooglePlayGames::Authenticate(Authenticated authenticated) {
    switch (OutcomeOf(&settings)) {
        case SimulatedPlatformServices::Succeed:
            signedIn = true;
            authenticated(true, {});
            return;
        case SimulatedPlatformServices::Fail:
            signedIn = false;
            authenticated(false, kSimulatedFailure);
            return;
        case SimulatedPlatformServices::Unavailable:
            break;
    }
    signedIn = false;
    authenticated(false, kNotSupported);
}

std::string DesktopGooglePlayGames::UserId() const {
    return signedIn ? userId : std::string();
}

std::string DesktopGooglePlayGames::UserName() const {
    return signedIn ? userName : std::string();
}

std::string DesktopGooglePlayGames::GetServerAuthCode() {
    return signedIn ? serverAuthCode : std::string();
}

// Hands out the same fixed code again, or an empty one when signed out, which GooglePlayService
// treats as a failure.
void DesktopGooglePlayGames::GetAnotherServerAuthCode(AuthCodeReceived received) {
    received(GetServerAuthCode());
}

// A simulated failure still reports 0, available, so a failing sign-in can be tried with the
// service present. Unavailable gives 1, which GooglePlayService maps to ServiceMissing.
int DesktopGooglePlayGames::GetApiAvailability() const {
    return OutcomeOf(&settings) == SimulatedPlatformServices::Unavailable ? kApiMissing : kApiAvailable;
}

void GameCenterIntegration::SetSettings(const Settings* settings) {
    gameCenterSettings = settings;
}

void GameCenterIntegration::Authenticate() {
    switch (OutcomeOf(gameCenterSettings)) {
        case SimulatedPlatformServices::Succeed: {
            GameCenterAuthenticationDto proof;
            proof.playerId = "desktop-game-center-player";
            proof.displayName = "Desktop Player";
            proof.bundleId = "games.grix.desktop";
            onAuthenticate(proof, std::nullopt);
            return;
        }
        case SimulatedPlatformServices::Fail:
            onAuthenticate(std::nullopt, std::string(kSimulatedFailure));
            return;
        case SimulatedPlatformServices::Unavailable:
            break;
    }
    onAuthenticate(std::nullopt, std::string(kNotSupported));
}

// The false return is the whole answer: the callback is not called.
bool GameCenterIntegration::ReportAchievement(const std::string& /*achievementId*/, double /*progress*/,
                                              bool /*showBanner*/, const std::function<void(bool)>& /*callback*/) {
    return false;
}

// There is nothing to reset, so it reports success at once. The callback may be empty.
void GameCenterIntegration::ResetAllAchievements(const std::function<void(bool)>& callback) {
    if (callback) {
        callback(true);
    }
}

void GameCenterIntegration::ShowAchievementsUi() {}

}  // namespace grix
