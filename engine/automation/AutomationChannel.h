// AutomationChannel: carries automation messages between a client and an
// AutomationServer, one JSON message per line ('\n'-terminated, UTF-8).
//
// Two channels: a loopback TCP port (127.0.0.1 only; port 0 picks a free one)
// serving one client at a time, and the process's standard input and output.
// A second TCP client is answered at once with a "busy" error naming the one
// being served, then closed; the next client is served once the current one
// leaves. Replies to a TCP client are queued and sent as it reads them, so a
// slow reader stalls nothing: while more than kMaxQueuedReplyBytes of its
// replies wait, its further requests wait unread. A pump answers at most 64
// requests, so a client sending thousands at once holds nobody up. A client that leaves (or
// half-closes) still gets every reply to what it sent before: the channel
// sends them, then shuts its side down, and only then closes.
// A line longer than AutomationServer::kMaxMessageBytes is answered with a
// "too_large" error and skipped up to its end; a client that disconnects in
// the middle of a line leaves nothing behind. Nothing here blocks longer
// than the timeout given to pump().
// Depends on: POSIX sockets and poll, engine/automation/AutomationServer.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/automation/AutomationServer.h"

namespace eng {

// Splits a byte stream into lines, with the size limit applied.
class LineSplitter {
public:
    explicit LineSplitter(std::size_t maxLine) : _maxLine(maxLine) {}
    // Appends bytes; complete lines are then taken with next().
    void feed(const char* data, std::size_t size);
    enum class Item { NONE, LINE, OVERSIZE };
    // LINE: `line` holds the next line (without '\n' or a trailing '\r').
    // OVERSIZE: a line over the limit was dropped (reported once per line).
    Item next(std::string& line);
    // True while next() has a line or a report to give.
    bool hasReady() const { return !_ready.empty(); }
    void reset();

private:
    struct Pending {
        std::string line;
        bool oversize = false;
    };
    std::size_t _maxLine;
    std::string _buffer;         // the line being received
    std::deque<Pending> _ready;  // complete lines and over-size reports, in arrival order
    bool _skipping = false;      // inside a line already reported too large
};

class AutomationChannel {
public:
    virtual ~AutomationChannel() = default;
    // Waits up to `timeoutMs` (-1 = until something arrives) for input and
    // answers every complete message. Returns false once the channel is
    // finished (standard input closed); a TCP channel never finishes.
    virtual bool pump(AutomationServer& server, int timeoutMs) = 0;
};

class TcpAutomationChannel : public AutomationChannel {
public:
    static constexpr std::size_t kMaxQueuedReplyBytes = 8u << 20;
    // A closing connection that takes nothing for this long is closed.
    static constexpr int kCloseGraceMs = 10'000;

    TcpAutomationChannel() = default;
    ~TcpAutomationChannel() override;
    TcpAutomationChannel(const TcpAutomationChannel&) = delete;
    TcpAutomationChannel& operator=(const TcpAutomationChannel&) = delete;

    // Listens on 127.0.0.1:port. False, with getError() saying why, when the
    // port cannot be had.
    bool listen(std::uint16_t port);
    std::uint16_t getPort() const { return _port; }
    const std::string& getError() const { return _error; }
    bool hasClient() const { return _client >= 0; }

    bool pump(AutomationServer& server, int timeoutMs) override;

private:
    // A connection on its way out: its queued bytes are sent, its side shut
    // down, and what the peer still sends is read and dropped until it closes.
    struct Closing {
        int fd = -1;
        std::string queued;
        bool shutDown = false;
        bool peerEnded = false;  // it sent its end; nothing more to read
        std::int64_t lastProgressMs = 0;
    };
    void acceptOne();
    void serveClient(AutomationServer& server, short events);
    // Answers complete lines while `budget` lasts and the queue has room.
    void answerQueued(AutomationServer& server, int& budget);
    bool flushClient();
    void dropClient();          // the connection failed: closed at once
    void closeClientInOrder();  // the client left: its replies go out first
    void closeInOrder(int fd, std::string queued);
    void serveClosing(std::size_t index, short events);

    int _listener = -1;
    int _client = -1;
    std::string _clientName;    // "127.0.0.1:port" of the client being served
    std::string _queued;        // replies not yet taken by the client
    bool _clientEnded = false;  // it sent its last byte; answered, then closed in order
    std::uint16_t _port = 0;
    std::string _error;
    LineSplitter _lines{AutomationServer::kMaxMessageBytes};
    std::vector<Closing> _closing;
};

class StdioAutomationChannel : public AutomationChannel {
public:
    // Reads `inFd`, writes replies to `outFd` (0 and 1 for the process).
    StdioAutomationChannel(int inFd = 0, int outFd = 1) : _in(inFd), _out(outFd) {}
    bool pump(AutomationServer& server, int timeoutMs) override;

private:
    int _in;
    int _out;
    bool _closed = false;
    LineSplitter _lines{AutomationServer::kMaxMessageBytes};
};

}  // namespace eng
