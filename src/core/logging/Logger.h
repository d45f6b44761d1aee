#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "core/logging/LogTags.h"

// No lock is held while a filter or an appender runs, so one may log in its turn without a deadlock. In return each
// of them must bear being called from several threads at once.

namespace grix {

/// Somewhere that log messages go. Any of the texts may be empty.
class ILogAppender {
public:
    virtual ~ILogAppender() = default;

    virtual void Log(std::string_view message, std::string_view stackTrace, ZTLogType logType,
                     std::string_view category, std::string_view topic) = 0;
};

class ILogFilter {
public:
    virtual ~ILogFilter() = default;

    virtual bool ShouldLog(std::string_view message, ZTLogType logType, std::string_view category,
                           std::string_view topic) const = 0;
};

/// A chain of filters that must all accept a message. Names need not be unique; a lookup finds the first.
class LogFilters {
public:
    /// A null filter is ignored.
    void AddFilter(std::shared_ptr<ILogFilter> filter, std::string name = {});
    std::shared_ptr<ILogFilter> GetFilter(std::string_view name) const;

    bool ShouldLog(std::string_view message, ZTLogType logType, std::string_view category,
                   std::string_view topic) const;

private:
    struct NamedFilter {
        std::string name;
        std::shared_ptr<ILogFilter> filter;
    };

    std::vector<NamedFilter> Snapshot() const;

    mutable std::mutex mutex;
    std::vector<NamedFilter> filters;
};

/// An appender behind filters of its own.
class FilteredLogAppender : public ILogAppender {
public:
    explicit FilteredLogAppender(std::shared_ptr<ILogAppender> logAppender);

    void AddFilter(std::shared_ptr<ILogFilter> filter, std::string filterName = {});
    std::shared_ptr<ILogFilter> GetFilter(std::string_view filterName) const;

    void Log(std::string_view message, std::string_view stackTrace, ZTLogType logType, std::string_view category,
             std::string_view topic) override;

private:
    LogFilters filters;
    const std::shared_ptr<ILogAppender> logAppender;
};

/// Hands each message that passes the global filters to every appender, in the order added. LogManager builds the
/// game's one logger and gives it to ZTLogger.
class Logger {
public:
    Logger() = default;
    Logger(std::shared_ptr<ILogAppender> logAppender, std::string name);

    /// Adds the appender inside a wrapper, which is returned so that it can be given filters.
    std::shared_ptr<FilteredLogAppender> AddLogAppender(std::shared_ptr<ILogAppender> logAppender, std::string name);
    void AddNamedLogAppender(std::shared_ptr<ILogAppender> logAppender, std::string name);
    std::shared_ptr<ILogAppender> GetLogAppender(std::string_view name) const;

    void AddLogFilter(std::shared_ptr<ILogFilter> logFilter, std::string filterName = {});
    std::shared_ptr<ILogFilter> GetLogFilter(std::string_view filterName) const;

    void Log(std::string_view message, ZTLogType logType, std::string_view logCategory, std::string_view logTopic);

private:
    struct NamedLogAppender {
        std::string name;
        std::shared_ptr<ILogAppender> logAppender;
    };

    std::vector<NamedLogAppender> Snapshot() const;

    LogFilters filters;
    mutable std::mutex mutex;
    std::vector<NamedLogAppender> logAppenders;
};

}  // namespace grix
