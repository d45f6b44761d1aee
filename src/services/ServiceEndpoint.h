#pragma once

#include <array>
#include <string>
#include <string_view>

#include "base/Enum.h"
#include "sdk/login/EnvironmentData.h"
#include "sdk/services/IServiceEndpointData.h"

namespace grix {

/// The back end's services, in the order of their address templates.
GRIX_ENUM(Service, Player, Debug, Event, Log, Channel, Admin, Editor, DevEditor, Tracking);

/// The base address of each service, without a trailing "/". "{0}" in the host receives the environment's word.
namespace ServiceEndpoint {

inline constexpr std::array<std::string_view, 9> urls = {
    "https://{0}-api.grix.games/player",     "https://{0}-api.grix.games/debug",
    "https://{0}-api.grix.games/game-event", "https://{0}-api.grix.games/log",
    "https://{0}-api.grix.games/events",     "https://{0}-api.grix.games/admin",
    "https://editor.grix.games/editor",      "https://dev-editor.grix.games/editor",
    "https://{0}-tracking.grix.games",
};

std::string GetUrl(Service service, std::string_view environment);

}  // namespace ServiceEndpoint

/// The service addresses of one environment. Each call reads the environment anew, so a switch of environment takes
/// effect at the next request.
class ServiceEndpointData : public IServiceEndpointData {
public:
    explicit ServiceEndpointData(const EnvironmentData& environmentData) : environmentData(environmentData) {}

    std::string PlayerService() const override { return GetUrl(Service::Player); }
    std::string DebugService() const override { return GetUrl(Service::Debug); }
    std::string GameEventService() const override { return GetUrl(Service::Event); }
    std::string TrackingEventService() const override { return GetUrl(Service::Tracking); }
    std::string LogService() const override { return GetUrl(Service::Log); }
    std::string ChannelService() const override { return GetUrl(Service::Channel); }
    virtual std::string AdminService() const { return GetUrl(Service::Admin); }
    /// The admin service of another environment, for copying its players.
    virtual std::string AdminServiceOf(std::string_view environment) const {
        return ServiceEndpoint::GetUrl(Service::Admin, environment);
    }

    std::string GetUrl(Service service) const;

private:
    const EnvironmentData& environmentData;
};

}  // namespace grix
