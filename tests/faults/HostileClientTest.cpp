// The hostile-client table: the real game, headless, serving the automation
// protocol on stdio and on TCP, against what a broken or hostile client can
// send: garbage, over-size lines, deep nesting, every field of every request
// with a value of each wrong JSON type (taken from the game's own command
// table, so a new request is covered the day it is added), device, FIFO and
// folder paths, a client that stops reading, and a second client. After each
// the game must still be running and answer "hello".
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#ifdef QH_GAME_EXECUTABLE

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// A file that can't be opened gives "" and no error, which lets the port wait in Game read the
// error file again and again, even before the child has created it.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One connection to the game: a pair of descriptors carrying lines.
class Connection {
public:
    // Takes ownership of both descriptors. A socket is passed twice, as `in` and `out`; a pipe
    // pair brings two different ones.
    Connection(int in, int out) : _in(in), _out(out) {}
    ~Connection() { close(); }
    // A copy would close the same descriptors a second time, perhaps after the system had given
    // their numbers to something else.
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Closes a socket only once although it is held in both fields. The -1 left behind makes a
    // second call, such as the destructor's after an explicit close, do nothing.
    void close() {
        if (_in >= 0) ::close(_in);
        if (_out >= 0 && _out != _in) ::close(_out);
        _in = _out = -1;
    }
    int inFd() const { return _in; }

    // Returns true only when the whole text is written. A write may take just part of a long text,
    // so the loop goes on from `sent`. It expects a blocking descriptor: on a non-blocking one a
    // full buffer would return false halfway through.
    bool send(const std::string& text) {
        std::size_t sent = 0;
        while (sent < text.size()) {
            const ssize_t n = ::write(_out, text.data() + sent, text.size() - sent);
            // A signal that interrupts the write before any byte went out is no failure, so the
            // same rest is tried again.
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            sent += static_cast<std::size_t>(n);
        }
        return true;
    }
    // The next line, or "" after `timeoutMs` without one (or at the end).
    std::string line(int timeoutMs = 10'000) {
        // The deadline is fixed once, so a peer that trickles bytes without a newline can't
        // stretch the wait with each chunk.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            // The buffer is searched before the descriptor is read, since one read can bring
            // several lines. After a chunk "a\nb" the call returns "a" and keeps "b" until the
            // rest of that line arrives.
            if (const std::size_t end = _buffer.find('\n'); end != std::string::npos) {
                std::string taken = _buffer.substr(0, end);
                _buffer.erase(0, end + 1);
                return taken;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return "";
            pollfd fd{_in, POLLIN, 0};
            // Waiting in poll first keeps the read below from blocking past the deadline.
            if (::poll(&fd, 1, static_cast<int>(left.count())) <= 0) return "";
            char chunk[64 * 1024];
            const ssize_t n = ::read(_in, chunk, sizeof chunk);
            if (n <= 0) return "";
            _buffer.append(chunk, static_cast<std::size_t>(n));
        }
    }
    // Sends one request and takes the next line as its answer, so no earlier reply may still be
    // unread. A failed send gives a null value, and a timeout or bad JSON gives a discarded one
    // instead of an exception; callers catch both with is_object().
    Json ask(const Json& request) {
        if (!send(request.dump() + "\n")) return Json();
        return Json::parse(line(), nullptr, false);
    }

private:
    int _in, _out;
    std::string _buffer;
};

