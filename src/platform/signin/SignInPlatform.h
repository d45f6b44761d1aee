#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/Event.h"
#include "messages/requests/SignInRequests.h"

namespace grix {

class Settings;

/// What a sign-in asks the screens to show. The menus subscribe; a prompt that nobody shows is declined.
struct SignInPrompts {
    /// A toast: its term, the text of its `result` parameter (may be empty), and seconds to show.
    Event<const std::string&, const std::string&, float> onToast;
    /// A message popup with only an OK button.
    Event<const std::string&> onMessage;
    /// Another account owns this identity: the popup runs the first action to switch to it, the second to decline.
    Event<const std::string&, const std::function<void()>&, const std::function<void()>&> onFoundAccount;
    /// The account was switched: the popup runs its action when its one button is pressed.
    Event<const std::string&, const std::function<void()>&> onSwitchComplete;
};

/// The platform's game-services sign-in, of the kind that gives one-time server auth codes.
class IGooglePlayGames {
public:
    /// Success, or failure with the platform's text.
    using Authenticated = std::function<void(bool success, const std::string& result)>;
    using AuthCodeReceived = std::function<void(const std::string& serverAuthCode)>;

    virtual ~IGooglePlayGames() = default;

    virtual void Authenticate(Authenticated authenticated) = 0;
    virtual std::string UserId() const = 0;
    virtual std::string UserName() const = 0;
    virtual std::string GetServerAuthCode() = 0;
    /// Signs in again for a fresh code.
    virtual void GetAnotherServerAuthCode(AuthCodeReceived received) = 0;
    /// The device's availability code: 0 success, 1 missing, 2 update required, 3 disabled, 9 invalid, 18 updating.
    virtual int GetApiAvailability() const = 0;
};

/// A desktop has no such service. A developer setting makes it sign in a fixed player, or fail.
class DesktopGooglePlayGames : public IGooglePlayGames {
public:
    static constexpr const char* userId = "desktop-google-player";
    static constexpr const char* userName = "Desktop Player";
    static constexpr const char* serverAuthCode = "desktop-google-auth-code";

    explicit DesktopGooglePlayGames(const Settings& settings) : settings(settings) {}

    void Authenticate(Authenticated authenticated) override;
    std::string UserId() const override;
    std::string UserName() const override;
    std::string GetServerAuthCode() override;
    void GetAnotherServerAuthCode(AuthCodeReceived received) override;
    int GetApiAvailability() const override;

private:
    bool signedIn = false;
    const Settings& settings;
};

/// The device's Game Center. A desktop has none: every sign-in fails with "Not supported", unless the developer
/// setting makes it sign in a fixed player or fail.
namespace GameCenterIntegration {

/// The sign-in proof, or none with an error.
inline StaticEvent<const std::optional<GameCenterAuthenticationDto>&, const std::optional<std::string>&> onAuthenticate;

/// The settings whose developer switch the desktop stand-in follows; none for "Not supported".
void SetSettings(const Settings* settings);
void Authenticate();
bool ReportAchievement(const std::string& achievementId, double progress, bool showBanner,
                       const std::function<void(bool)>& callback);
void ResetAllAchievements(const std::function<void(bool)>& callback);
void ShowAchievementsUi();

}  // namespace GameCenterIntegration
}  // namespace grix
