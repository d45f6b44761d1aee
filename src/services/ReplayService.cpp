#include "services/ReplayService.h"

#include "base/Archive.h"
#include "sdk/login/EnvironmentData.h"
#include "sdk/web/WebSender.h"
#include "services/ServiceEndpoint.h"
#include "settings/BuildSettings.h"
#include "settings/Settings.h"

namespace grix {
namespace {

// The log service takes these calls as POSTs with a body that it ignores.
constexpr std::string_view kEmptyPostBody = "why_is_this_a_POST";

WebRequestOptions LogServiceOptions(WebHeaders authHeader, RequestLogLevel requestLogLevel) {
    WebRequestOptions options;
    options.additionalHeaders = std::move(authHeader);
    options.contentType = "text/plain";
    options.requestLogLevel = requestLogLevel;
    return options;
}

}  // namespace

void ReplayHeaderResponseDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, replayId, replayHeaderData);
}

void GetReplayResponseDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, replayId, userId, replayHeaderData, replayData);
}

void AddGameReplayRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, replayHeaderData, replayData);
}

ReplayService::ReplayService(IServiceEndpointData& serviceEndpointData, WebSender& webSender,
                             const BuildSettings& buildSettings, const Settings& settings)
    : serviceEndpointData(&serviceEndpointData),
      webSender(webSender),
      buildSettings(buildSettings),
      settings(settings) {}

ReplayService::~ReplayService() = default;

void ReplayService::Go(const std::string& environmentName, const std::string& environmentUrlPart) {
    auto environment = std::make_unique<EnvironmentData>(environmentName, environmentUrlPart);
    auto endpoints = std::make_unique<ServiceEndpointData>(*environment);
    serviceEndpointData = endpoints.get();
    ownEndpoints = std::move(endpoints);
    ownEnvironment = std::move(environment);
}

void ReplayService::GoLive() {
    Go("live", {});
}

void ReplayService::GoCi() {
    Go("ci", {});
}

void ReplayService::GoQa() {
    Go("qa", {});
}

void ReplayService::GoTest1() {
    Go("test1", {});
}

void ReplayService::GoDefault() {
    const EnvironmentConfiguration configuration =
        buildSettings.GetEnvironmentConfiguration(settings.GetEnvironmentName(&buildSettings));
    Go(configuration.environmentName, configuration.environmentUrlPart);
}

WebHeaders ReplayService::GetBasicAuthHeader() const {
    return WwwWebHelper::GetBasicAuthHeader(buildSettings.adminAuthenticationKey);
}

void ReplayService::ListReplays(TypedCallback<std::vector<ReplayHeaderResponseDto>> callback) {
    webSender.Post<std::vector<ReplayHeaderResponseDto>>(serviceEndpointData->LogService() + "/listAllGameReplays",
                                                         kEmptyPostBody, std::move(callback),
                                                         LogServiceOptions(GetBasicAuthHeader(), RequestLogLevel::Url));
}

void ReplayService::GetGameReplay(const std::string& replayId, TypedCallback<GetReplayResponseDto> callback) {
    webSender.Post<GetReplayResponseDto>(serviceEndpointData->LogService() + "/getGameReplay/replayId/" + replayId,
                                         kEmptyPostBody, std::move(callback),
                                         LogServiceOptions(GetBasicAuthHeader(), RequestLogLevel::Full));
}

void ReplayService::AddReplay(const std::string& replayHeaderData, const std::string& userId,
                              const std::string& replayData, WebCallback callback) {
    const AddGameReplayRequestDto request{replayHeaderData, replayData};
    webSender.Post(serviceEndpointData->LogService() + "/saveGameReplay/userId/" + userId, ToJson(request),
                   std::move(callback), LogServiceOptions(GetBasicAuthHeader(), RequestLogLevel::Url));
}

void ReplayService::DeleteReplay(const std::string& replayId, WebCallback callback) {
    webSender.Post(serviceEndpointData->LogService() + "/deleteGameReplay/replayId/" + replayId, kEmptyPostBody,
                   std::move(callback), LogServiceOptions(GetBasicAuthHeader(), RequestLogLevel::Url));
}

}  // namespace grix
