#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/web/Error.h"
#include "sdk/web/WwwWebHelper.h"

namespace grix {

class Archive;
class BuildSettings;
class EnvironmentData;
class IServiceEndpointData;
class ServiceEndpointData;
class Settings;
class WebSender;

struct ReplayHeaderResponseDto {
    std::string replayId;
    std::string replayHeaderData;
    void Describe(Archive& archive);
};

struct GetReplayResponseDto {
    std::string replayId;
    std::string userId;
    std::string replayHeaderData;
    std::string replayData;
    void Describe(Archive& archive);
};

struct AddGameReplayRequestDto {
    std::string replayHeaderData;
    std::string replayData;
    void Describe(Archive& archive);
};

/// Shared battle replays on the log service, for the developer replay browser. Built by GameServices; starts on the
/// running environment and moves only when told to.
class ReplayService {
public:
    template <class T>
    using TypedCallback = std::function<void(std::optional<T>, MaybeError)>;
    using WebCallback = std::function<void(MaybeError)>;

    ReplayService(IServiceEndpointData& serviceEndpointData, WebSender& webSender, const BuildSettings& buildSettings,
                  const Settings& settings);
    ~ReplayService();

    void GoLive();
    void GoCi();
    void GoQa();
    void GoTest1();
    /// Back to the environment that the settings choose.
    void GoDefault();

    void ListReplays(TypedCallback<std::vector<ReplayHeaderResponseDto>> callback);
    void GetGameReplay(const std::string& replayId, TypedCallback<GetReplayResponseDto> callback);
    void AddReplay(const std::string& replayHeaderData, const std::string& userId, const std::string& replayData,
                   WebCallback callback);
    void DeleteReplay(const std::string& replayId, WebCallback callback);

    WebHeaders GetBasicAuthHeader() const;
    const IServiceEndpointData& Endpoints() const { return *serviceEndpointData; }

private:
    void Go(const std::string& environmentName, const std::string& environmentUrlPart);

    IServiceEndpointData* serviceEndpointData;
    WebSender& webSender;
    const BuildSettings& buildSettings;
    const Settings& settings;
    std::unique_ptr<EnvironmentData> ownEnvironment;
    std::unique_ptr<ServiceEndpointData> ownEndpoints;
};

}  // namespace grix
