#pragma once

#include <array>
#include <functional>
#include <string>

#include "base/TimeSpan.h"

namespace grix {

/// Remaining times as the screens show them: the two largest units of a span, "2d 5h" or "4m 30s".
namespace TimeStringUtil {

inline constexpr int cacheSize = 10;

/// Joins the two unit texts of a remaining time.
using TimeFormat = std::function<std::string(const std::string& first, const std::string& second)>;

/// One line, short hours. Timers ask for it every frame, so it answers from a small cache while the units it shows
/// stay the same. A change of language or of the translations empties the cache.
std::string GetPrimaryTimeLeft(TimeSpan value);
/// Uncached: the two unit texts handed to `format`; `canBeLong` uses the long hours term.
std::string GetPrimaryTimeLeft(TimeSpan value, const TimeFormat& format, bool canBeLong);
/// Uncached, one line, with the long hours term.
std::string GetPrimaryTimeLeftLong(TimeSpan value);
/// The unit after the primary one: hours after days, minutes after hours, seconds after minutes; else empty.
std::string GetSecondaryTimeLeft(TimeSpan value);

std::string GetDays(int days);
std::string GetHours(int hours);
std::string GetHoursLong(int hours);
std::string GetMinutes(int minutes);
std::string GetSeconds(int seconds);

/// `value1` alone when `value2` is empty, else both with a blank between.
std::string OneLineFormat(const std::string& value1, const std::string& value2);

/// Forgets every cached text.
void ClearCache();

/// Whether two spans show the same two units.
bool Compare(TimeSpan left, TimeSpan right);

}  // namespace TimeStringUtil
}  // namespace grix
