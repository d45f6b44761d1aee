/*
 * Reads a zip archive whole into memory, or writes one, through libzip, and reports failures as an
 * AssetError that names the file. Reading checks the stated size of each entry before allocating
 * memory for it, then verifies its content. Writing fills a temporary file, flushes it and renames
 * it over the target. The only shared state is an atomic counter for temporary names, so jobs on
 * several threads can run these functions at once.
 */
#include <algorithm>
#include <atomic>

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>
#include <zip.h>

#include "engine/assets/AssetStore.h"
#include "engine/assets/Bundle.h"

namespace grix::engine::BundleFile {
namespace {

// A downloaded archive must not be able to ask for any amount of memory.
constexpr zip_uint64_t kLargestContent = 1024 * 1024 * 1024;
// A fixed date (2001), so that the same files always make the same archive.
constexpr time_t kEntryTime = 1'000'000'000;

using ZipArchive = std::unique_ptr<zip_t, decltype(&zip_discard)>;

[[noreturn]] void FailBundle(const std::filesystem::path& file, std::string_view problem) {
    throw AssetError(fmt::format("{}: {}", file.string(), problem));
}

ZipArchive OpenZip(const std::filesystem::path& file, int flags) {
    int code = 0;
    // The deleter discards changes instead of writing them, so an exception halfway through
    // WriteZip leaves no partial archive. It applies until zip_close succeeds.
    ZipArchive archive(zip_open(file.c_str(), flags, &code), &zip_discard);
    if (archive == nullptr) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        // Copied, because zip_error_fini may free the text.
        const std::string problem = zip_error_strerror(&error);
        zip_error_fini(&error);
        FailBundle(file, problem);
    }
    return archive;
}

// The caller has sized `bytes` to the entry's stated length. A short read and an error (-1) both
// fail the comparison, and an entry longer than stated fails the last read, which must return 0.
bool ReadEntry(zip_t* archive, zip_uint64_t index, std::string& bytes) {
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> entry(zip_fopen_index(archive, index, 0), &zip_fclose);
    // The checksum is compared when the end of the entry is reached, so one read goes past it.
    char beyond = 0;
    return entry != nullptr &&
           zip_fread(entry.get(), bytes.data(), bytes.size()) == static_cast<zip_int64_t>(bytes.size()) &&
           zip_fread(entry.get(), &beyond, 1) == 0;
}

void WriteZip(const std::filesystem::path& file, const BundleFiles& files, Form form) {
    ZipArchive archive = OpenZip(file, ZIP_CREATE | ZIP_TRUNCATE);
    for (const auto& [path, bytes] : files) {
        // The final 0 leaves ownership of the buffer with the caller. libzip reads it only in
        // zip_close, so `files` must stay unchanged until then.
        zip_source_t* source = zip_source_buffer(archive.get(), bytes->data(), bytes->size(), 0);
        const zip_int64_t index =
            source != nullptr ? zip_file_add(archive.get(), path.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            // zip_file_add takes over the source only when it succeeds. Freeing null does nothing.
            zip_source_free(source);
            FailBundle(file, zip_strerror(archive.get()));
        }
        zip_set_file_compression(archive.get(), index, form == Form::Fast ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 6);
        zip_file_set_mtime(archive.get(), index, kEntryTime, 0);
    }
    // The entries are compressed and written here, so a full disk shows up now. On failure the
    // archive is still ours and the deleter discards it.
    if (zip_close(archive.get()) != 0) {
        FailBundle(file, zip_strerror(archive.get()));
    }
    // Closing has freed it.
    static_cast<void>(archive.release());
}

bool FlushToDisk(const std::filesystem::path& file) {
    const int descriptor = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return false;
    }
    const bool isFlushed = fsync(descriptor) == 0;
    close(descriptor);
    return isFlushed;
}

}  // namespace

BundleFiles Read(const std::filesystem::path& file) {
    const ZipArchive archive = OpenZip(file, ZIP_RDONLY | ZIP_CHECKCONS);
    BundleFiles files;
    zip_uint64_t room = kLargestContent;
    for (zip_int64_t index = 0; index < zip_get_num_entries(archive.get(), 0); ++index) {
        zip_stat_t entry;
        // The limit holds for all entries together: after one of 600 MiB, 424 MiB are left and one
        // of 500 MiB is refused. Testing before the subtraction keeps the unsigned `room` from
        // wrapping, and testing before the allocation keeps a false size from claiming memory.
        if (zip_stat_index(archive.get(), index, 0, &entry) != 0 || entry.size > room) {
            FailBundle(file, "an entry is damaged or too large");
        }
        room -= entry.size;

        std::string bytes(entry.size, '\0');
        if (!ReadEntry(archive.get(), index, bytes)) {
            FailBundle(file, fmt::format("{} is damaged", entry.name));
        }
        // If two entries have the same name, the first is kept.
        files.emplace(entry.name, std::make_shared<const std::string>(std::move(bytes)));
    }
    if (files.empty()) {
        FailBundle(file, "the bundle is empty");
    }
    return files;
}

void Write(const std::filesystem::path& file, const BundleFiles& files, Form form) {
    // Two jobs may write the same bundle at once.
    static std::atomic<int> writeCount = 0;
    // Lies beside the target, so the rename stays within one file system and replaces the old file
    // in one step.
    const std::filesystem::path temporary = fmt::format("{}.{}.tmp", file.string(), writeCount++);

    std::error_code error;
    // A failure is not tested here, since WriteZip then cannot create its file and throws. The
    // rename sets `error` afresh.
    std::filesystem::create_directories(file.parent_path(), error);
    WriteZip(temporary, files, form);
    // The content must reach the disk before the rename, or a power loss could leave the final
    // name on an incomplete file.
    const bool isFlushed = FlushToDisk(temporary);
    if (isFlushed) {
        std::filesystem::rename(temporary, file, error);
    }
    if (!isFlushed || error) {
        std::filesystem::remove(temporary, error);
        FailBundle(file, "the file cannot be written");
    }
}

std::string AssetName(std::string_view path, const BundleFiles& files) {
    const std::string_view stem = AssetPath::Stem(path);
    // "ui/icon.png" alone is called "icon"; beside "ui/icon.json" it is called "icon.png".
    const auto sharesStem = [&](const auto& file) { return file.first != path && AssetPath::Stem(file.first) == stem; };
    return std::string(std::ranges::any_of(files, sharesStem) ? AssetPath::FileName(path) : stem);
}

}  // namespace grix::engine::BundleFile