// Returns a connected descriptor that the caller must close, or -1 when nothing accepts on that
// loopback port.
int ConnectTo(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The game, started headless with the protocol on stdio or on a free TCP port.
class Game {
public:
    // Forks and starts the game, with its input and output on two pipes and its standard error in
    // a file inside `folder`, which must exist already. If a pipe can't be made, _pid stays -1 and
    // running() is false. In TCP mode the constructor also waits for the port; port() stays 0 if
    // none is announced in time.
    Game(const fs::path& folder, bool tcp) : _errors(folder / (tcp ? "tcp-errors.txt" : "stdio-errors.txt")) {
        ::signal(SIGPIPE, SIG_IGN);  // a game that ended must fail the test, not end it
        int toGame[2], fromGame[2];
        // Close-on-exec matters here: the copies dup2 makes on 0 and 1 survive the exec, while the
        // originals vanish. Otherwise the game would hold the write end of its own input pipe and
        // never see the end of input.
        if (::pipe2(toGame, O_CLOEXEC) != 0 || ::pipe2(fromGame, O_CLOEXEC) != 0) return;
        _pid = ::fork();
        if (_pid == 0) {
            ::dup2(toGame[0], 0);
            ::dup2(fromGame[1], 1);
            // A file rather than a pipe: nobody has to drain it, the port can be looked up in it,
            // and errors() can quote it in failure messages.
            const int errors = ::open(_errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(errors, 2);
            ::setenv("QUILLHAVEN_DATA_DIR", (folder / "data").c_str(), 1);
            ::setenv("QUILLHAVEN_LANG", "en", 1);
            // Port 0 lets the system choose a free port, so that test runs side by side don't
            // collide. The real number is known only from the announcement.
            const char* channel = tcp ? "tcp:0" : "stdio";
            ::execl(QH_GAME_EXECUTABLE, QH_GAME_EXECUTABLE, "--headless", "--automation", channel, nullptr);
            ::_exit(127);
        }
        ::close(toGame[0]);
        ::close(fromGame[1]);
        // The parent keeps the read end of the game's output and the write end of its input. In
        // TCP mode they are held as well, so the game's standard input stays open until the
        // destructor runs.
        _stdio = std::make_unique<Connection>(fromGame[0], toGame[1]);
        if (!tcp) return;
        // The port is announced on standard error.
        const std::regex announced(R"(listening on 127\.0\.0\.1:(\d+))");
        // Up to 500 looks 10 ms apart, so about five seconds for the game to come up. The loop
        // ends at the first match.
        for (int i = 0; i < 500 && _port == 0; ++i) {
            std::smatch match;
            const std::string said = ReadFile(_errors);
            if (std::regex_search(said, match, announced)) _port = std::stoi(match[1]);
            if (_port == 0) ::usleep(10'000);
        }
    }
    ~Game() {
        if (_pid <= 0) return;
        _stdio.reset();  // end of input ends a stdio game; a TCP one is told to stop as Ctrl-C would
        if (_port != 0) ::kill(_pid, SIGTERM);
        // Gives the game about three seconds to leave by itself. waitpid returns 0 only while the
        // child still runs, so the loop stops as soon as it has been reaped.
        for (int i = 0; i < 300 && ::waitpid(_pid, nullptr, WNOHANG) == 0; ++i) ::usleep(10'000);
        // If the child was reaped above, this call returns -1 and nothing is killed. A 0 means
        // that it is still running after the wait; it is then killed and reaped, so that no
        // process outlives the test.
        if (::waitpid(_pid, nullptr, WNOHANG) == 0) {
            ::kill(_pid, SIGKILL);
            ::waitpid(_pid, nullptr, 0);
        }
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // The signal 0 check alone is not enough, because it also succeeds for a child that has ended
    // but was not yet reaped. The waitpid call tells the two apart: 0 for a running child, its pid
    // once it has ended, which also reaps it.
    bool running() const {
        return _pid > 0 && ::kill(_pid, 0) == 0 && ::waitpid(_pid, nullptr, WNOHANG) == 0;
    }
    int port() const { return _port; }
    Connection& stdio() { return *_stdio; }
    // Each call opens a new client connection owned by the caller, or gives null when the connect
    // fails.
    std::unique_ptr<Connection> connect() const {
        const int fd = ConnectTo(_port);
        return fd < 0 ? nullptr : std::make_unique<Connection>(fd, fd);
    }
    std::string errors() const { return ReadFile(_errors); }

private:
    fs::path _errors;
    pid_t _pid = -1;
    int _port = 0;
    std::unique_ptr<Connection> _stdio;
};

// One row of the table: what is sent, and the error code every line of it must get.
struct Case {
    // Goes into each failure message, so that a broken row can be found.
    std::string name;
    // Sent with a newline added to each, so a line must not contain one itself; it would count as
    // two requests.
    std::vector<std::string> lines;
    std::string code;  // "" when any reply will do, as long as the game answers
};

// The parameter picks the channel: false for stdio, true for TCP. Every test gets a fresh game and
// its own folder.
class HostileClientTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        // The process id and the channel in the name keep test processes that run at the same time
        // out of each other's folder.
        folder = fs::temp_directory_path() /
                 ("qh_hostile_client_" + std::to_string(::getpid()) + (GetParam() ? "_tcp" : "_stdio"));
        fs::remove_all(folder);
        fs::create_directories(folder);
        fifo = (folder / "fifo").string();
        // Nothing in the test opens the other end of this FIFO, so a plain blocking open of it in
        // the game would hang. That is what the path rows check.
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        game = std::make_unique<Game>(folder, GetParam());
        if (GetParam()) {
            ASSERT_NE(game->port(), 0) << game->errors();
            tcp = game->connect();
            ASSERT_NE(tcp, nullptr);
        }
    }
    void TearDown() override {
        // The client goes first, then the game, and the folder last, because the running game
        // still has its error file and data directory there.
        tcp.reset();
        game.reset();
        fs::remove_all(folder);
    }
    Connection& client() { return GetParam() ? *tcp : game->stdio(); }

    // The game runs and answers on `connection`.
    void ExpectAlive(Connection& connection, const std::string& after) {
        // The process check comes before the question, so that a crash is reported as one and not
        // as a ten-second silence.
        ASSERT_TRUE(game->running()) << "the game ended after " << after << "\n" << game->errors();
        // The id ties the answer to this request. A surplus reply left over from an earlier line
        // would be read here first and fail the comparison.
        const Json reply = connection.ask({{"id", "alive"}, {"cmd", "hello"}});
        ASSERT_TRUE(reply.is_object()) << "no answer to hello after " << after << "\n" << game->errors();
        EXPECT_EQ(reply["id"], "alive") << after;
        EXPECT_EQ(reply["ok"], true) << after;
    }

    // Sends every line at once, then reads one reply per line.
    void Run(const Case& row) {
        std::string text;
        for (const std::string& line : row.lines) text += line + "\n";
        ASSERT_TRUE(client().send(text)) << row.name;
        for (const std::string& line : row.lines) {
            const Json reply = Json::parse(client().line(), nullptr, false);
            // Only the first 200 characters are quoted, as some rows send lines of more than a
            // million.
            ASSERT_TRUE(reply.is_object()) << row.name << ": no reply to " << line.substr(0, 200) << "\n"
                                           << game->errors();
            if (!row.code.empty()) {
                EXPECT_EQ(reply["error"]["code"], row.code)
                    << row.name << ": " << line.substr(0, 200) << " -> " << reply.dump();
            }
        }
        ExpectAlive(client(), row.name);
    }

    fs::path folder;
    std::string fifo;
    std::unique_ptr<Game> game;
    std::unique_ptr<Connection> tcp;
};

TEST_P(HostileClientTest, TheGameAnswersEveryHostileLineAndStaysUp) {
    ExpectAlive(client(), "the start");
    // Wraps the id in `depth` levels: nested(2, "[", "]") gives {"cmd":"hello","id":[[1]]}. The
    // text is well-formed JSON, so depth is the only thing to object to.
    const auto nested = [](int depth, const char* open, const char* close) {
        std::string text = R"({"cmd":"hello","id":)";
        for (int i = 0; i < depth; ++i) text += open;
        text += "1";
        for (int i = 0; i < depth; ++i) text += close;
        return text + "}";
    };
    // The first garbage string needs its explicit length of 13, because it starts with a zero byte
    // that would otherwise end it. Both over-size lines exceed 1,048,576 bytes, and the second is
    // a valid request apart from its length. Among the paths, /dev/zero never ends, and /dev/stdin
    // and /dev/stdout are the protocol's own channel in the stdio run.
    const std::vector<Case> table = {
        {"garbage",
         {std::string("\x00\xff{{{not json", 13), "[1,2]", "\"text\"", "{}", "{\"cmd\":null}", "\x1b[2J"},
         ""},
        {"over-size line",
         {std::string((1u << 20) + 100, 'x'),
          R"({"cmd":"hello","id":")" + std::string(1u << 20, 'a') + "\"}"},
         "too_large"},
        {"deep nesting",
         {nested(100'000, "[", "]"), nested(100'000, R"({"a":)", "}"), nested(65, "[", "]")},
         "bad_request"},
        {"device, FIFO and folder paths",
         {R"({"cmd":"replay","file":"/dev/zero"})", R"({"cmd":"replay","file":"/dev/stdin"})",
          R"({"cmd":"replay","file":")" + fifo + "\"}",
          R"({"cmd":"replay","file":")" + folder.string() + "\"}",
          R"({"cmd":"record","file":")" + fifo + "\"}", R"({"cmd":"record","file":"/dev/stdout"})",
          R"({"cmd":"record","file":"/dev/null"})"},
         "bad_request"},
    };
    // All rows go to the same game, so damage left by one row can also show up in a later one.
    for (const Case& row : table) Run(row);
}

