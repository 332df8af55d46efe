#include "engine/device/installation_id.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <random>
#include <system_error>

#include "engine/core/log.h"
#include "engine/store/data_directory.h"

namespace engine {
namespace {
constexpr size_t kDigits = 32;

bool IsIdentifier(const std::string& text) {
    if (text.size() != kDigits) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// The file's first line; nothing when the file is missing, and the error in failure when it is there
// but cannot be read (another owner, an I/O error).
std::optional<std::string> ReadFirstLine(const std::filesystem::path& file, int* failure = nullptr) {
    int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (failure && errno != ENOENT) *failure = errno;
        return std::nullopt;
    }
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            if (failure) *failure = errno;
            close(fd);
            return std::nullopt;
        }
        text.append(buffer, static_cast<size_t>(n));
        if (text.find('\n') != std::string::npos) break;
    }
    close(fd);
    return text.substr(0, text.find('\n'));
}

std::string Draw() {
    static constexpr char kHex[] = "0123456789abcdef";
    std::random_device entropy;
    std::string id;
    while (id.size() < kDigits) {
        unsigned bits = entropy();
        for (int i = 0; i < 8 && id.size() < kDigits; ++i, bits >>= 4) id += kHex[bits & 0xf];
    }
    return id;
}

bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

void SyncFolder(const std::filesystem::path& folder) {
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// Writes the identifier whole under a temporary name and links it into place, so a crash never leaves
// half a file and two starts at once agree on one identifier. Returns the identifier now on disk.
std::optional<std::string> Keep(const std::filesystem::path& folder, const std::string& id) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path file = folder / kInstallationIdFile;
    std::string temp = (folder / (std::string(kInstallationIdFile) + ".XXXXXX")).string();
    int fd = mkstemp(temp.data());
    if (fd < 0) return std::nullopt;
    bool written = WriteAll(fd, id + "\n") && fsync(fd) == 0;
    close(fd);
    bool linked = written && link(temp.c_str(), file.c_str()) == 0;
    int linkError = errno;
    unlink(temp.c_str());
    if (linked) {
        SyncFolder(folder);
        return id;
    }
    if (written && linkError == EEXIST) {
        auto other = ReadFirstLine(file);
        if (other && IsIdentifier(*other)) return other;
    }
    return std::nullopt;
}
}  // namespace

std::string LoadOrCreateInstallationId(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / kInstallationIdFile;
    int failure = 0;
    auto kept = ReadFirstLine(file, &failure);
    if (failure) {
        // A new identifier would give a new cipher key, and no protected value would ever read back.
        log::Error(Cat("device: cannot read ", file.string(), " (", std::strerror(failure),
                       "); the profile is not saved this run"));
        return {};
    }
    if (kept) {
        if (IsIdentifier(*kept)) return *kept;
        std::filesystem::path aside = KeepAside(file);
        log::Error(Cat("device: ", file.string(), " does not hold an identifier; ",
                       aside.empty() ? std::string("cannot move it aside") : "kept it as " + aside.string(),
                       " and drew a new one"));
    }
    std::string id = Draw();
    if (auto onDisk = Keep(folder, id)) return *onDisk;
    log::Error(Cat("device: cannot keep an identifier in ", folder.string(), "; it lasts for this run only"));
    return id;
}

}  // namespace engine
