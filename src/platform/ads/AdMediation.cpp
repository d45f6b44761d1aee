/*
 * Stands in for an ad service on a desktop and keeps the one mediation service that the run
 * shares. DesktopAdMediation asks its outcome function at each call and reports to the listener
 * before the call returns. The shared service sits behind a mutex and is created on first use if
 * nobody has set one.
 */
#include "platform/ads/AdMediation.h"

#include <mutex>

namespace grix {
namespace {

struct MediationDoor {
    std::mutex mutex;
    std::shared_ptr<IAdMediation> service;
};

MediationDoor& GetDoor() {
    static MediationDoor door;
    return door;
}

std::shared_ptr<IAdMediation> MakeDefault() {
    return std::make_shared<DesktopAdMediation>([] { return SimulatedPlatformServices::Unavailable; });
}

}  // namespace

DesktopAdMediation::DesktopAdMediation(std::function<SimulatedPlatformServices()> outcome)
    : outcome(std::move(outcome)) {}

AdError DesktopAdMediation::Unavailable() const {
    // The code is 509 in both cases; only the text tells a simulated failure from a plain desktop.
    return AdError{noAdsErrorCode,
                   outcome() == SimulatedPlatformServices::Fail ? "Simulated ad failure" : "No ads on a desktop"};
}

bool DesktopAdMediation::IsRewardedVideoAvailable() {
    // Fail still counts as available, so a simulated failure shows up when the video is shown, not
    // before.
    return initialized && outcome() != SimulatedPlatformServices::Unavailable;
}

bool DesktopAdMediation::IsRewardedVideoAvailableDemandOnly(const std::string& /*instanceId*/) {
    return IsRewardedVideoAvailable();
}

void DesktopAdMediation::LoadRewardedVideoDemandOnly(const std::string& instanceId) {
    if (listener == nullptr) {
        return;
    }
    if (outcome() == SimulatedPlatformServices::Succeed) {
        listener->OnRewardedVideoAdLoadedDemandOnly(instanceId);
    } else {
        listener->OnRewardedVideoAdLoadFailedDemandOnly(instanceId, Unavailable());
    }
}

void DesktopAdMediation::ShowRewardedVideo(const std::string& placement) {
    if (listener == nullptr) {
        return;
    }
    if (outcome() != SimulatedPlatformServices::Succeed) {
        listener->OnRewardedVideoAdShowFailed(Unavailable());
        return;
    }
    listener->OnRewardedVideoAdOpened();
    listener->OnRewardedVideoAdStarted();
    listener->OnRewardedVideoAdEnded();
    // The reward comes before the close, because AdsManager decides at the close whether the video
    // was rewarded or skipped.
    listener->OnRewardedVideoAdRewarded(placement, 1, "reward");
    listener->OnRewardedVideoAdClosed();
}

void DesktopAdMediation::ShowRewardedVideoDemandOnly(const std::string& instanceId) {
    if (listener == nullptr) {
        return;
    }
    if (outcome() != SimulatedPlatformServices::Succeed) {
        listener->OnRewardedVideoAdShowFailedDemandOnly(instanceId, Unavailable());
        return;
    }
    listener->OnRewardedVideoAdOpenedDemandOnly(instanceId);
    listener->OnRewardedVideoAdRewardedDemandOnly(instanceId);
    listener->OnRewardedVideoAdClosedDemandOnly(instanceId);
}

std::shared_ptr<IAdMediation> AdMediation::SharedService() {
    MediationDoor& door = GetDoor();
    // The lock spans the check and the creation, so two threads asking first get the same service.
    const std::scoped_lock lock(door.mutex);
    if (door.service == nullptr) {
        door.service = MakeDefault();
    }
    return door.service;
}

IAdMediation& AdMediation::Service() {
    // The reference lives only as long as someone owns the service; hold SharedService instead if
    // SetService may run meanwhile.
    return *SharedService();
}

void AdMediation::SetService(std::shared_ptr<IAdMediation> service) {
    MediationDoor& door = GetDoor();
    const std::scoped_lock lock(door.mutex);
    door.service = std::move(service);
}

void AdMediation::Reset() {
    // With null stored, the next SharedService call makes a new default.
    SetService(nullptr);
}

}  // namespace grix
