#pragma once

#include <string>

#include "services/ServiceEndpoint.h"

namespace grix {

/// Every service at one address, as a back end on this machine serves them; tracking below "/tracking". It stands in
/// for the environment's addresses wherever those are asked for.
class ServerAddressEndpointData : public ServiceEndpointData {
public:
    ServerAddressEndpointData(const EnvironmentData& environmentData, std::string address)
        : ServiceEndpointData(environmentData), address(std::move(address)) {}

    std::string PlayerService() const override { return address; }
    std::string DebugService() const override { return address; }
    std::string GameEventService() const override { return address; }
    std::string TrackingEventService() const override { return address + "/tracking"; }
    std::string LogService() const override { return address; }
    std::string ChannelService() const override { return address; }
    std::string AdminService() const override { return address; }
    /// This one back end stands in for every environment.
    std::string AdminServiceOf(std::string_view /*environment*/) const override { return address; }

private:
    std::string address;
};

}  // namespace grix
