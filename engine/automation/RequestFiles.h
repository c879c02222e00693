// RequestFiles: the files a client names in a request (a replay to read, a
// record or a screenshot to write). A client can name any path, so only
// regular files are used: a device would be read without end, a FIFO or a
// terminal would stall the game (and with it every client), and writing to
// the game's own standard output would corrupt the reply stream. Opening
// never blocks; each refusal names the path and why.
// Depends on: POSIX open/fstat.
#pragma once

#include <cstddef>
#include <string>

namespace eng {

// Reads the whole of `path`, a regular file (links followed) of at most
// `limit` bytes, into `text`. False with `error` set otherwise.
bool readRequestFile(const std::string& path, std::size_t limit, std::string& text, std::string& error);

// True when `path` may be written: it does not exist yet, or is a regular
// file. Checked when a request names the path, before any work is done.
bool checkRequestOutputPath(const std::string& path, std::string& error);

// Writes `text` to `path` (created, or a regular file replaced). False with
// `error` set when the path is not a regular file or the write fails.
bool writeRequestFile(const std::string& path, const std::string& text, std::string& error);

}  // namespace eng
