// AutomationChannel: line framing, the loopback TCP channel and the stdio channel.
// Depends on: POSIX sockets and poll, engine/core/Log.
#include "engine/automation/AutomationChannel.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/core/Log.h"

namespace eng {

// ---- LineSplitter ------------------------------------------------------------

void LineSplitter::feed(const char* data, std::size_t size) {
    // Bytes may arrive cut anywhere, so an unfinished line waits in _buffer for the next call.
    // Feeding "ab\ncd" queues "ab" and keeps "cd"; a later "e\n" then queues "cde".
    std::size_t pos = 0;
    while (pos < size) {
        const void* found = std::memchr(data + pos, '\n', size - pos);
        const std::size_t end = found != nullptr ? static_cast<std::size_t>(static_cast<const char*>(found) - data) : size;
        // The rest of a line already reported as oversize is discarded through its newline, so one
        // long line yields a single OVERSIZE item however many chunks it spans.
        if (_skipping) {
            if (found == nullptr) return;
            _skipping = false;
            pos = end + 1;
            continue;
        }
        _buffer.append(data + pos, end - pos);
        // A line of exactly _maxLine bytes passes. The count is taken before '\r' is stripped, so
        // with a limit of 4, "abcd\r\n" is oversize.
        if (_buffer.size() > _maxLine) {
            _buffer.clear();
            _buffer.shrink_to_fit();
            _ready.push_back({std::string(), true});
            if (found == nullptr) {
                // Skip only when the newline is still to come; if it was in this chunk, skipping
                // would swallow the next, valid line.
                _skipping = true;
                return;
            }
        } else if (found != nullptr) {
            if (!_buffer.empty() && _buffer.back() == '\r') _buffer.pop_back();
            _ready.push_back({std::move(_buffer), false});
            // A moved-from string has unspecified content, so it is emptied before the next line
            // is appended.
            _buffer.clear();
        }
        pos = end + 1;
    }
}

LineSplitter::Item LineSplitter::next(std::string& line) {
    // Items come out in arrival order, and `line` is written only when LINE is returned.
    if (_ready.empty()) return Item::NONE;
    Pending item = std::move(_ready.front());
    _ready.pop_front();
    if (item.oversize) return Item::OVERSIZE;
    line = std::move(item.line);
    return Item::LINE;
}

void LineSplitter::reset() {
    // Half a message left by one client must not become the start of the next client's first line.
    _buffer.clear();
    _ready.clear();
    _skipping = false;
}

namespace {

// Answers every complete line; `send` writes one reply line.
template <class Send>
void answerLines(LineSplitter& lines, AutomationServer& server, Send&& send) {
    std::string line;
    for (;;) {
        const LineSplitter::Item item = lines.next(line);
        if (item == LineSplitter::Item::NONE) return;
        // An oversize line gets a reply too, so replies stay matched one to one, in order, with
        // the lines sent.
        std::string reply = item == LineSplitter::Item::OVERSIZE ? server.oversizeReply() : server.handle(line);
        reply += '\n';
        if (!send(reply)) return;
    }
}

bool writeAll(int fd, const std::string& text) {
    std::size_t sent = 0;
    while (sent < text.size()) {
        // Without MSG_NOSIGNAL, writing to a connection the peer has closed would raise SIGPIPE,
        // which by default ends the process.
        const ssize_t n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        // The client socket is non-blocking, so a full send buffer shows up here. Each wait for
        // room lasts at most 5 seconds; a timeout counts as a failed send.
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd out{fd, POLLOUT, 0};
            if (::poll(&out, 1, 5000) <= 0) return false;
            continue;
        }
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

// ---- TCP ---------------------------------------------------------------------

TcpAutomationChannel::~TcpAutomationChannel() {
    dropClient();
    if (_listener >= 0) ::close(_listener);
}

bool TcpAutomationChannel::listen(std::uint16_t port) {
    _listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (_listener < 0) {
        _error = std::string("socket: ") + std::strerror(errno);
        return false;
    }
    // Lets a restarted process bind the port while old connections still linger in TIME_WAIT.
    const int yes = 1;
    ::setsockopt(_listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);  // never reachable from another machine
    if (::bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(_listener, 4) != 0) {
        _error = "cannot listen on 127.0.0.1:" + std::to_string(port) + ": " + std::strerror(errno);
        ::close(_listener);
        _listener = -1;
        return false;
    }
    // With port 0 the system picks a free port, so the real number is read back from the socket.
    socklen_t length = sizeof address;
    ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length);
    _port = ntohs(address.sin_port);
    return true;
}

void TcpAutomationChannel::dropClient() {
    if (_client >= 0) ::close(_client);
    _client = -1;
    _lines.reset();
}

bool TcpAutomationChannel::sendAll(const std::string& text) {
    if (writeAll(_client, text)) return true;
    dropClient();
    return false;
}

bool TcpAutomationChannel::pump(AutomationServer& server, int timeoutMs) {
    if (_listener < 0) return false;
    // One client is served at a time: while it is connected the listener is not polled, and
    // newcomers wait in the backlog.
    pollfd fd{_client >= 0 ? _client : _listener, POLLIN, 0};
    const int ready = ::poll(&fd, 1, timeoutMs);
    if (ready <= 0) return true;
    if (_client < 0) {
        // If accept fails, _client stays negative and the next pump polls the listener again.
        _client = ::accept4(_listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        return true;
    }
    char chunk[64 * 1024];
    for (;;) {
        const ssize_t n = ::recv(_client, chunk, sizeof chunk, 0);
        if (n > 0) {
            _lines.feed(chunk, static_cast<std::size_t>(n));
            answerLines(_lines, server, [this](const std::string& reply) { return sendAll(reply); });
            // A failed reply has already dropped the client inside sendAll, so there is no socket
            // left to read.
            if (_client < 0) return true;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
        dropClient();  // closed, possibly in the middle of a message: that message is dropped
        return true;
    }
}

// ---- stdio -------------------------------------------------------------------

bool StdioAutomationChannel::pump(AutomationServer& server, int timeoutMs) {
    if (_closed) return false;
    pollfd fd{_in, POLLIN, 0};
    const int ready = ::poll(&fd, 1, timeoutMs);
    if (ready <= 0) return true;
    char chunk[64 * 1024];
    // One read per pump: poll vouches only for the first, and another could block on an empty
    // input.
    const ssize_t n = ::read(_in, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) return true;
    if (n <= 0) {
        _closed = true;
        return false;
    }
    _lines.feed(chunk, static_cast<std::size_t>(n));
    answerLines(_lines, server, [this](const std::string& reply) {
        std::size_t sent = 0;
        while (sent < reply.size()) {
            const ssize_t w = ::write(_out, reply.data() + sent, reply.size() - sent);
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) {
                // Ends the channel for good: this pump and later ones return false.
                _closed = true;
                return false;
            }
            sent += static_cast<std::size_t>(w);
        }
        return true;
    });
    return !_closed;
}

}  // namespace eng
