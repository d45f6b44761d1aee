#pragma once

#include <string>

#include "sdk/services/IServiceEndpointData.h"

namespace grix {

/// Every service at one address, as a back end on this machine serves them; tracking below "/tracking".
class ServerAddressEndpointData : public IServiceEndpointData {
public:
    explicit ServerAddressEndpointData(std::string address) : address(std::move(address)) {}

    std::string PlayerService() const override { return address; }
    std::string DebugService() const override { return address; }
    std::string GameEventService() const override { return address; }
    std::string TrackingEventService() const override { return address + "/tracking"; }
    std::string LogService() const override { return address; }
    std::string ChannelService() const override { return address; }

private:
    std::string address;
};

}  // namespace grix