TEST_P(HostileClientTest, EveryFieldOfEveryRequestRefusesEveryWrongType) {
    // The hello reply carries the command table: each command maps its field names to the name of
    // the type it wants.
    const Json hello = client().ask({{"cmd", "hello"}});
    const Json& fields = hello["result"]["fields"];
    ASSERT_TRUE(fields.is_object()) << hello.dump();
    // One sample per type, named with the same words as the table's types, so the two can be
    // compared as strings.
    const std::vector<std::pair<std::string, Json>> values = {{"boolean", true},
                                                              {"integer", 3},
                                                              {"number", 0.5},
                                                              {"string", "x"},
                                                              {"array", Json::array({1})},
                                                              {"object", Json::object({{"k", 1}})}};
    Case row{"wrong types", {}, "bad_request"};
    std::size_t commands = 0;
    for (const auto& [command, types] : fields.items()) {
        ++commands;
        for (const auto& [field, type] : types.items()) {
            const std::string wanted = type.get<std::string>();
            for (const auto& [offered, value] : values) {
                // An integer is also a number, but 0.5 is no integer. So a "string" or "integer"
                // field yields five bad lines, a "number" field four and an "any" field none.
                const bool fits =
                    wanted == "any" || wanted == offered || (wanted == "number" && offered == "integer");
                if (!fits) row.lines.push_back(Json({{"cmd", command}, {field, value}}).dump());
            }
        }
    }
    // The two lower bounds keep the test from passing on an empty or shrunken table, where there
    // would be nothing to refuse.
    EXPECT_GE(commands, 25u) << "the game's own requests and the desktop's are in the table";
    EXPECT_GT(row.lines.size(), 200u);
    Run(row);
}

