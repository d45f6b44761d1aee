#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/logging/Logger.h"

namespace grix {

/// Filters by log type, with rules for single categories. A rule matches on the topic as well as the category, and
/// the first that matches decides, whatever the general types say.
class LogFilter : public ILogFilter {
public:
    using LogTypes = std::optional<std::vector<ZTLogType>>;

    /// One rule: while it is enabled, its categories are restricted to `acceptLogTypes` (none: to nothing).
    struct CategoryFilter {
        enum class ShouldLogResult { Log, NoLog, Unknown };

        std::vector<std::string> categories;
        LogTypes acceptLogTypes;
        bool enabled = true;

        /// Whether the rule is for this category and no other.
        bool IsForCategory(std::string_view category) const;
        ShouldLogResult ShouldLog(ZTLogType logType, std::string_view category, std::string_view topic) const;
    };

    /// None accepts every type.
    void SetAcceptedLogTypes(LogTypes logTypes);

    // Each of these adds a rule, without looking for an earlier one.
    void SetAcceptedLogTypesForCategory(std::string_view category, LogTypes logTypes, bool enabled);
    void SetAcceptedLogTypesForCategory(std::vector<std::string> categories, LogTypes logTypes);
    void IgnoreLogsForCategory(std::string_view category);
    void IgnoreLogsForCategory(std::vector<std::string> categories);

    // These work on the category's own rule; rules for several categories are never found.
    std::optional<CategoryFilter> GetCategoryFilter(std::string_view category) const;
    bool IsCategoryEnabled(std::string_view category) const;
    void SetCategoryEnabled(std::string_view category, bool categoryEnabled);
    void SetCategoryEnabledForLogType(std::string_view category, bool filterEnabled, LogTypes categoryAcceptLogTypes);

    /// Returns whether the category is enabled afterwards.
    bool ToggleCategoryEnabled(std::string_view category);

    bool ShouldLog(std::string_view message, ZTLogType logType, std::string_view category,
                   std::string_view topic) const override;

private:
    CategoryFilter* FindRule(std::string_view category);

    mutable std::recursive_mutex mutex;
    std::vector<CategoryFilter> filters;
    LogTypes acceptLogTypes;
};

/// Lets one category through and nothing else.
class OnlyCategoryLogFilter : public ILogFilter {
public:
    explicit OnlyCategoryLogFilter(std::string onlyCategory);

    static std::shared_ptr<OnlyCategoryLogFilter> Create(NamedEnum auto onlyCategory) {
        return std::make_shared<OnlyCategoryLogFilter>(EnumName(onlyCategory));
    }

    bool ShouldLog(std::string_view message, ZTLogType logType, std::string_view category,
                   std::string_view topic) const override;

private:
    const std::string onlyCategory;
};

/// Keeps a running battle's many breadcrumbs out of the main log. Only the crash reporter wants them.
class EngineBreadcrumbsFilter : public ILogFilter {
public:
    bool ShouldLog(std::string_view message, ZTLogType logType, std::string_view category,
                   std::string_view topic) const override;

private:
    const std::string breadcrumbsString = EnumName(CommonLogCategory::Breadcrumbs);
    const std::string inGameString = EnumName(LogTopic::InGame);
};

}  // namespace grix
