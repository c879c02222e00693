// DataFolderLock: see the header. The holder writes its process id into the
// lock file, for the message a second copy shows; the id is only a hint, the
// lock itself is what decides.
#include "engine/services/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>

namespace eng {

DataFolderLock::~DataFolderLock() {
    release();
}

DataFolderLock::Result DataFolderLock::acquire(const std::string& folder, std::string& message) {
    release();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::string path = (std::filesystem::path(folder) / kFileName).string();
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    bool writable = fd >= 0;
    if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
        // A lock file left read-only (by a run as another user, say) locks as
        // well read-only: flock needs no write access. Only the id hint is lost.
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    }
    if (fd < 0) {
        message = "cannot open or make the lock file \"" + path + "\" (" + std::strerror(errno) +
                  "), so this copy cannot make sure it is the only one using the data folder";
        return Result::UNAVAILABLE;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int cause = errno;
        char holder[32] = {};
        const ssize_t got = ::pread(fd, holder, sizeof holder - 1, 0);
        ::close(fd);
        if (cause != EWOULDBLOCK) {
            message = "cannot lock \"" + path + "\" (" + std::strerror(cause) + ")";
            return Result::UNAVAILABLE;
        }
        std::string_view id(holder, got > 0 ? static_cast<std::size_t>(got) : 0);
        while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) id.remove_suffix(1);
        message = "another copy of the game" +
                  (id.empty() ? std::string() : " (process " + std::string(id) + ")") +
                  " is using the data folder \"" + folder +
                  "\"; close it first. This copy stops here and leaves the save alone.";
        return Result::HELD_ELSEWHERE;
    }
    const std::string id = std::to_string(::getpid()) + "\n";
    if (writable && ::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(fd, id.data(), id.size(), 0);
    }
    _fd = fd;
    return Result::ACQUIRED;
}

// Repeated calls do nothing. The file stays on disk, its id outdated.
void DataFolderLock::release() {
    if (_fd < 0) return;
    ::flock(_fd, LOCK_UN);
    ::close(_fd);
    _fd = -1;
}

}  // namespace eng
