#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace grix {

/// One named value of an analytics event: a text or an integer.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, int64_t> value;
};

/// What the game needs of an outside analytics service.
class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;

    virtual void LogEvent(std::string_view eventName, const std::vector<AnalyticsParameter>& parameters) = 0;
    /// Whether the service may store what it collects.
    virtual void SetAnalyticsStorageConsent(bool granted) = 0;
};

/// The desktop's analytics service: one JSON line per event, appended to "analytics.log" in the cache folder. With
/// the storage consent denied, events are dropped.
class LocalAnalyticsService : public IAnalyticsService {
public:
    static constexpr const char* fileName = "analytics.log";

    void LogEvent(std::string_view eventName, const std::vector<AnalyticsParameter>& parameters) override;
    void SetAnalyticsStorageConsent(bool granted) override { storageGranted = granted; }

    bool IsStorageGranted() const { return storageGranted; }

private:
    bool storageGranted = true;
};

/// The analytics service's own names of the events and parameters that it knows.
namespace AnalyticsNames {

inline constexpr const char* eventLevelUp = "level_up";
inline constexpr const char* eventJoinGroup = "join_group";
inline constexpr const char* eventSignUp = "sign_up";
inline constexpr const char* eventTutorialBegin = "tutorial_begin";
inline constexpr const char* eventTutorialComplete = "tutorial_complete";
inline constexpr const char* eventViewPromotion = "view_promotion";
inline constexpr const char* eventSelectPromotion = "select_promotion";
inline constexpr const char* eventLevelEnd = "level_end";
inline constexpr const char* eventEarnVirtualCurrency = "earn_virtual_currency";
inline constexpr const char* eventSpendVirtualCurrency = "spend_virtual_currency";

inline constexpr const char* parameterCharacter = "character";
inline constexpr const char* parameterLevel = "level";
inline constexpr const char* parameterGroupId = "group_id";
inline constexpr const char* parameterMethod = "method";
inline constexpr const char* parameterPromotionId = "promotion_id";
inline constexpr const char* parameterLocationId = "location_id";
inline constexpr const char* parameterLocation = "location";
inline constexpr const char* parameterLevelName = "level_name";
inline constexpr const char* parameterSuccess = "success";
inline constexpr const char* parameterVirtualCurrencyName = "virtual_currency_name";
inline constexpr const char* parameterValue = "value";

}  // namespace AnalyticsNames

/// The door to the analytics service. The desktop one is used until another is set.
namespace FirebaseAnalyticsWrapper {

IAnalyticsService& Service();
void SetService(std::shared_ptr<IAnalyticsService> service);
/// Back to a new desktop service.
void Reset();

void LogEvent(std::string_view eventName, const std::vector<AnalyticsParameter>& parameters = {});
/// Grants or denies the analytics storage.
void SetConsent(bool consent);

}  // namespace FirebaseAnalyticsWrapper
}  // namespace grix
