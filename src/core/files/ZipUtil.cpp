#include "core/files/ZipUtil.h"

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <stdexcept>

#include <fmt/format.h>

#define ZLIB_CONST
#include <zlib.h>

#include "core/files/ZTFileUtil.h"

namespace grix::ZipUtil {
namespace {

// Adding 16 asks zlib for the gzip wrapper.
constexpr int kGzipWindowBits = MAX_WBITS + 16;
constexpr int kDefaultMemoryLevel = 8;
constexpr size_t kBufferSize = 4096;

using StreamGuard = std::unique_ptr<z_stream, int (*)(z_stream*)>;

void Check(int status, const z_stream& stream) {
    if (status == Z_BUF_ERROR) {
        throw std::runtime_error("gzip: the data is truncated");
    }
    if (status != Z_OK && status != Z_STREAM_END) {
        throw std::runtime_error(fmt::format("gzip: {}", stream.msg != nullptr ? stream.msg : zError(status)));
    }
}

/// Runs all of `input` through `step`, which is deflate or inflate.
void Pump(z_stream& stream, int (*step)(z_stream*, int), int flush, std::string_view input,
          const ZTFileUtil::ByteSink& write) {
    if (input.size() > std::numeric_limits<uInt>::max()) {
        throw std::runtime_error("gzip: the data is too large");
    }
    stream.next_in = reinterpret_cast<const Bytef*>(input.data());
    stream.avail_in = static_cast<uInt>(input.size());

    std::array<char, kBufferSize> buffer;
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
        stream.avail_out = buffer.size();
        status = step(&stream, flush);
        Check(status, stream);
        write({buffer.data(), buffer.size() - stream.avail_out});
    }
}

void Expand(std::string_view compressed, const ZTFileUtil::ByteSink& write) {
    z_stream stream{};
    Check(inflateInit2(&stream, kGzipWindowBits), stream);
    const StreamGuard guard(&stream, inflateEnd);
    Pump(stream, inflate, Z_NO_FLUSH, compressed, write);
}

}  // namespace

std::string GzipCompress(std::string_view unzipped) {
    z_stream stream{};
    Check(deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, kDefaultMemoryLevel,
                       Z_DEFAULT_STRATEGY),
          stream);
    const StreamGuard guard(&stream, deflateEnd);

    std::string compressed;
    Pump(stream, deflate, Z_FINISH, unzipped, [&](std::string_view bytes) { compressed += bytes; });
    return compressed;
}

std::string GzipDecompress(std::string_view compressed) {
    std::string expanded;
    Expand(compressed, [&](std::string_view bytes) { expanded += bytes; });
    return ZTFileUtil::DecodeText(std::move(expanded));
}

std::string GzipDecompress(std::string_view compressed, size_t largest) {
    return GzipDecompress(compressed, largest, [](size_t) {});
}

std::string GzipDecompress(std::string_view compressed, size_t largest, const std::function<void(size_t)>& growing) {
    std::string expanded;
    Expand(compressed, [&](std::string_view bytes) {
        if (bytes.size() > largest - expanded.size()) {
            throw TooLargeError(fmt::format("gzip: the content unpacks to more than {} bytes", largest));
        }
        const size_t needed = expanded.size() + bytes.size();
        if (needed > expanded.capacity()) {
            // The room doubles, but never past the limit, which a string's own growth would pass by nearly as
            // much again; an empty string's reserve takes exactly what it is asked for.
            const size_t room = std::min(std::max(needed, 2 * expanded.capacity()), largest);
            growing(expanded.capacity() + room);
            std::string larger;
            larger.reserve(room);
            larger += expanded;
            expanded = std::move(larger);
        }
        expanded += bytes;
    });
    return ZTFileUtil::DecodeText(std::move(expanded));
}

void GzipDecompressToFile(const std::filesystem::path& filename, std::string_view compressed) {
    ZTFileUtil::CreateDirectoryForFile(filename);
    ZTFileUtil::WriteInPieces(filename, [compressed](const ZTFileUtil::ByteSink& write) { Expand(compressed, write); });
}

bool SeemsToBeGzipContent(std::string_view content) {
    return content.starts_with("\x1F\x8B");
}

}  // namespace grix::ZipUtil
