#include "services/UniverseService.h"

#include "base/Archive.h"
#include "base/Json.h"
#include "sdk/login/DeviceData.h"
#include "sdk/web/WebSender.h"
#include "sdk/web/WwwWebHelper.h"
#include "services/ServiceEndpoint.h"
#include "settings/ActiveBuildSettings.h"
#include "settings/BuildSettings.h"

namespace grix {

void UploadUniverseRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, uploadedBy, universeVersion, clientVersion, multiverseProtocolVersion, multiverse);
}

UniverseService::UniverseService(ServiceEndpointData& serviceEndpointData, WebSender& webSender,
                                 const ActiveBuildSettings& activeBuildSettings)
    : serviceEndpointData(serviceEndpointData), webSender(webSender), activeBuildSettings(activeBuildSettings) {}

std::string UniverseService::GetRequestJson(const std::string& universeVersion, const std::string& universeJson,
                                            const ActiveBuildSettings& activeBuildSettings) {
    const UploadUniverseRequestDto request{DeviceData::GetDeviceName(), universeVersion,
                                           activeBuildSettings.GameVersion(), multiverseProtocolVersion, universeJson};
    return ToJson(request);
}

engine::HttpRequest UniverseService::GetUploadUniverseWww(const std::string& universeVersion,
                                                          const std::string& universeJson,
                                                          const std::string& requestId) const {
    WebHeaders authHeader;
    if (activeBuildSettings.buildSettings != nullptr) {
        authHeader = WwwWebHelper::GetBasicAuthHeader(activeBuildSettings.buildSettings->adminAuthenticationKey);
    }
    return WwwWebHelper::PostString(serviceEndpointData.AdminService() + "/storeMultiverse",
                                    GetRequestJson(universeVersion, universeJson, activeBuildSettings), requestId,
                                    RequestCompressionMode::None, authHeader, "application/json", RequestLogLevel::Skip,
                                    CommonLogCategory::Network);
}

void UniverseService::UploadUniverse(const std::string& universeVersion, const std::string& universeJson,
                                     EventCallback callback) {
    const std::string requestId = WwwWebHelper::GetRequestId();
    webSender.CallWwwWithTimeout(
        GetUploadUniverseWww(universeVersion, universeJson, requestId),
        [requestId, callback = std::move(callback)](const WwwResponse& response) {
            WwwWebHelper::LogResponse(response, requestId, ResponseLogLevel::Full, true, CommonLogCategory::Network);
            if (!callback) {
                return;
            }
            if (response.HasError()) {
                callback(Error(response.error, response.body));
            } else {
                callback(std::nullopt);
            }
        },
        uploadTimeoutMs, true, false);
}

}  // namespace grix
