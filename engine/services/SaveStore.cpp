/*
 * Holds ordered key/value strings in memory, reads them once from a binary file in Open and writes
 * the whole set back in WriteToDisk. A file holds a magic, a version, a pair count,
 * length-prefixed UTF-16 strings and a closing checksum, with numbers stored low byte first. A
 * file that fails any check is moved aside and the store starts empty. Saving goes through a
 * temporary file and a rename, so a failed write leaves the previous save in place.
 */
#include "engine/services/SaveStore.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include "engine/core/Log.h"

#if defined(__unix__) || defined(__APPLE__) || defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <unistd.h>
#define LUMEN_SAVESTORE_POSIX 1
#endif

namespace lumen {
namespace {

constexpr char MAGIC[4] = {'L', 'M', 'S', 'V'};
constexpr char32_t REPLACEMENT = 0xFFFD;

// ---- text conversion ---------------------------------------------------------------------

// Decodes one code point at `i`, advancing it; invalid or overlong sequences, surrogates and
// values above U+10FFFF give U+FFFD and consume one byte.
char32_t NextCodePoint(const std::string& s, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    int extra = 0;
    char32_t cp = 0;
    // Smallest value that needs this many bytes. It exposes overlong forms: C0 80 decodes to 0,
    // which is below 0x80.
    char32_t min = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, cp = lead & 0x1F, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, cp = lead & 0x0F, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, cp = lead & 0x07, min = 0x10000;
    } else {
        ++i;
        return REPLACEMENT;
    }
    if (i + extra >= s.size()) {  // sequence cut short by the end of the text
        ++i;
        return REPLACEMENT;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char c = byte(i + k);
        if ((c & 0xC0) != 0x80) {
            // Skipping just the lead byte lets decoding resume at the next character: E2 41 42
            // gives U+FFFD, "A", "B".
            ++i;
            return REPLACEMENT;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (c & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return REPLACEMENT;
    }
    i += extra + 1;
    return cp;
}

// Inverse of NextCodePoint for valid values. Callers replace surrogates beforehand, since they are
// not checked here.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::u16string ToUtf16(const std::string& utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const char32_t cp = NextCodePoint(utf8, i);
        if (cp >= 0x10000) {
            // Values above U+FFFF take two units: U+1F600 leaves 0xF600, whose upper and lower ten
            // bits give D83D and DE00.
            const char32_t v = cp - 0x10000;
            out += static_cast<char16_t>(0xD800 + (v >> 10));
            out += static_cast<char16_t>(0xDC00 + (v & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

// Unpaired surrogates (possible only in a hand-made file) become U+FFFD.
std::string ToUtf8(const std::u16string& utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (size_t i = 0; i < utf16.size(); ++i) {
        const char16_t u = utf16[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(utf16[i + 1]) - 0xDC00));
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            AppendUtf8(out, REPLACEMENT);
        } else {
            AppendUtf8(out, u);
        }
    }
    return out;
}

// ---- byte layout -------------------------------------------------------------------------

uint32_t Fnv1a(const uint8_t* data, size_t size) {
    uint32_t h = 2166136261u;
    for (size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 16777619u;
    return h;
}

// Bytes are split by shifting, so the file is the same whatever the machine's byte order: 0x0102
// is stored as 02 01.
void PutU16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int k = 0; k < 4; ++k) out.push_back(static_cast<uint8_t>((v >> (8 * k)) & 0xFF));
}

// The length counts UTF-16 units, not bytes or characters, so U+1F600 counts as 2. A mask of 0
// stores the text as it is.
void PutString(std::vector<uint8_t>& out, const std::string& text, uint16_t mask) {
    const std::u16string units = ToUtf16(text);
    PutU32(out, static_cast<uint32_t>(units.size()));
    for (char16_t u : units) PutU16(out, static_cast<uint16_t>(u ^ mask));
}

// Bounds-checked reader: every length is checked against what is left before it is used.
class Reader {
public:
    Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    // Cannot wrap below zero, because each read checks the remaining size before moving pos_.
    size_t Left() const { return size_ - pos_; }
    bool U16(uint16_t& v) {
        if (Left() < 2) return false;
        v = static_cast<uint16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
        pos_ += 2;
        return true;
    }
    bool U32(uint32_t& v) {
        if (Left() < 4) return false;
        v = 0;
        for (int k = 0; k < 4; ++k) v |= static_cast<uint32_t>(data_[pos_ + k]) << (8 * k);
        pos_ += 4;
        return true;
    }
    bool Bytes(const char* expected, size_t n) {
        if (Left() < n || std::memcmp(data_ + pos_, expected, n) != 0) return false;
        pos_ += n;
        return true;
    }
    bool String(std::string& out, uint16_t mask) {
        uint32_t length = 0;
        // Checked before allocating, so a damaged length cannot request a huge buffer. Dividing
        // what is left avoids overflow in length * 2: with 7 bytes left, at most 3 units pass.
        if (!U32(length) || length > Left() / 2 || length > SaveStore::MAX_STRING_UNITS) return false;
        std::u16string units(length, u'\0');
        for (uint32_t k = 0; k < length; ++k) {
            uint16_t u = 0;
            // The result can be ignored, as the length check already guaranteed two bytes per
            // unit.
            U16(u);
            units[k] = static_cast<char16_t>(u ^ mask);
        }
        out = ToUtf8(units);
        return true;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

// Appends to the full name instead of replacing the extension: "achievements.data" becomes
// "achievements.data.tmp", in the same folder.
std::filesystem::path WithSuffix(const std::filesystem::path& p, const std::string& suffix) {
    return std::filesystem::path(p.string() + suffix);
}

}  // namespace

SaveStore::SaveStore(FileWriter writer) : writer_(writer ? std::move(writer) : FileWriter(WriteFileDurably)) {}

void SaveStore::Open(const std::string& folder, const std::string& fileName) {
    // Only the first call has an effect; a later one with another folder is ignored.
    if (open_) return;
    open_ = true;
    path_ = std::filesystem::path(folder) / fileName;
    ReadFile();
}

void SaveStore::ReadFile() {
    std::error_code ec;
    // A missing file is the normal first run: nothing is logged, and pairs set before Open stay.
    if (!std::filesystem::exists(path_, ec)) return;
    if (!std::filesystem::is_regular_file(path_, ec)) {
        KeepAside("not a regular file");
        return;
    }
    const uintmax_t size = std::filesystem::file_size(path_, ec);
    if (ec) {
        KeepAside("size unreadable: " + ec.message());
        return;
    }
    if (size > MAX_FILE_BYTES) {
        KeepAside("file of " + std::to_string(size) + " bytes is too large");
        return;
    }
    std::ifstream in(path_, std::ios::binary);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    // An empty file passes this test and is then refused by Decode as a truncated header.
    if (!in || (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))) {
        KeepAside("cannot be read");
        return;
    }
    // Closed before a possible KeepAside, since some platforms refuse to rename an open file.
    in.close();
    std::string error;
    auto pairs = Decode(bytes, &error);
    if (!pairs) {
        KeepAside(error);
        return;
    }
    pairs_ = std::move(*pairs);
}

// Renames the unreadable file so that the next save does not overwrite it. If the rename fails,
// the store still starts empty.
void SaveStore::KeepAside(const std::string& reason) {
    pairs_.clear();
    std::error_code ec;
    std::filesystem::path aside = WithSuffix(path_, ".corrupt");
    // Takes the first free name: with ".corrupt" and ".corrupt.1" present it stops at
    // ".corrupt.2".
    for (int n = 1; std::filesystem::exists(aside, ec) && n < 10000; ++n)
        aside = WithSuffix(path_, ".corrupt." + std::to_string(n));
    std::filesystem::rename(path_, aside, ec);
    if (ec) {
        Log::Error("Save file " + path_.string() + " is unreadable (" + reason + ") and could not be kept aside (" +
                   ec.message() + "); starting with no saved data");
        return;
    }
    Log::Error("Save file " + path_.string() + " is unreadable (" + reason + "); kept as " + aside.string() +
               ", starting with no saved data");
}

void SaveStore::SetString(const std::string& key, const std::string& value) {
    if (key.empty()) return;
    // Both strings are cleaned on the way in, so memory holds the same text that a save and reload
    // would give back.
    const std::string cleanKey = SanitizeUtf8(key);
    std::string cleanValue = SanitizeUtf8(value);
    // An existing key keeps its position and a new one goes to the end, so the order in the file
    // stays stable.
    auto it = std::find_if(pairs_.begin(), pairs_.end(), [&](const Pair& p) { return p.first == cleanKey; });
    if (it != pairs_.end())
        it->second = std::move(cleanValue);
    else
        pairs_.emplace_back(cleanKey, std::move(cleanValue));
}

std::string SaveStore::GetString(const std::string& key, const std::string& defaultValue) const {
    if (key.empty()) return defaultValue;
    for (const auto& p : pairs_)
        if (p.first == key) return p.second;
    return defaultValue;
}

bool SaveStore::HasKey(const std::string& key) const {
    return std::any_of(pairs_.begin(), pairs_.end(), [&](const Pair& p) { return p.first == key; });
}

bool SaveStore::WriteToDisk() {
    // An empty store writes nothing and returns false without logging or setting an error; a file
    // already on disk stays as it is.
    if (pairs_.empty()) return false;
    if (!open_) {
        Log::Warning("Save store written before it was opened: nothing saved");
        return false;
    }
    std::error_code ec;
    // An error here is not checked, because the writer then fails on the temporary file and
    // reports it.
    if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);
    const std::filesystem::path temp = WithSuffix(path_, ".tmp");
    // Cleared so that a code left by some earlier call is not reported as the cause.
    errno = 0;
    if (!writer_(temp, Encode(pairs_))) {
        // Read the cause before the clean-up below can overwrite errno.
        const std::string why = errno != 0 ? std::string(" (") + std::strerror(errno) + ")" : "";
        std::filesystem::remove(temp, ec);
        return WriteFailed("Save file " + path_.string() + " could not be written" + why +
                           "; the previous save is kept");
    }
    // The old save is replaced only after the new one has been written in full.
    std::filesystem::rename(temp, path_, ec);
    if (ec) {
        const std::string why = ec.message();
        std::filesystem::remove(temp, ec);
        return WriteFailed("Save file " + path_.string() + " could not be replaced (" + why +
                           "); the previous save is kept");
    }
#ifdef LUMEN_SAVESTORE_POSIX
    // The rename itself must reach the disk too, or a power cut could bring back the old name.
    if (int dir = ::open(path_.has_parent_path() ? path_.parent_path().c_str() : ".", O_RDONLY); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
#endif
    // Cleared before the callback, so a listener that looks at the error state sees this write as
    // successful.
    lastError_.clear();
    if (onWritten_) onWritten_();
    return true;
}

bool SaveStore::WriteFailed(const std::string& message) {
    Log::Error(message);
    lastError_ = message;
    if (onWriteFailed_) onWriteFailed_(message);
    return false;
}

// One pair "a" = "3,0" takes 30 bytes: 10 of header, 4 + 2 for the key, 4 + 6 for the value and 4
// of checksum.
std::vector<uint8_t> SaveStore::Encode(const Pairs& pairs) {
    std::vector<uint8_t> out(MAGIC, MAGIC + 4);
    PutU16(out, FORMAT_VERSION);
    PutU32(out, static_cast<uint32_t>(pairs.size()));
    for (const auto& [key, value] : pairs) {
        PutString(out, key, 0);
        PutString(out, value, SCRAMBLE_KEY);
    }
    // Computed before the four bytes are appended, so it covers everything ahead of it, magic and
    // version included.
    PutU32(out, Fnv1a(out.data(), out.size()));
    return out;
}

std::optional<SaveStore::Pairs> SaveStore::Decode(const std::vector<uint8_t>& bytes, std::string* error) {
    const auto fail = [&](const char* why) -> std::optional<Pairs> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (bytes.size() < 4 + 2 + 4 + 4) return fail("truncated header");
    // The last four bytes are the checksum; the main reader never sees them.
    const size_t body = bytes.size() - 4;
    Reader check(bytes.data() + body, 4);
    uint32_t stored = 0;
    check.U32(stored);
    Reader r(bytes.data(), body);
    uint16_t version = 0;
    uint32_t count = 0;
    if (!r.Bytes(MAGIC, 4)) return fail("bad magic");
    // Tested ahead of the checksum, so a file in another format version is reported as such and
    // not as damaged.
    if (!r.U16(version) || version != FORMAT_VERSION) return fail("unknown version");
    if (stored != Fnv1a(bytes.data(), body)) return fail("checksum mismatch");
    // A pair needs at least 8 bytes for its two lengths, which bounds the reserve below. With 16
    // bytes left, a count above 2 is refused.
    if (!r.U32(count) || count > r.Left() / 8) return fail("bad pair count");
    Pairs pairs;
    pairs.reserve(count);
    for (uint32_t k = 0; k < count; ++k) {
        std::string key, value;
        if (!r.String(key, 0) || !r.String(value, SCRAMBLE_KEY)) return fail("bad string length");
        pairs.emplace_back(std::move(key), std::move(value));
    }
    // The pairs must use up the body exactly; leftover bytes mean the count and the content
    // disagree.
    if (r.Left() != 0) return fail("trailing bytes");
    return pairs;
}

// Valid text comes back unchanged; each byte that cannot be decoded becomes U+FFFD.
std::string SaveStore::SanitizeUtf8(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) AppendUtf8(out, NextCodePoint(text, i));
    return out;
}

bool SaveStore::WriteFileDurably(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
#ifdef LUMEN_SAVESTORE_POSIX
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    size_t done = 0;
    while (done < bytes.size()) {
        // May write only part of the data, so the loop continues from `done`; a call interrupted
        // by a signal is repeated.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    // The sync result is kept so that the file is closed either way; success needs both.
    const bool synced = ::fsync(fd) == 0;
    return ::close(fd) == 0 && synced;
#else
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    // The stream keeps its failed state, so this one test covers opening, writing and flushing.
    return static_cast<bool>(out);
#endif
}

}  // namespace lumen
