/*
 * Decides from a message's type, category and topic whether it is logged. LogFilter asks its rules
 * in the order they were added, and falls back on the general accepted types when each answers
 * Unknown. Some methods append a rule, while others find a category's own rule and change it in
 * place. They share one mutex, which is recursive because public methods call each other while
 * holding it.
 */
#include "core/logging/LogFilter.h"

#include <algorithm>
#include <utility>

#include "core/collections/ListExtensions.h"

namespace grix {

bool LogFilter::CategoryFilter::IsForCategory(std::string_view category) const {
    return categories.size() == 1 && categories.front() == category;
}

LogFilter::CategoryFilter::ShouldLogResult LogFilter::CategoryFilter::ShouldLog(ZTLogType logType,
                                                                                std::string_view category,
                                                                                std::string_view topic) const {
    // Unknown passes the decision on to the next rule. A rule for "Guild" also catches category
    // "Network" with topic "Guild".
    if (!enabled || (!Contains(categories, category) && !Contains(categories, topic))) {
        return ShouldLogResult::Unknown;
    }
    // No types means that nothing passes here, whereas the filter's general types accept
    // everything when unset. With Error and Warning listed, a Log message gives NoLog.
    return acceptLogTypes && Contains(*acceptLogTypes, logType) ? ShouldLogResult::Log : ShouldLogResult::NoLog;
}

void LogFilter::SetAcceptedLogTypes(LogTypes logTypes) {
    const std::scoped_lock lock(mutex);
    acceptLogTypes = std::move(logTypes);
}

void LogFilter::SetAcceptedLogTypesForCategory(std::string_view category, LogTypes logTypes, bool enabled) {
    const std::scoped_lock lock(mutex);
    // Goes last, so an earlier enabled rule that matches still decides.
    filters.push_back({{std::string(category)}, std::move(logTypes), enabled});
}

void LogFilter::SetAcceptedLogTypesForCategory(std::vector<std::string> categories, LogTypes logTypes) {
    const std::scoped_lock lock(mutex);
    filters.push_back({std::move(categories), std::move(logTypes)});
}

void LogFilter::IgnoreLogsForCategory(std::string_view category) {
    SetAcceptedLogTypesForCategory(category, std::nullopt, true);
}

void LogFilter::IgnoreLogsForCategory(std::vector<std::string> categories) {
    SetAcceptedLogTypesForCategory(std::move(categories), std::nullopt);
}

std::optional<LogFilter::CategoryFilter> LogFilter::GetCategoryFilter(std::string_view category) const {
    const std::scoped_lock lock(mutex);
    const auto rule = std::ranges::find_if(filters, [&](const auto& each) { return each.IsForCategory(category); });
    return rule == filters.end() ? std::nullopt : std::optional(*rule);
}

bool LogFilter::IsCategoryEnabled(std::string_view category) const {
    const std::optional<CategoryFilter> rule = GetCategoryFilter(category);
    // A rule restricts its category, so an active one counts as disabled, even if it accepts some
    // types.
    return !rule || !rule->enabled;
}

void LogFilter::SetCategoryEnabled(std::string_view category, bool categoryEnabled) {
    const std::scoped_lock lock(mutex);
    if (CategoryFilter* rule = FindRule(category)) {
        // Inverted, because enabling the category means switching its restriction off. The rule
        // keeps its accepted types, so those still pass once the category is disabled again.
        rule->enabled = !categoryEnabled;
    } else if (!categoryEnabled) {
        IgnoreLogsForCategory(category);
    }
}

void LogFilter::SetCategoryEnabledForLogType(std::string_view category, bool filterEnabled,
                                             LogTypes categoryAcceptLogTypes) {
    const std::scoped_lock lock(mutex);
    if (CategoryFilter* rule = FindRule(category)) {
        rule->acceptLogTypes = std::move(categoryAcceptLogTypes);
        // This flag is the rule's own and is not inverted as in SetCategoryEnabled.
        rule->enabled = filterEnabled;
    } else {
        SetAcceptedLogTypesForCategory(category, std::move(categoryAcceptLogTypes), filterEnabled);
    }
}

bool LogFilter::ToggleCategoryEnabled(std::string_view category) {
    // Held across the read and the write, so two threads toggling at once cannot both act on the
    // same old state.
    const std::scoped_lock lock(mutex);
    const bool categoryEnabled = !IsCategoryEnabled(category);
    SetCategoryEnabled(category, categoryEnabled);
    return categoryEnabled;
}

bool LogFilter::ShouldLog(std::string_view, ZTLogType logType, std::string_view category,
                          std::string_view topic) const {
    const std::scoped_lock lock(mutex);
    for (const CategoryFilter& rule : filters) {
        const CategoryFilter::ShouldLogResult result = rule.ShouldLog(logType, category, topic);
        if (result != CategoryFilter::ShouldLogResult::Unknown) {
            return result == CategoryFilter::ShouldLogResult::Log;
        }
    }
    return !acceptLogTypes || Contains(*acceptLogTypes, logType);
}

// The pointer leads into the vector: hold the mutex while using it, and add no rule meanwhile, as
// that may move the elements.
LogFilter::CategoryFilter* LogFilter::FindRule(std::string_view category) {
    const auto rule = std::ranges::find_if(filters, [&](const auto& each) { return each.IsForCategory(category); });
    return rule == filters.end() ? nullptr : &*rule;
}

OnlyCategoryLogFilter::OnlyCategoryLogFilter(std::string onlyCategory) : onlyCategory(std::move(onlyCategory)) {}

bool OnlyCategoryLogFilter::ShouldLog(std::string_view, ZTLogType, std::string_view category, std::string_view) const {
    return category == onlyCategory;
}

bool EngineBreadcrumbsFilter::ShouldLog(std::string_view, ZTLogType, std::string_view category,
                                        std::string_view topic) const {
    // Both must match to reject: a breadcrumb under Guild still passes.
    return category != breadcrumbsString || topic != inGameString;
}

}  // namespace grix
