// The settings store of the browser build: the same contract as the SQLite
// store of the desktop (typed values read back with the same conversions,
// all-or-nothing batches, a damaged store copied aside and reported), kept
// as one record per store in IndexedDB (WebStorage). Every commit writes the
// whole store as one record in one IndexedDB transaction, so a tab closed
// mid-save leaves the previous save or the new one. The record is a small
// binary image with a checksum: "QHS1", the count, then per key its bytes,
// a type tag and the value, then FNV-1a of all that; anything else is damage.
// The same bytes are mirrored into the in-memory file system at the store's
// path, so the host's cloud copy (a file copy) finds the file it expects.
// Depends on: WebStorage, engine/services/Clock.h (dating the copies).
#include "engine/services/SettingsStore.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <string_view>
#include <variant>

#include "engine/services/Clock.h"
#include "engine/services/StoredValue.h"
#include "platform/web/WebStorage.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
using ReadStatus = SettingsStore::ReadStatus;
using stored::NullValue;
using stored::parseNumber;
using stored::Stored;
using stored::textToBool;
using stored::trimmed;
using stored::utcStamp;
using Values = std::map<std::string, Stored, std::less<>>;

// The four characters have no terminating zero, so each use must give the length 4 itself, as
// encode() and decode() do.
constexpr char kMagic[4] = {'Q', 'H', 'S', '1'};

// Each byte goes through uint8_t first, because a signed char above 0x7F would otherwise be
// sign-extended and change the upper bits of the hash. The multiplication wraps modulo 2^32, which
// unsigned arithmetic defines.
std::uint32_t fnv1a(std::string_view bytes) {
    std::uint32_t hash = 2166136261u;
    for (const char c : bytes) hash = (hash ^ static_cast<std::uint8_t>(c)) * 16777619u;
    return hash;
}