INSTANTIATE_TEST_SUITE_P(Channels, HostileClientTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& channel) {
                             // Gives the runs readable names ending in /Tcp and /Stdio instead of
                             // /1 and /0.
                             return channel.param ? "Tcp" : "Stdio";
                         });

TEST(HostileTcpClientTest, ASlowReaderLosesNothingAndASecondClientIsToldWhoIsServed) {
    const fs::path folder = fs::temp_directory_path() / ("qh_hostile_slow_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    {
        // The inner block ends the game before the folder is removed below.
        Game game(folder, true);
        ASSERT_NE(game.port(), 0) << game.errors();
        auto slow = game.connect();
        ASSERT_NE(slow, nullptr);
        // Requests whose replies far outgrow the socket buffers, and not one reply read.
        constexpr int kRequests = 4000;
        std::string requests;
        // The ids count up from 0, so the replies can later be checked for gaps and for order.
        for (int i = 0; i < kRequests; ++i) requests += R"({"cmd":"hello","id":)" + std::to_string(i) + "}\n";
        // Without this, the send below would block for good once the buffers are full, as nobody
        // reads the replies yet.
        ASSERT_EQ(::fcntl(slow->inFd(), F_SETFL, O_NONBLOCK), 0);
        std::size_t sent = 0;
        // Pushes until everything is sent or 200 tries are used up, with 5 ms of rest whenever the
        // socket takes nothing. `sent` may end short of the total; the reading loop below sends
        // the remainder.
        for (int i = 0; i < 200 && sent < requests.size(); ++i) {
            const ssize_t n =
                ::send(slow->inFd(), requests.data() + sent, requests.size() - sent, MSG_NOSIGNAL);
            if (n > 0) sent += static_cast<std::size_t>(n);
            if (n <= 0) ::usleep(5'000);
        }
        ::usleep(300'000);

        // The game is not stuck behind the slow reader: a second client is told at once who is served.
        auto second = game.connect();
        ASSERT_NE(second, nullptr);
        second->send("{\"cmd\":\"hello\"}\n");
        const Json busy = Json::parse(second->line(3'000), nullptr, false);
        ASSERT_TRUE(busy.is_object()) << game.errors();
        EXPECT_EQ(busy["error"]["code"], "busy");
        // The refusal must name the address of the client being served; its port varies, so only
        // the fixed part is searched for.
        EXPECT_NE(busy["error"]["message"].get<std::string>().find("127.0.0.1:"), std::string::npos);
        EXPECT_EQ(second->line(3'000), "") << "the refused client is closed";
        second.reset();

        // Every reply arrives, in order, once the slow client reads.
        ASSERT_EQ(::fcntl(slow->inFd(), F_SETFL, 0), 0);
        int received = 0;
        for (; received < kRequests; ++received) {
            // Reading replies makes room again, so each round offers more of the unsent requests.
            // MSG_DONTWAIT is needed because the socket is blocking again: a send that waited here
            // would stop the reading that frees the space.
            if (sent < requests.size()) {
                const ssize_t n = ::send(slow->inFd(), requests.data() + sent, requests.size() - sent,
                                         MSG_NOSIGNAL | MSG_DONTWAIT);
                if (n > 0) sent += static_cast<std::size_t>(n);
            }
            const Json reply = Json::parse(slow->line(), nullptr, false);
            ASSERT_TRUE(reply.is_object()) << "reply " << received << " of " << kRequests << " lost\n"
                                           << game.errors();
            // Comparing with the counter catches a lost, doubled or swapped reply at the first
            // place it happens.
            ASSERT_EQ(reply["id"], received);
        }
        slow.reset();

        // The next client is served.
        std::unique_ptr<Connection> next;
        // The game may need a moment to notice that the slow client left, and until then a
        // connection can succeed and still be refused as busy. Such a connection is dropped and
        // tried again, up to 100 times with 20 ms between.
        for (int i = 0; i < 100 && !next; ++i) {
            next = game.connect();
            if (next) {
                const Json reply = next->ask({{"id", "alive"}, {"cmd", "hello"}});
                if (reply["ok"] != true) next.reset();
            }
            if (!next) ::usleep(20'000);
        }
        ASSERT_NE(next, nullptr) << "no client was served after the slow one left\n" << game.errors();
        EXPECT_TRUE(game.running());
    }
    fs::remove_all(folder);
}

}  // namespace

#endif
