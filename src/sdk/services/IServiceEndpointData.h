#pragma once

#include <string>

namespace grix {

/// The base addresses of the back end's services, each without a trailing "/".
class IServiceEndpointData {
public:
    virtual ~IServiceEndpointData() = default;

    virtual std::string PlayerService() const = 0;
    virtual std::string DebugService() const = 0;
    virtual std::string GameEventService() const = 0;
    virtual std::string TrackingEventService() const = 0;
    virtual std::string LogService() const = 0;
    virtual std::string ChannelService() const = 0;
};

/// Every service at one base address, as the `--server` option asks for: a local back end, or a test's.
class SingleServerEndpointData : public IServiceEndpointData {
public:
    /// Throws std::invalid_argument for an address that is neither https nor plain http on loopback.
    explicit SingleServerEndpointData(std::string baseUrl);

    /// https, or http to 127.0.0.1, [::1] or localhost.
    static bool IsAllowedServerUrl(const std::string& url);

    std::string PlayerService() const override { return baseUrl; }
    std::string DebugService() const override { return baseUrl; }
    std::string GameEventService() const override { return baseUrl; }
    std::string TrackingEventService() const override { return baseUrl + "/tracking"; }
    std::string LogService() const override { return baseUrl; }
    std::string ChannelService() const override { return baseUrl; }

private:
    std::string baseUrl;
};

}  // namespace grix
