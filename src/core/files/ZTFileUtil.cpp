#include "core/files/ZTFileUtil.h"

#include <algorithm>
#include <array>
#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

#include "base/AtomicFile.h"
#include "base/Utf8.h"

namespace grix::ZTFileUtil {
namespace {

namespace fs = std::filesystem;
using namespace std::string_view_literals;

/// An open file. Streams cannot say why they failed.
class OpenFile {
public:
    OpenFile(const fs::path& path, int flags) : path(path), descriptor(open(path.c_str(), flags | O_CLOEXEC, kMode)) {
        if (descriptor < 0) {
            Fail("cannot open file");
        }
    }

    ~OpenFile() { close(descriptor); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    std::string ReadToEnd() const {
        std::string bytes;
        std::array<char, kReadSize> buffer;
        while (const ssize_t count = read(descriptor, buffer.data(), buffer.size())) {
            if (count > 0) {
                bytes.append(buffer.data(), count);
            } else if (errno != EINTR) {
                Fail("cannot read file");
            }
        }
        return bytes;
    }

    void Write(std::string_view bytes) const {
        while (!bytes.empty()) {
            const ssize_t count = write(descriptor, bytes.data(), bytes.size());
            if (count >= 0) {
                bytes.remove_prefix(count);
            } else if (errno != EINTR) {
                Fail("cannot write file");
            }
        }
    }

private:
    // Saves hold session ids, so they are for this user only.
    static constexpr mode_t kMode = 0600;
    static constexpr size_t kReadSize = 64 * 1024;

    [[noreturn]] void Fail(const char* what) const {
        const std::error_code reason(errno, std::generic_category());
        throw fs::filesystem_error(what, path, reason);
    }

    fs::path path;
    int descriptor;
};

struct WideEncoding {
    std::string_view mark;
    bool bigEndian;
};

// The mark is one code unit. UTF-32 comes first, because its little-endian mark begins with UTF-16's.
constexpr WideEncoding kWideEncodings[] = {
    {"\xFF\xFE\0\0"sv, false}, {"\0\0\xFE\xFF"sv, true}, {"\xFF\xFE"sv, false}, {"\xFE\xFF"sv, true}};
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

std::string DecodeWide(std::string_view bytes, const WideEncoding& encoding) {
    const size_t unitSize = encoding.mark.size();
    const auto isSurrogate = [](char32_t unit, char32_t first) { return unit >= first && unit < first + 0x400; };

    std::u32string codePoints;
    for (size_t offset = unitSize; offset + unitSize <= bytes.size(); offset += unitSize) {
        char32_t unit = 0;
        for (size_t index = 0; index < unitSize; ++index) {
            const char byte = bytes[offset + (encoding.bigEndian ? index : unitSize - 1 - index)];
            unit = unit << 8 | static_cast<unsigned char>(byte);
        }

        if (!codePoints.empty() && isSurrogate(codePoints.back(), 0xD800) && isSurrogate(unit, 0xDC00)) {
            codePoints.back() = 0x10000 + ((codePoints.back() - 0xD800) << 10) + (unit - 0xDC00);
        } else {
            codePoints += unit;
        }
    }
    return Utf8::Encode(codePoints);
}

}  // namespace

void CreateDirectoryForFile(const fs::path& filename) {
    CreateDirectoryIfNotExists(filename.parent_path());
}

void CreateDirectoryIfNotExists(const fs::path& directory) {
    if (!directory.empty()) {
        fs::create_directories(directory);
    }
}

void CreateOrCleanDirectory(const fs::path& dirName) {
    fs::remove_all(dirName);
    fs::create_directories(dirName);
}

std::vector<fs::path> ListFiles(const fs::path& directory) {
    std::vector<fs::path> files;
    if (!fs::is_directory(directory)) {
        return files;
    }

    for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
        std::error_code ignored;
        if (entry.is_regular_file(ignored)) {
            files.push_back(entry.path());
        }
    }
    std::ranges::sort(files);
    return files;
}

std::string ReadAllBytes(const fs::path& filename) {
    return OpenFile(filename, O_RDONLY).ReadToEnd();
}

std::string ReadAllText(const fs::path& filename) {
    return DecodeText(ReadAllBytes(filename));
}

std::string DecodeText(std::string bytes) {
    for (const WideEncoding& encoding : kWideEncodings) {
        if (bytes.starts_with(encoding.mark)) {
            return DecodeWide(bytes, encoding);
        }
    }
    if (bytes.starts_with(kUtf8Mark)) {
        bytes.erase(0, kUtf8Mark.size());
    }
    return bytes;
}

void WriteAllBytes(const fs::path& filename, std::string_view bytes) {
    WriteInPieces(filename, [bytes](const ByteSink& write) { write(bytes); });
}

void WriteInPieces(const fs::path& filename, const std::function<void(const ByteSink&)>& produce) {
    AtomicFile file(filename);
    produce([&file](std::string_view bytes) { file.Write(bytes); });
    file.Commit();
}

void AppendAllBytes(const fs::path& filename, std::string_view bytes) {
    OpenFile(filename, O_WRONLY | O_CREAT | O_APPEND).Write(bytes);
}

}  // namespace grix::ZTFileUtil
