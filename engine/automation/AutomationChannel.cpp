// AutomationChannel: line framing, the loopback TCP channel and the stdio channel.
// Depends on: POSIX sockets and poll, engine/core/Log.
#include "engine/automation/AutomationChannel.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

#include <algorithm>
#include <chrono>

#include "engine/core/Log.h"

namespace eng {

// ---- LineSplitter ------------------------------------------------------------

void LineSplitter::feed(const char* data, std::size_t size) {
    // Each pass consumes input up to one newline or to the end of the chunk. "ab\ncd" queues "ab"
    // in the first pass; the second leaves "cd" in _buffer, where the next call continues it.
    std::size_t pos = 0;
    while (pos < size) {
        const void* found = std::memchr(data + pos, '\n', size - pos);
        const std::size_t end =
            found != nullptr ? static_cast<std::size_t>(static_cast<const char*>(found) - data) : size;
        // The oversize report was queued when skipping began, so the rest of that line goes
        // unrecorded. The newline ends the skip, and the bytes after it start a fresh line.
        if (_skipping) {
            if (found == nullptr) return;
            _skipping = false;
            pos = end + 1;
            continue;
        }
        _buffer.append(data + pos, end - pos);
        // The size is tested before a trailing '\r' is removed, so that byte counts towards the
        // limit. A line of exactly _maxLine bytes passes.
        if (_buffer.size() > _maxLine) {
            _buffer.clear();
            _buffer.shrink_to_fit();
            _ready.push_back({std::string(), true});
            // Skipping starts just when the line's end is still to come. If the newline is in this
            // chunk the line is already over, and skipping would swallow the next one.
            if (found == nullptr) {
                _skipping = true;
                return;
            }
        } else if (found != nullptr) {
            if (!_buffer.empty() && _buffer.back() == '\r') _buffer.pop_back();
            _ready.push_back({std::move(_buffer), false});
            _buffer.clear();
        }
        // Without a newline, end equals size, so pos lands one past it and the loop stops.
        pos = end + 1;
    }
}

// Hands out the oldest item. `line` is written just for LINE; for NONE and OVERSIZE it keeps its
// old contents.
LineSplitter::Item LineSplitter::next(std::string& line) {
    if (_ready.empty()) return Item::NONE;
    Pending item = std::move(_ready.front());
    _ready.pop_front();
    if (item.oversize) return Item::OVERSIZE;
    line = std::move(item.line);
    return Item::LINE;
}

void LineSplitter::reset() {
    _buffer.clear();
    _ready.clear();
    _skipping = false;
}

namespace {

// Answers every complete line; `send` writes one reply line.
template <class Send>
void answerLines(LineSplitter& lines, AutomationServer& server, Send&& send) {
    // Runs until no item is left or `send` fails. After a failure the remaining lines stay in the
    // splitter, unanswered.
    std::string line;
    for (;;) {
        const LineSplitter::Item item = lines.next(line);
        if (item == LineSplitter::Item::NONE) return;
        std::string reply =
            item == LineSplitter::Item::OVERSIZE ? server.oversizeReply() : server.handle(line);
        reply += '\n';
        if (!send(reply)) return;
    }
}

// Read from the steady clock, so a change of the system time cannot stretch or cut a deadline.
// Compare its values with one another, not with dates.
std::int64_t nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Sends what the socket takes now; false when the connection has failed.
bool sendSome(int fd, std::string& queued) {
    // True also covers a full socket buffer: the unsent rest stays in `queued` for a later call.
    // MSG_NOSIGNAL turns a vanished peer into an error return instead of a SIGPIPE that would end
    // the process.
    while (!queued.empty()) {
        const ssize_t n = ::send(fd, queued.data(), queued.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
        if (n <= 0) return false;
        queued.erase(0, static_cast<std::size_t>(n));
    }
    return true;
}

std::string peerName(const sockaddr_in& peer) {
    char address[INET_ADDRSTRLEN] = "?";
    ::inet_ntop(AF_INET, &peer.sin_addr, address, sizeof address);
    return std::string(address) + ":" + std::to_string(ntohs(peer.sin_port));
}

template <class Closing>
short closingEvents(const Closing& closing) {
    // After the peer's end a socket stays readable, and one with nothing to send is usually
    // writable. Asking for either event then would make poll return at once, over and over.
    return static_cast<short>((closing.peerEnded ? 0 : POLLIN) | (closing.queued.empty() ? 0 : POLLOUT));
}

constexpr int kRequestsPerPump = 64;

// A flood of refused connections must not use up the descriptors.
constexpr std::size_t kMaxClosing = 16;

}  // namespace

// ---- TCP ---------------------------------------------------------------------

TcpAutomationChannel::~TcpAutomationChannel() {
    // The last replies (the one to "quit" above all) get a short while to leave.
    if (_client >= 0) closeClientInOrder();
    // One limit of half a second covers all closing connections together, not each in turn.
    const std::int64_t deadline = nowMs() + 500;
    while (!_closing.empty() && nowMs() < deadline) {
        std::vector<pollfd> fds;
        for (const Closing& closing : _closing) fds.push_back({closing.fd, closingEvents(closing), 0});
        ::poll(fds.data(), fds.size(), 50);
        // Served from the back because serveClosing may erase its entry: that shifts later
        // entries, already served, and keeps fds[i] matched to _closing[i].
        for (std::size_t i = _closing.size(); i-- > 0;) serveClosing(i, fds[i].revents);
    }
    for (const Closing& closing : _closing) ::close(closing.fd);
    _closing.clear();
    if (_listener >= 0) ::close(_listener);
}

bool TcpAutomationChannel::listen(std::uint16_t port) {
    // Non-blocking, so an accept finds out at once when a pending connection vanished after poll
    // reported it.
    _listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (_listener < 0) {
        _error = std::string("socket: ") + std::strerror(errno);
        return false;
    }
    const int yes = 1;
    ::setsockopt(_listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);  // never reachable from another machine
    if (::bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(_listener, 4) != 0) {
        _error = "cannot listen on 127.0.0.1:" + std::to_string(port) + ": " + std::strerror(errno);
        ::close(_listener);
        // A listener of -1 makes pump return false and tells the destructor there is nothing to
        // close.
        _listener = -1;
        return false;
    }
    // With port 0 the system picks the port, so the real number has to be read back from the
    // socket.
    socklen_t length = sizeof address;
    ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length);
    _port = ntohs(address.sin_port);
    return true;
}

// Resets all state tied to the client, so the next one inherits no half-received line or unsent
// reply. With _client at -1 it closes nothing and just clears.
void TcpAutomationChannel::dropClient() {
    if (_client >= 0) ::close(_client);
    _client = -1;
    _clientName.clear();
    _queued.clear();
    _clientEnded = false;
    _lines.reset();
}

void TcpAutomationChannel::closeClientInOrder() {
    const int fd = _client;
    // The replies are moved out and _client is set to -1 before dropClient runs; otherwise it
    // would discard the replies and close the descriptor still needed here.
    std::string queued = std::move(_queued);
    _client = -1;
    dropClient();
    closeInOrder(fd, std::move(queued));
}

void TcpAutomationChannel::closeInOrder(int fd, std::string queued) {
    if (_closing.size() >= kMaxClosing) {
        ::close(fd);
        return;
    }
    _closing.push_back({fd, std::move(queued), false, false, nowMs()});
    // The first attempt is made now, so a short reply can leave without waiting for the next pump.
    // The entry may already be erased when this returns.
    serveClosing(_closing.size() - 1, POLLOUT);
}

// The order matters: send what is queued, shut down the sending side once the queue is empty,
// drain input, then decide whether to close. The erase comes last because it invalidates
// `closing`.
void TcpAutomationChannel::serveClosing(std::size_t index, short events) {
    Closing& closing = _closing[index];
    bool finished = (events & POLLERR) != 0;
    const std::size_t before = closing.queued.size();
    if (!finished && !closing.queued.empty()) finished = !sendSome(closing.fd, closing.queued);
    if (closing.queued.size() != before) closing.lastProgressMs = nowMs();
    if (!finished && closing.queued.empty() && !closing.shutDown) {
        ::shutdown(closing.fd, SHUT_WR);
        closing.shutDown = true;
    }
    // Input still arriving is read and dropped: closing a socket with unread
    // input resets the connection, and the peer would lose the replies above.
    char chunk[16 * 1024];
    while (!finished && !closing.peerEnded) {
        const ssize_t n = ::recv(closing.fd, chunk, sizeof chunk, MSG_DONTWAIT);
        if (n > 0) {
            // Input counts as progress too, so the grace period measures silence in both
            // directions.
            closing.lastProgressMs = nowMs();
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        closing.peerEnded = n == 0;
        finished = n < 0;
        break;
    }
    // Both directions have ended, so closing now loses nothing.
    if (closing.peerEnded && closing.shutDown) finished = true;
    if (finished || nowMs() - closing.lastProgressMs > kCloseGraceMs) {
        ::close(closing.fd);
        _closing.erase(_closing.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

void TcpAutomationChannel::acceptOne() {
    sockaddr_in peer{};
    socklen_t length = sizeof peer;
    const int fd =
        ::accept4(_listener, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) return;
    // Takes one connection per call. The first becomes the client; while it is served, another
    // gets the "busy" reply through the closing list and its requests go unanswered.
    if (_client < 0) {
        dropClient();
        _client = fd;
        _clientName = peerName(peer);
        return;
    }
    closeInOrder(fd, AutomationServer::errorReply(
                         "busy", "this game serves one automation client at a time and is serving " +
                                     _clientName + "; connect again once it has left") +
                         "\n");
}

// False means the client is already dropped, so callers must return without using its state.
bool TcpAutomationChannel::flushClient() {
    if (sendSome(_client, _queued)) return true;
    dropClient();  // the connection failed: nothing more can reach it
    return false;
}

void TcpAutomationChannel::answerQueued(AutomationServer& server, int& budget) {
    std::string line;
    // The queue is measured before each answer, not after, so the last reply may carry it past the
    // limit. `budget` is shared by the calls of one serveClient.
    while (budget > 0 && _queued.size() < kMaxQueuedReplyBytes) {
        --budget;
        const LineSplitter::Item item = _lines.next(line);
        if (item == LineSplitter::Item::NONE) return;
        _queued += item == LineSplitter::Item::OVERSIZE ? server.oversizeReply() : server.handle(line);
        _queued += '\n';
    }
}

void TcpAutomationChannel::serveClient(AutomationServer& server, short events) {
    if ((events & POLLERR) != 0) {
        dropClient();
        return;
    }
    if (!flushClient()) return;
    // A few requests per pump, so a client sending many cannot keep the
    // others (a refused one waiting for its "busy") or the window waiting.
    int budget = kRequestsPerPump;
    answerQueued(server, budget);  // lines held back before
    char chunk[64 * 1024];
    // New bytes are read just when no complete line is waiting, which leaves further requests in
    // the socket while the budget or queue is exhausted. POLLHUP is accepted as well, so that recv
    // gets to see the end of the stream.
    while (!_clientEnded && !_lines.hasReady() && (events & (POLLIN | POLLHUP)) != 0 &&
           _queued.size() < kMaxQueuedReplyBytes) {
        const ssize_t n = ::recv(_client, chunk, sizeof chunk, MSG_DONTWAIT);
        if (n > 0) {
            _lines.feed(chunk, static_cast<std::size_t>(n));
            answerQueued(server, budget);
            if (!flushClient()) return;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        if (n < 0) {
            dropClient();
            return;
        }
        _clientEnded = true;  // a line cut off by the end is dropped; whole ones are still answered
    }
    if (!flushClient()) return;
    // Lines left over when the budget ran out keep the connection in place; later pumps answer
    // them before it moves to the closing list.
    if (_clientEnded && !_lines.hasReady()) closeClientInOrder();
}

bool TcpAutomationChannel::pump(AutomationServer& server, int timeoutMs) {
    if (_listener < 0) return false;
    std::vector<pollfd> fds;
    // The poll set has a fixed order that the code below relies on: closing connections, then the
    // client if there is one, then the listener.
    for (const Closing& closing : _closing) fds.push_back({closing.fd, closingEvents(closing), 0});
    const std::size_t closingCount = fds.size();
    if (_client >= 0) {
        short events = 0;
        // While the queue is full, POLLIN is left out; unread input would otherwise wake poll at
        // once each time.
        if (!_clientEnded && _queued.size() < kMaxQueuedReplyBytes) events |= POLLIN;
        if (!_queued.empty()) events |= POLLOUT;
        fds.push_back({_client, events, 0});
    }
    fds.push_back({_listener, POLLIN, 0});
    // Held-back lines can be answered as soon as the queue drains; a closing
    // connection's grace runs out without any event.
    const bool mustReturn = _client >= 0 && _lines.hasReady() && _queued.size() < kMaxQueuedReplyBytes;
    if (mustReturn) timeoutMs = 0;
    // A timeout of -1 or 5000 becomes 100, while 20 stays 20 and the 0 set above stays 0.
    if (closingCount > 0) timeoutMs = timeoutMs < 0 ? 100 : std::min(timeoutMs, 100);
    const int ready = ::poll(fds.data(), fds.size(), timeoutMs);
    if (ready < 0) return true;
    for (std::size_t i = closingCount; i-- > 0;) serveClosing(i, fds[i].revents);
    // Two entries beyond the closing ones mean the client was polled. It is served even without
    // events, so that held-back lines get answered.
    if (_client >= 0 && fds.size() == closingCount + 2) serveClient(server, fds[closingCount].revents);
    // Accepting comes last, so a client that left during this pump has already freed its place for
    // the newcomer.
    if ((fds.back().revents & POLLIN) != 0) acceptOne();
    return true;
}

// ---- stdio -------------------------------------------------------------------

bool StdioAutomationChannel::pump(AutomationServer& server, int timeoutMs) {
    if (_closed) return false;
    pollfd fd{_in, POLLIN, 0};
    const int ready = ::poll(&fd, 1, timeoutMs);
    if (ready <= 0) return true;
    char chunk[64 * 1024];
    // One read per pump, made after poll reported input, so it does not wait for a full chunk.
    const ssize_t n = ::read(_in, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) return true;
    if (n <= 0) {
        _closed = true;
        return false;
    }
    _lines.feed(chunk, static_cast<std::size_t>(n));
    // Each reply is written in full, across partial writes, before the next request is handled. A
    // failed write closes the channel and stops the answering.
    answerLines(_lines, server, [this](const std::string& reply) {
        std::size_t sent = 0;
        while (sent < reply.size()) {
            const ssize_t w = ::write(_out, reply.data() + sent, reply.size() - sent);
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) {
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
