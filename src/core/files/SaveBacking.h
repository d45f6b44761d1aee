#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace grix {

/// Where texts are stored, by full path. GetFrom throws for a path that is not there; ReadAllLines, List and Delete
/// take that for an empty one.
class ISaveBacking {
public:
    virtual ~ISaveBacking() = default;

    virtual void SaveTo(const std::filesystem::path& path, std::string_view content) = 0;
    virtual void AppendLineTo(const std::filesystem::path& path, std::string_view content) = 0;
    virtual std::string GetFrom(const std::filesystem::path& path) const = 0;
    virtual bool ExistsAt(const std::filesystem::path& path) const = 0;
    virtual bool DirectoryExistsAt(const std::filesystem::path& path) const = 0;
    virtual std::vector<std::filesystem::path> List(const std::filesystem::path& path) const = 0;
    virtual void Delete(const std::filesystem::path& path) = 0;
    virtual std::vector<std::string> ReadAllLines(const std::filesystem::path& path) const = 0;
    virtual void WriteAllLines(const std::filesystem::path& path, const std::vector<std::string>& lines) = 0;
};

/// The real file system. Writing makes the folders on the way, and replaces a file whole or not at all.
class FileBacking : public ISaveBacking {
public:
    void SaveTo(const std::filesystem::path& path, std::string_view content) override;
    void AppendLineTo(const std::filesystem::path& path, std::string_view content) override;
    std::string GetFrom(const std::filesystem::path& path) const override;
    bool ExistsAt(const std::filesystem::path& path) const override;
    bool DirectoryExistsAt(const std::filesystem::path& path) const override;
    std::vector<std::filesystem::path> List(const std::filesystem::path& path) const override;
    void Delete(const std::filesystem::path& path) override;
    std::vector<std::string> ReadAllLines(const std::filesystem::path& path) const override;
    void WriteAllLines(const std::filesystem::path& path, const std::vector<std::string>& lines) override;
};

/// Keeps the texts in memory. It has no folders.
class InMemoryBacking : public ISaveBacking {
public:
    void SaveTo(const std::filesystem::path& path, std::string_view content) override;
    void AppendLineTo(const std::filesystem::path& path, std::string_view content) override;
    std::string GetFrom(const std::filesystem::path& path) const override;
    bool ExistsAt(const std::filesystem::path& path) const override;
    bool DirectoryExistsAt(const std::filesystem::path& path) const override;
    std::vector<std::filesystem::path> List(const std::filesystem::path& path) const override;
    void Delete(const std::filesystem::path& path) override;
    std::vector<std::string> ReadAllLines(const std::filesystem::path& path) const override;
    void WriteAllLines(const std::filesystem::path& path, const std::vector<std::string>& lines) override;

private:
    std::map<std::filesystem::path, std::string> storage;
};

}  // namespace grix
