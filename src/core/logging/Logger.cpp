/*
 * Carries a message through the global filters to the appenders. Logger::Log asks its own
 * LogFilters first, then calls each appender; one added with AddLogAppender sits in a
 * FilteredLogAppender, which asks a second chain before passing the message on. Both kinds of list
 * are changed under a mutex and copied by Snapshot for use.
 */
#include "core/logging/Logger.h"

#include <algorithm>
#include <utility>

namespace grix {

void LogFilters::AddFilter(std::shared_ptr<ILogFilter> filter, std::string name) {
    if (filter == nullptr) {
        return;
    }

    const std::scoped_lock lock(mutex);
    filters.push_back({std::move(name), std::move(filter)});
}

std::shared_ptr<ILogFilter> LogFilters::GetFilter(std::string_view name) const {
    const std::scoped_lock lock(mutex);
    const auto entry = std::ranges::find(filters, name, &NamedFilter::name);
    // An empty name finds nothing, since it is the default that unnamed filters share.
    return name.empty() || entry == filters.end() ? nullptr : entry->filter;
}

bool LogFilters::ShouldLog(std::string_view message, ZTLogType logType, std::string_view category,
                           std::string_view topic) const {
    // Stops at the first refusal, so later filters may not see the message. An empty chain accepts
    // everything.
    return std::ranges::all_of(Snapshot(), [&](const NamedFilter& entry) {
        return entry.filter->ShouldLog(message, logType, category, topic);
    });
}

std::vector<LogFilters::NamedFilter> LogFilters::Snapshot() const {
    const std::scoped_lock lock(mutex);
    // The copied pointers keep the filters alive while they run. One added meanwhile first counts
    // at the next snapshot.
    return filters;
}

FilteredLogAppender::FilteredLogAppender(std::shared_ptr<ILogAppender> logAppender)
    : logAppender(std::move(logAppender)) {}

void FilteredLogAppender::AddFilter(std::shared_ptr<ILogFilter> filter, std::string filterName) {
    filters.AddFilter(std::move(filter), std::move(filterName));
}

std::shared_ptr<ILogFilter> FilteredLogAppender::GetFilter(std::string_view filterName) const {
    return filters.GetFilter(filterName);
}

void FilteredLogAppender::Log(std::string_view message, std::string_view stackTrace, ZTLogType logType,
                              std::string_view category, std::string_view topic) {
    if (filters.ShouldLog(message, logType, category, topic)) {
        logAppender->Log(message, stackTrace, logType, category, topic);
    }
}

Logger::Logger(std::shared_ptr<ILogAppender> logAppender, std::string name) {
    AddLogAppender(std::move(logAppender), std::move(name));
}

std::shared_ptr<FilteredLogAppender> Logger::AddLogAppender(std::shared_ptr<ILogAppender> logAppender,
                                                            std::string name) {
    auto wrapper = std::make_shared<FilteredLogAppender>(std::move(logAppender));
    // The wrapper is what gets stored, so a lookup with GetLogAppender finds it and not the
    // appender passed in.
    AddNamedLogAppender(wrapper, std::move(name));
    return wrapper;
}

void Logger::AddNamedLogAppender(std::shared_ptr<ILogAppender> logAppender, std::string name) {
    const std::scoped_lock lock(mutex);
    // Stored without a wrapper, so only the global filters stand before it unless it filters for
    // itself.
    logAppenders.push_back({std::move(name), std::move(logAppender)});
}

std::shared_ptr<ILogAppender> Logger::GetLogAppender(std::string_view name) const {
    const std::scoped_lock lock(mutex);
    const auto entry = std::ranges::find(logAppenders, name, &NamedLogAppender::name);
    return entry == logAppenders.end() ? nullptr : entry->logAppender;
}

void Logger::AddLogFilter(std::shared_ptr<ILogFilter> logFilter, std::string filterName) {
    filters.AddFilter(std::move(logFilter), std::move(filterName));
}

std::shared_ptr<ILogFilter> Logger::GetLogFilter(std::string_view filterName) const {
    return filters.GetFilter(filterName);
}

void Logger::Log(std::string_view message, ZTLogType logType, std::string_view logCategory, std::string_view logTopic) {
    // A global refusal is final: the appenders' own filters are not asked.
    if (!filters.ShouldLog(message, logType, logCategory, logTopic)) {
        return;
    }
    for (const NamedLogAppender& entry : Snapshot()) {
        // Log takes no stack trace, so appenders get an empty one.
        entry.logAppender->Log(message, {}, logType, logCategory, logTopic);
    }
}

std::vector<Logger::NamedLogAppender> Logger::Snapshot() const {
    const std::scoped_lock lock(mutex);
    return logAppenders;
}

}  // namespace grix
