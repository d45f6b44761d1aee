#pragma once

#include <functional>
#include <string>

#include "engine/net/HttpRequest.h"
#include "sdk/web/Error.h"

namespace grix {

class ActiveBuildSettings;
class Archive;
class ServiceEndpointData;
class WebSender;

struct UploadUniverseRequestDto {
    std::string uploadedBy;
    std::string universeVersion;
    std::string clientVersion;
    std::string multiverseProtocolVersion;
    std::string multiverse;
    void Describe(Archive& archive);
};

/// Uploads the designed-asset catalogue to the admin service, from the developer menu. Built by the composition root.
class UniverseService {
public:
    static constexpr const char* multiverseProtocolVersion = "1.0.6";
    static constexpr int uploadTimeoutMs = 15000;

    using EventCallback = std::function<void(MaybeError)>;

    UniverseService(ServiceEndpointData& serviceEndpointData, WebSender& webSender,
                    const ActiveBuildSettings& activeBuildSettings);

    void UploadUniverse(const std::string& universeVersion, const std::string& universeJson, EventCallback callback);

    engine::HttpRequest GetUploadUniverseWww(const std::string& universeVersion, const std::string& universeJson,
                                             const std::string& requestId) const;
    static std::string GetRequestJson(const std::string& universeVersion, const std::string& universeJson,
                                      const ActiveBuildSettings& activeBuildSettings);

private:
    ServiceEndpointData& serviceEndpointData;
    WebSender& webSender;
    const ActiveBuildSettings& activeBuildSettings;
};

}  // namespace grix
