// RequestFiles: see the header. Every open uses O_NONBLOCK, so a FIFO with no
// writer (or no reader) opens, or fails, at once; the type is then read from
// the open descriptor itself, so a path swapped after a check cannot slip by.
#include "engine/automation/RequestFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace eng {
namespace {

std::string describeKind(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

std::string refusal(const std::string& path, mode_t mode) {
    return "\"" + path + "\" is " + describeKind(mode) + "; only a regular file can be used";
}

// Reads errno, so call it straight after the failed call: a ::close() in between could replace the
// value being reported.
std::string systemError(const std::string& path, const char* what) {
    return "\"" + path + "\" " + what + ": " + std::strerror(errno);
}

}  // namespace

// Opens first, then judges the descriptor by type, size and finally by the bytes that arrive. The
// limit is inclusive: with limit 100, a file of 100 bytes is read and one of 101 is refused. A
// refusal before the loop leaves text as it was; one inside the loop leaves the part read so far.
bool readRequestFile(const std::string& path, std::size_t limit, std::string& text, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = systemError(path, "cannot be read");
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = S_ISREG(info.st_mode) ? systemError(path, "cannot be read") : refusal(path, info.st_mode);
        ::close(fd);
        return false;
    }
    if (static_cast<unsigned long long>(info.st_size) > limit) {
        error = "\"" + path + "\" holds " + std::to_string(info.st_size) + " bytes; at most " +
                std::to_string(limit) + " are read";
        ::close(fd);
        return false;
    }
    text.clear();
    char chunk[16 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = systemError(path, "cannot be read");
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        text.append(chunk, static_cast<std::size_t>(n));
        // st_size was only a snapshot, so the total is checked again after each chunk. This keeps
        // text from passing the limit by more than one 16 KiB chunk.
        if (text.size() > limit) {  // it grew while being read
            error = "\"" + path + "\" holds more than " + std::to_string(limit) + " bytes";
            ::close(fd);
            return false;
        }
    }
    ::close(fd);
    return true;
}

bool checkRequestOutputPath(const std::string& path, std::string& error) {
    if (path.empty()) {
        error = "no file named";
        return false;
    }
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        // A missing file is fine, since writeRequestFile creates it. A missing parent folder also
        // gives ENOENT, so that case passes here and fails at the open.
        if (errno == ENOENT) return true;
        error = systemError(path, "cannot be written");
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        error = refusal(path, info.st_mode);
        return false;
    }
    return true;
}

bool writeRequestFile(const std::string& path, const std::string& text, std::string& error) {
    // Checking before the open lets a pipe without a reader be named as a pipe; the open alone
    // would fail with ENXIO.
    if (!checkRequestOutputPath(path, error)) return false;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) {
        error = systemError(path, "cannot be written");
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = S_ISREG(info.st_mode) ? systemError(path, "cannot be written") : refusal(path, info.st_mode);
        ::close(fd);
        return false;
    }
    // Emptied only now, not with O_TRUNC at the open, so nothing is cut before the descriptor is
    // known to be a regular file.
    bool ok = ::ftruncate(fd, 0) == 0;
    for (std::size_t written = 0; ok && written < text.size();) {
        // A write may take fewer bytes than asked; the next pass goes on from written.
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) written += static_cast<std::size_t>(n);
    }
    if (!ok) error = systemError(path, "could not be written");
    // Some file systems report a failed write only at close, so its result counts too. An earlier
    // error keeps its own message.
    if (::close(fd) != 0 && ok) {
        error = systemError(path, "could not be written");
        ok = false;
    }
    return ok;
}

}  // namespace eng
