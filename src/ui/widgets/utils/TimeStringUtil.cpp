/*
 * Writes a time span as its one or two largest units in localised text. The format-taking
 * GetPrimaryTimeLeft chooses the units, and the one-argument overload puts a small ring cache in
 * front of it for the short one-line form. Compare decides when a cached text may be reused, so it
 * has to look at the same units that the formatting shows. A language switch, a localisation event
 * or ClearCache makes the next cached request refill the ring.
 */
#include "ui/widgets/utils/TimeStringUtil.h"

#include "base/Tracked.h"
#include "core/text/Localization.h"
#include "core/text/LocalizationUtil.h"
#include "core/time/TimeSpanExtensions.h"

namespace grix::TimeStringUtil {
namespace {

struct CacheEntry {
    TimeSpan timeSpan;
    std::string text;
};

struct Cache : Tracked {
    std::array<CacheEntry, cacheSize> entries;
    int ptr = 0;
    bool cacheInitialized = false;
    // The language whose texts the entries hold.
    std::string language;

    // A downloaded translation keeps the language but replaces its texts.
    void OnLocalize() { cacheInitialized = false; }
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

// The parameter is the placeholder's name inside the localised term, so it must match what the
// translations use.
std::string UnitText(std::string_view term, std::string_view parameter, int number) {
    return LocalizationUtil::GetString2(term).Replace(parameter, TimeString::GetCachedStringValue(number, false));
}

void FillCache(Cache& cache) {
    for (CacheEntry& entry : cache.entries) {
        // Every entry starts as a valid pair: zero seconds is also what formatting an empty span
        // gives, so an unused entry can be matched without harm.
        entry = {TimeSpan{}, GetSeconds(0)};
    }
    cache.ptr = 0;
    cache.cacheInitialized = true;
    cache.language = Localization::CurrentLanguage();
    // Every refill passes here, so the old subscription is removed first to keep a single one.
    Localization::onLocalize.Unsubscribe(&cache, &Cache::OnLocalize);
    Localization::onLocalize.Subscribe(&cache, &Cache::OnLocalize);
}

}  // namespace

std::string GetDays(int days) {
    return UnitText("ui/time_days", "days", days);
}

std::string GetHours(int hours) {
    return UnitText("ui/time_hours", "hours", hours);
}

std::string GetHoursLong(int hours) {
    return UnitText("ui/time_hours_long", "hours", hours);
}

std::string GetMinutes(int minutes) {
    return UnitText("ui/time_minutes", "minutes", minutes);
}

std::string GetSeconds(int seconds) {
    return UnitText("ui/time_seconds", "seconds", seconds);
}

std::string OneLineFormat(const std::string& value1, const std::string& value2) {
    return value2.empty() ? value1 : value1 + " " + value2;
}

std::string GetPrimaryTimeLeft(TimeSpan value, const TimeFormat& format, bool canBeLong) {
    auto hours = [&](int count) { return canBeLong ? GetHoursLong(count) : GetHours(count); };
    if (value.Days() >= 1) {
        return format(GetDays(value.Days()), hours(value.Hours()));
    }
    if (value.Hours() >= 1) {
        return format(hours(value.Hours()), GetMinutes(value.Minutes()));
    }
    // Below a minute there is no second unit. The empty string lets OneLineFormat leave out the
    // space: 45 seconds gives one part, 90 seconds gives 1 minute and 30 seconds.
    if (value.Minutes() < 1) {
        return format(GetSeconds(value.Seconds()), std::string{});
    }
    return format(GetMinutes(value.Minutes()), GetSeconds(value.Seconds()));
}

std::string GetPrimaryTimeLeftLong(TimeSpan value) {
    return GetPrimaryTimeLeft(value, OneLineFormat, true);
}

// Gives the smaller of the two units alone, so 1 hour 20 minutes yields the 20 minutes. Under a
// minute the result is empty.
std::string GetSecondaryTimeLeft(TimeSpan value) {
    if (value.Days() > 0) {
        return GetHours(value.Hours());
    }
    if (value.Hours() > 0) {
        return GetMinutes(value.Minutes());
    }
    if (value.Minutes() >= 1) {
        return GetSeconds(value.Seconds());
    }
    return {};
}

// Two spans are equal when their two leading units agree. 2 days 3 hours 10 minutes matches 2 days
// 3 hours 50 minutes, because the minutes are not shown; if either span has days, the days decide
// first.
bool Compare(TimeSpan left, TimeSpan right) {
    if (left.Days() > 0 || right.Days() > 0) {
        return left.Days() == right.Days() && left.Hours() == right.Hours();
    }
    if (left.Hours() > 0 || right.Hours() > 0) {
        return left.Hours() == right.Hours() && left.Minutes() == right.Minutes();
    }
    return left.Minutes() == right.Minutes() && left.Seconds() == right.Seconds();
}

void ClearCache() {
    TheCache().cacheInitialized = false;
}

std::string GetPrimaryTimeLeft(TimeSpan value) {
    Cache& cache = TheCache();
    // Texts of another language must not outlive the switch, even when no one raised the change.
    if (!cache.cacheInitialized || cache.language != Localization::CurrentLanguage()) {
        FillCache(cache);
    }
    for (const CacheEntry& entry : cache.entries) {
        if (Compare(entry.timeSpan, value)) {
            return entry.text;
        }
    }
    std::string text = GetPrimaryTimeLeft(value, OneLineFormat, false);
    // The ring overwrites its oldest entry once it is full, and a hit does not move an entry.
    cache.entries[cache.ptr] = {value, text};
    cache.ptr = (cache.ptr + 1) % cacheSize;
    return text;
}

}  // namespace grix::TimeStringUtil