// Lowest byte first, whatever the machine's own order: 258 (0x102) becomes 02 01 00 00.
// Decoder::take32 relies on this order.
void put32(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

void put64(std::string& out, std::uint64_t value) {
    for (int i = 0; i < 8; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The map keeps its keys sorted, so equal contents give equal bytes; open() uses that when it
// compares the mirror with the record. An empty store takes 12 bytes (magic, count, checksum). A
// single integer under the key "a" adds 4 + 1 + 1 + 8 bytes, 26 in all. A change of this layout
// must be matched in decode(), or existing stores are taken for damaged.
std::string encode(const Values& values) {
    std::string out(kMagic, 4);
    put32(out, static_cast<std::uint32_t>(values.size()));
    for (const auto& [key, value] : values) {
        put32(out, static_cast<std::uint32_t>(key.size()));
        out += key;
        if (const auto* integer = std::get_if<long long>(&value)) {
            out += '\1';
            // The cast keeps the bit pattern, so -1 is written as eight FF bytes and decode()
            // casts it back to -1.
            put64(out, static_cast<std::uint64_t>(*integer));
        } else if (const auto* real = std::get_if<double>(&value)) {
            out += '\2';
            std::uint64_t bits = 0;
            static_assert(sizeof bits == sizeof *real);
            // The bits are copied rather than printed as text, so a double comes back exactly,
            // infinities and negative zero included.
            std::memcpy(&bits, real, sizeof bits);
            put64(out, bits);
        } else if (const auto* text = std::get_if<std::string>(&value)) {
            out += '\3';
            put32(out, static_cast<std::uint32_t>(text->size()));
            out += *text;
        } else {
            // A tag with no value after it. decode() turns it into NullValue, so the key itself
            // survives.
            out += '\0';
        }
    }
    // The hash is taken before put32 appends to the string, so it covers everything from the magic
    // to the last value and not itself.
    put32(out, fnv1a(out));
    return out;
}

// A cursor over borrowed bytes: the buffer must outlive the decoder and the views it hands out. A
// take that fails leaves both the position and the caller's value as they were.
class Decoder {
public:
    explicit Decoder(std::string_view bytes) : _bytes(bytes) {}
    bool take(std::size_t count, std::string_view& part) {
        // _at never passes the size, so the subtraction cannot wrap, whereas _at + count could for
        // a huge length read from a damaged image. With 10 bytes left, a length of 0xFFFFFFFF is
        // simply refused.
        if (_bytes.size() - _at < count) return false;
        part = _bytes.substr(_at, count);
        _at += count;
        return true;
    }
    bool take64(std::uint64_t& value) {
        std::string_view part;
        if (!take(8, part)) return false;
        value = 0;
        // The highest byte was written last, so the loop starts at the end and shifts each earlier
        // byte in below it.
        for (int i = 7; i >= 0; --i)
            value = (value << 8) | static_cast<std::uint8_t>(part[static_cast<std::size_t>(i)]);
        return true;
    }
    bool take32(std::uint32_t& value) {
        std::string_view part;
        if (!take(4, part)) return false;
        value = 0;
        for (int i = 3; i >= 0; --i)
            value = (value << 8) | static_cast<std::uint8_t>(part[static_cast<std::size_t>(i)]);
        return true;
    }
    std::size_t at() const { return _at; }

private:
    std::string_view _bytes;
    std::size_t _at = 0;
};

// The values of a sound image, or nothing for damage of any kind.
std::optional<Values> decode(std::string_view bytes) {
    // 12 bytes is the image of an empty store. Checking it first also keeps the subtractions of 4
    // and 8 below from wrapping.
    if (bytes.size() < 12 || bytes.substr(0, 4) != std::string_view(kMagic, 4)) return std::nullopt;
    Decoder tail(bytes.substr(bytes.size() - 4));
    std::uint32_t sum = 0;
    // The checksum is compared before any count or length is believed, so an image cut short or
    // altered by accident is normally turned away here.
    if (!tail.take32(sum) || sum != fnv1a(bytes.substr(0, bytes.size() - 4))) return std::nullopt;
    // Leaves out the magic and the checksum, so no length inside an entry can reach into the
    // checksum's bytes.
    Decoder in(bytes.substr(4, bytes.size() - 8));
    std::uint32_t count = 0;
    if (!in.take32(count)) return std::nullopt;
    Values values;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t length = 0;
        std::string_view key, tag;
        // The order of the takes is the layout itself: key length, key bytes, tag. The short
        // circuit stops at the first one that does not fit.
        if (!in.take32(length) || !in.take(length, key) || !in.take(1, tag)) return std::nullopt;
        Stored value;
        std::uint64_t raw = 0;
        switch (tag[0]) {
            case '\0':
                value = NullValue{};
                break;
            case '\1':
                if (!in.take64(raw)) return std::nullopt;
                value = static_cast<long long>(raw);
                break;
            case '\2': {
                if (!in.take64(raw)) return std::nullopt;
                double real = 0;
                std::memcpy(&real, &raw, sizeof real);
                value = real;
                break;
            }
            case '\3': {
                std::string_view text;
                // length is reused here for the text's size; the key is already held as a view and
                // no longer needs it.
                if (!in.take32(length) || !in.take(length, text)) return std::nullopt;
                value = std::string(text);
                break;
            }
            default:
                return std::nullopt;
        }
        // The key is copied out of the image, since the views end with the caller's buffer. If a
        // key occurred twice, the later entry would win.
        values[std::string(key)] = std::move(value);
    }
    // Every byte must be accounted for. The position counts from after the magic, so the 26-byte
    // image with one integer must stop at 18: 4 for the count and 14 for the entry.
    if (in.at() != bytes.size() - 8) return std::nullopt;
    return values;
}

// Lenient conversions fold a value beyond int into its end; strict ones call it damage.
std::optional<int> toInt(long long value, bool strict) {
    // 3000000000 gives 2147483647 when lenient and nothing when strict.
    if (value > std::numeric_limits<int>::max())
        return strict ? std::nullopt : std::optional<int>(std::numeric_limits<int>::max());
    if (value < std::numeric_limits<int>::min())
        return strict ? std::nullopt : std::optional<int>(std::numeric_limits<int>::min());
    return static_cast<int>(value);
}

// Fractions are cut toward zero in both modes, so 2.9 gives 2 and -2.9 gives -2. NaN has no int in
// either mode; an infinity is refused when strict and folded to the nearer end when lenient.
std::optional<int> toInt(double value, bool strict) {
    if (std::isnan(value) || (strict && !std::isfinite(value))) return std::nullopt;
    // The limits are the first whole numbers outside int, so a strict 2147483647.5 still passes
    // and is cut to 2147483647. Anything beyond must be caught before the final cast, which is
    // undefined for values that do not fit.
    if (value >= 2147483648.0)
        return strict ? std::nullopt : std::optional<int>(std::numeric_limits<int>::max());
    if (value <= -2147483649.0)
        return strict ? std::nullopt : std::optional<int>(std::numeric_limits<int>::min());
    if (!strict && value >= 2147483647.0) return std::numeric_limits<int>::max();
    if (!strict && value <= -2147483648.0) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// Text is tried as a whole number, then as a decimal, then as a truth word. The first parse that
// succeeds decides, even when toInt() then refuses its number as too large. NullValue and an
// absent value give nothing.
std::optional<int> storedToInt(const Stored& stored, bool strict) {
    if (const auto* integer = std::get_if<long long>(&stored)) return toInt(*integer, strict);
    if (const auto* real = std::get_if<double>(&stored)) return toInt(*real, strict);
    if (const auto* text = std::get_if<std::string>(&stored)) {
        const std::string clean = trimmed(*text);
        if (const auto whole = parseNumber<long long>(clean)) return toInt(*whole, strict);
        if (const auto decimal = parseNumber<double>(clean)) return toInt(*decimal, strict);
        if (const auto flag = textToBool(clean)) return *flag ? 1 : 0;
    }
    return std::nullopt;
}

// Infinities pass through here; readDouble() filters them out itself, while getDoubleForKey()
// returns them. Integers beyond 2^53 may lose their last digits in the conversion.
std::optional<double> storedToDouble(const Stored& stored) {
    if (const auto* integer = std::get_if<long long>(&stored)) return static_cast<double>(*integer);
    if (const auto* real = std::get_if<double>(&stored)) return *real;
    if (const auto* text = std::get_if<std::string>(&stored)) return parseNumber<double>(trimmed(*text));
    return std::nullopt;
}

// Any number other than zero counts as true, 0.5 included. NaN is neither, so it gives nothing and
// the caller's default or BAD_VALUE applies.
std::optional<bool> storedToBool(const Stored& stored) {
    if (const auto* integer = std::get_if<long long>(&stored)) return *integer != 0;
    if (const auto* real = std::get_if<double>(&stored))
        return std::isnan(*real) ? std::nullopt : std::optional<bool>(*real != 0.0);
    if (const auto* text = std::get_if<std::string>(&stored)) return textToBool(*text);
    return std::nullopt;
}

std::optional<std::string> storedToText(const Stored& stored) {
    if (const auto* integer = std::get_if<long long>(&stored)) return std::to_string(*integer);
    if (const auto* real = std::get_if<double>(&stored)) return stored::doubleToText(*real);
    if (const auto* text = std::get_if<std::string>(&stored)) return *text;
    return std::nullopt;
}

// Nothing means the file could not be opened. An empty file gives an empty string instead, which
// decode() then refuses as damage.
std::optional<std::string> readMirror(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Reports no result: persist() takes its answer from storageWrite alone. The bytes go to a ".tmp"
// file beside the target and are renamed over it, so the target is not rewritten in place.
void writeMirror(const std::string& path, const std::string& bytes) {
    std::error_code error;
    fs::create_directories(fs::path(path).parent_path(), error);
    const std::string temporary = path + ".tmp";
    {
        // The inner block closes the stream, and so flushes it, before the rename.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    fs::rename(temporary, path, error);
}

// A free name "<path>.<tag>-YYYYMMDD-HHMMSS[-N]" among the kept records.
std::string freeCopyName(const std::string& path, const std::string& tag) {
    const std::string base = path + "." + tag + "-" + utcStamp(wallClockSeconds());
    std::string name = base;
    // The plain name is tried first, so a second copy with the same tag in the same second ends in
    // "-1". The bound keeps the search from running on past "-999".
    for (int attempt = 1; qh::web::storageExists(name) && attempt < 1000; ++attempt)
        name = base + "-" + std::to_string(attempt);
    return name;
}

}  // namespace

// values is the live state: getters read it alone and setters change it first. Storage follows
// through persist(), at once outside a batch and at the outermost commit inside one.
struct SettingsStore::Impl {
    std::string path;  // "" in memory
    std::string requestedPath;
    bool opened = false;
    // Set for the process-wide store, and by close() when the store has a path. It lets
    // ensureOpen() open defaultPath() on first use.
    bool autoOpenDefault = false;
    bool writeFailed = false;  // the browser refused a write: reported once per run of failures
    Values values;
    // A full copy of values taken by the outermost beginBatch(), put back by a rollback or a
    // refused commit.
    Values beforeBatch;
    // How many beginBatch() calls are still open. Above zero, write() and deleteKey() change
    // memory only.
    int batchDepth = 0;
    bool batchFailed = false;
    SyncMode syncMode = SyncMode::EXTRA;

    // Readers and setters call this before they touch values, because open() clears the map: a
    // value set before a late open would be lost.
    void ensureOpen(SettingsStore& self) {
        if (!opened && autoOpenDefault) self.open(defaultPath());
        if (!opened) {
            opened = true;  // a store nobody opened keeps its values in memory
        }
    }

    // A store in memory counts as kept, so its batches commit normally. Otherwise the whole store
    // is encoded and written for even one changed key, which is why many changes belong in a
    // batch.
    bool persist() {
        if (path.empty()) return true;
        const std::string image = encode(values);
        writeMirror(path, image);
        if (!qh::web::storageWrite(path, image)) {
            // Only the first refusal in a row is printed; the next write that succeeds resets the
            // flag.
            if (!writeFailed)
                std::fprintf(stderr, "SettingsStore: the browser refused to keep \"%s\"\n", path.c_str());
            writeFailed = true;
            return false;
        }
        writeFailed = false;
        return true;
    }

    void write(std::string_view key, Stored value) {
        values[std::string(key)] = std::move(value);
        if (batchDepth == 0) persist();  // a refused write stays in memory and is reported
    }
};

SettingsStore::SettingsStore() : _impl(std::make_unique<Impl>()) {}
// Only marks the store. Nothing is read until the first call that goes through ensureOpen(), so an
// explicit open() before that can still choose another path.
SettingsStore::SettingsStore(ProcessWide) : SettingsStore() {
    _impl->autoOpenDefault = true;
}
SettingsStore::~SettingsStore() = default;

// Returns true on every path: a missing store starts empty and a damaged one is set aside. Values
// held in memory from the previous store are dropped, along with any batch still open on it.
bool SettingsStore::open(const std::string& path) {
    Impl& s = *_impl;
    if (s.batchDepth > 0) {
        std::fprintf(stderr, "SettingsStore: open(\"%s\") abandons the batch still open on \"%s\"\n",
                     path.c_str(), s.path.c_str());
    }
    s.batchDepth = 0;
    s.batchFailed = false;
    s.opened = true;
    s.values.clear();
    if (path.empty() || path == ":memory:") {
        s.path.clear();
        s.requestedPath.clear();
        return true;
    }
    s.path = path;
    s.requestedPath = path;
    // The file beside the record is newer when the host has just restored a copy over it.
    const std::optional<std::string> record = qh::web::storageRead(path);
    const std::optional<std::string> mirror = readMirror(path);
    // The mirror wins whenever it can be read; the record serves when there is no such file, as
    // after a page load that starts with an empty file system.
    const std::optional<std::string>& image = mirror ? mirror : record;
    // Nothing is written for a new store until its first change.
    if (!image) return true;
    if (std::optional<Values> values = decode(*image)) {
        s.values = std::move(*values);
        // Brings the record level with a mirror that differs from it, or creates the record if
        // there was none.
        if (mirror && mirror != record) s.persist();
        return true;
    }
    // The damaged bytes are stored under a name of their own before persist() writes over the
    // mirror and the record. values is empty at this point, so what replaces them is the 12-byte
    // empty image.
    const std::string aside = freeCopyName(path, "corrupt");
    qh::web::storageWrite(aside, *image);
    std::fprintf(stderr,
                 "SettingsStore: \"%s\" is damaged; it was copied to \"%s\" and a fresh store started\n",
                 path.c_str(), aside.c_str());
    s.persist();
    return true;
}

void SettingsStore::close() {
    // Rolling back first leaves memory as it was before the batch, and none of the batch's writes
    // have reached storage.
    if (_impl->batchDepth > 0) {
        std::fprintf(stderr, "SettingsStore: closing \"%s\" with a batch open; its writes are rolled back\n",
                     _impl->path.c_str());
        rollbackBatch();
    }
    _impl->opened = false;
    _impl->autoOpenDefault = !_impl->path.empty();
    // A store with a path is opened again right here, so its values are read afresh from the
    // mirror or the record.
    if (_impl->autoOpenDefault) {
        // The next call reopens the same store.
        const std::string path = _impl->path;
        _impl->values.clear();
        _impl->opened = false;
        open(path);
    }
}

const std::string& SettingsStore::getPath() const {
    return _impl->path;
}

std::string SettingsStore::defaultPath() {
    // A variable that is set but empty counts as unset. With "/data" the result is
    // "/data/settings.db".
    if (const char* dataDir = std::getenv("QUILLHAVEN_DATA_DIR"); dataDir != nullptr && *dataDir != '\0') {
        return std::string(dataDir) + "/settings.db";
    }
    return "/quillhaven/settings.db";
}

// Usable means that decode() accepts the whole image, checksum included. Storage is asked only
// when no file could be opened, so a damaged file is not outweighed by a good record of the same
// name.
bool SettingsStore::isUsableStoreFile(const std::string& file) {
    std::optional<std::string> bytes = readMirror(file);
    if (!bytes) bytes = qh::web::storageRead(file);  // a copy set aside is a record of its own
    return bytes && decode(*bytes).has_value();
}

void SettingsStore::setSyncMode(SyncMode mode) {
    _impl->syncMode = mode;
}
SettingsStore::SyncMode SettingsStore::getSyncMode() const {
    return _impl->syncMode;
}
bool SettingsStore::isFileUnavailable() const {
    return false;
}
bool SettingsStore::retryFile() {
    return true;
}
const std::string& SettingsStore::getRequestedPath() const {
    return _impl->requestedPath;
}

namespace {
// value is written only on FOUND, so the caller's variable keeps its content otherwise. A key
// holding NullValue is BAD_VALUE rather than MISSING, because the converters find nothing in it.
template <class T, class Convert>
ReadStatus readChecked(const Values& values, const std::string& key, T& value, Convert convert) {
    const auto found = values.find(key);
    if (found == values.end()) return ReadStatus::MISSING;
    const std::optional<T> converted = convert(found->second);
    if (!converted) return ReadStatus::BAD_VALUE;
    value = *converted;
    return ReadStatus::FOUND;
}

// An absent key yields a shared empty value, which the converters turn into nothing and the
// getters into their default. The reference into the map lasts only until the key is erased or the
// map is replaced.
const Stored& lookup(const Values& values, const std::string& key) {
    static const Stored absent;
    const auto found = values.find(key);
    return found == values.end() ? absent : found->second;
}
}  // namespace

// Strict, so a stored 3000000000 is BAD_VALUE here although getIntegerForKey() would return
// 2147483647.
SettingsStore::ReadStatus SettingsStore::readInteger(const std::string& key, int& value) {
    _impl->ensureOpen(*this);
    return readChecked(_impl->values, key, value, [](const Stored& s) { return storedToInt(s, true); });
}

SettingsStore::ReadStatus SettingsStore::readDouble(const std::string& key, double& value) {
    _impl->ensureOpen(*this);
    return readChecked(_impl->values, key, value, [](const Stored& s) {
        const std::optional<double> number = storedToDouble(s);
        // A stored infinity, or text that parses to one, is reported as BAD_VALUE.
        return number && std::isfinite(*number) ? number : std::nullopt;
    });
}

SettingsStore::ReadStatus SettingsStore::readBool(const std::string& key, bool& value) {
    _impl->ensureOpen(*this);
    return readChecked(_impl->values, key, value, storedToBool);
}

SettingsStore::ReadStatus SettingsStore::readString(const std::string& key, std::string& value) {
    _impl->ensureOpen(*this);
    return readChecked(_impl->values, key, value, storedToText);
}

std::string SettingsStore::describeValue(const std::string& key) {
    _impl->ensureOpen(*this);
    const Stored& stored = lookup(_impl->values, key);
    if (std::holds_alternative<std::monostate>(stored)) return "(absent)";
    if (std::holds_alternative<NullValue>(stored)) return "NULL";
    if (const auto* text = std::get_if<std::string>(&stored)) return stored::quotedForMessage(*text);
    return storedToText(stored).value_or("");
}

// Counts keys that hold NullValue, and changes of a batch not yet committed.
int SettingsStore::countKeys() {
    _impl->ensureOpen(*this);
    return static_cast<int>(_impl->values.size());
}

// Copies the values in memory, uncommitted batch changes included, not the bytes last stored. The
// copy becomes a record without a mirror file. Returns its name, or "" when there is no path or
// the write is refused.
std::string SettingsStore::copyAside(const std::string& tag) {
    _impl->ensureOpen(*this);
    if (_impl->path.empty()) {
        std::fprintf(stderr, "SettingsStore: no copy made: the store is not kept in a file\n");
        return "";
    }
    const std::string name = freeCopyName(_impl->path, tag);
    if (!qh::web::storageWrite(name, encode(_impl->values))) {
        std::fprintf(stderr, "SettingsStore: could not copy \"%s\" to \"%s\"\n", _impl->path.c_str(),
                     name.c_str());
        return "";
    }
    return name;
}

// Lenient: the default stands in for an absent key, a null or text that cannot be read as a number
// or truth word, with no sign of which it was. Use readInteger() to tell them apart.
int SettingsStore::getIntegerForKey(const std::string& key, int defaultValue) {
    _impl->ensureOpen(*this);
    return storedToInt(lookup(_impl->values, key), false).value_or(defaultValue);
}

double SettingsStore::getDoubleForKey(const std::string& key, double defaultValue) {
    _impl->ensureOpen(*this);
    return storedToDouble(lookup(_impl->values, key)).value_or(defaultValue);
}

bool SettingsStore::getBoolForKey(const std::string& key, bool defaultValue) {
    _impl->ensureOpen(*this);
    return storedToBool(lookup(_impl->values, key)).value_or(defaultValue);
}

std::string SettingsStore::getStringForKey(const std::string& key, const std::string& defaultValue) {
    _impl->ensureOpen(*this);
    return storedToText(lookup(_impl->values, key)).value_or(defaultValue);
}

void SettingsStore::setIntegerForKey(const std::string& key, int value) {
    _impl->ensureOpen(*this);
    _impl->write(key, static_cast<long long>(value));
}

void SettingsStore::setDoubleForKey(const std::string& key, double value) {
    _impl->ensureOpen(*this);
    // Kept as the desktop keeps it: NaN has no stored form and reads back as the default.
    _impl->write(key, std::isnan(value) ? Stored(NullValue{}) : Stored(value));
}

// There is no tag for bool in the image; it is kept as the integer 1 or 0 and reads back as such
// through the integer and text getters too.
void SettingsStore::setBoolForKey(const std::string& key, bool value) {
    _impl->ensureOpen(*this);
    _impl->write(key, static_cast<long long>(value ? 1 : 0));
}

void SettingsStore::setStringForKey(const std::string& key, const std::string& value) {
    _impl->ensureOpen(*this);
    _impl->write(key, value);
}

// True also for a key holding NullValue, as after setDoubleForKey() with NaN, even though the
// getters then return their default.
bool SettingsStore::hasKey(const std::string& key) {
    _impl->ensureOpen(*this);
    return _impl->values.count(key) > 0;
}

void SettingsStore::deleteKey(const std::string& key) {
    _impl->ensureOpen(*this);
    // Deleting a key that is not there writes nothing.
    if (_impl->values.erase(key) > 0 && _impl->batchDepth == 0) _impl->persist();
}

void SettingsStore::beginBatch() {
    _impl->ensureOpen(*this);
    // Only the outermost call takes the copy. After begin, begin, write, commit, commit, the store
    // is written once, at the second commit.
    if (_impl->batchDepth++ > 0) return;
    _impl->batchFailed = false;
    _impl->beforeBatch = _impl->values;
}

bool SettingsStore::commitBatch() {
    Impl& s = *_impl;
    if (s.batchDepth == 0) {
        std::fprintf(
            stderr,
            "SettingsStore: commitBatch() without beginBatch() (or after a rollback); nothing committed\n");
        return false;
    }
    // An inner commit writes nothing, so its true does not yet mean kept; only the outermost
    // commit knows.
    if (--s.batchDepth > 0) return !s.batchFailed;
    // On a refusal the values in memory go back to the copy, so the batch's changes are dropped
    // together.
    if (s.batchFailed || !s.persist()) {
        s.values = std::move(s.beforeBatch);
        s.beforeBatch.clear();
        s.batchFailed = false;
        std::fprintf(stderr,
                     "SettingsStore: the batch on \"%s\" was not kept; the values from before it stand\n",
                     s.path.c_str());
        return false;
    }
    s.beforeBatch.clear();
    return true;
}

// Ends every level at once: from depth 3 it goes straight to 0, and the outer levels'
// commitBatch() calls then return false with a message. Restoring memory is enough, since setters
// and deleteKey() do not persist during a batch.
void SettingsStore::rollbackBatch() {
    if (_impl->batchDepth == 0) return;
    _impl->batchDepth = 0;
    _impl->batchFailed = false;
    _impl->values = std::move(_impl->beforeBatch);
    // A moved-from map is valid but its content is unspecified, so it is emptied explicitly.
    _impl->beforeBatch.clear();
}

bool SettingsStore::inBatch() const {
    return _impl->batchDepth > 0;
}

}  // namespace eng
