#pragma once

#include <string>

namespace grix {

class AdsManager;
class GameConfig;
class MenuSystems;
class UserProgression;
class UserProgressionData;
class ViewSemaphore;
struct Universe;

/// The offer family of the world menu's automatic popups: which special offer, multi-offer or offer shown again pops
/// up now, the one request that the PvP menu queues for its next showing, and the store popup of the well of offers.
/// The popups controller owns it and calls in only while a popup may appear.
class SpecialOfferPopups {
public:
    static constexpr float kReleaseViewSemaphoreDelay = 0.25f;
    static constexpr int kZereviVoruHeaderHeight = 450;

    void Init(ViewSemaphore& viewSemaphore, const GameConfig& gameConfig, const Universe& universe,
              UserProgression& userProgression, UserProgressionData& userProgressionData, MenuSystems& menuSystems,
              AdsManager* adsManager);

    /// At most one popup: a special offer, else a live event's multi-offer, else an offer shown again.
    void TryShowSpecialOfferPopups(const std::string& popupTrackingId, bool isDirectlyAfterAppStart);
    /// A later request replaces an earlier one.
    void QueueSpecialOfferPopup(const std::string& uiTrackingId);
    /// The queued request, which is dropped whether or not it finds an offer.
    void TryShowQueuedSpecialOfferPopup();
    /// The well, once no offer waits to be shown again and its silent hours have passed.
    void TryShowZereviVoruPopup();
    void ShowZereviVoruPopup();

    bool IsOfferQueued() const { return isOfferQueued; }
    const std::string& QueuedOfferTrackingId() const { return queuedOfferTrackingId; }

private:
    void ReleaseViewSemaphore();

    ViewSemaphore* viewSemaphore = nullptr;
    const GameConfig* gameConfig = nullptr;
    const Universe* universe = nullptr;
    UserProgression* userProgression = nullptr;
    UserProgressionData* userProgressionData = nullptr;
    MenuSystems* menuSystems = nullptr;
    AdsManager* adsManager = nullptr;
    bool isOfferQueued = false;
    std::string queuedOfferTrackingId;
};

}  // namespace grix
