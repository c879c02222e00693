// AutomationChannel: carries automation messages between a client and an
// AutomationServer, one JSON message per line ('\n'-terminated, UTF-8).
//
// Two channels: a loopback TCP port (127.0.0.1 only; port 0 picks a free one)
// serving one client at a time — the next client is accepted when the
// current one leaves — and the process's standard input and output.
// A line longer than AutomationServer::kMaxMessageBytes is answered with a
// "too_large" error and skipped up to its end; a client that disconnects in
// the middle of a line leaves nothing behind. Nothing here blocks longer
// than the timeout given to pump().
// Depends on: POSIX sockets and poll, engine/automation/AutomationServer.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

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
    void dropClient();
    bool sendAll(const std::string& text);

    int _listener = -1;
    int _client = -1;
    std::uint16_t _port = 0;
    std::string _error;
    LineSplitter _lines{AutomationServer::kMaxMessageBytes};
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
