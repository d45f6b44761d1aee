#pragma once

#include <optional>

#include "base/Tracked.h"
#include "sdk/web/Error.h"

namespace grix {

class GameConfig;
class GameServices;
class MenuSystems;
class UserProgression;
struct AppStartResponseDto;

/// What the client does with the answers to its app start and its login: an update that the server recommends or
/// requires, a suspended account, a message from the operators, a player the server does not know, and content that
/// was not uploaded yet.
class AppStartAndConnectionResponseHandler : public Tracked {
public:
    static constexpr std::string_view recommendClientUpdate = "recommend_client_update";
    static constexpr std::string_view forceClientUpdate = "force_client_update";
    static constexpr std::string_view userBanned = "user_banned";

    /// `userProgression` may be null while the root has not built the facade yet.
    AppStartAndConnectionResponseHandler(MenuSystems& menuSystems, UserProgression* userProgression,
                                         const GameConfig& gameConfig, GameServices& gameServices);

    void OnAppStartCompleted(const std::optional<AppStartResponseDto>& answer, const MaybeError& error);
    void OnConnectCompleted(const MaybeError& error);
    void CreateNewUser();
    void Dummy() {}

    int RemainingUniverseNotices() const { return showUniversePopupThisManyTimes; }

private:
    MenuSystems& menuSystems;
    UserProgression* userProgression = nullptr;
    const GameConfig& gameConfig;
    GameServices& gameServices;
    int showUniversePopupThisManyTimes = 3;
};

}  // namespace grix
