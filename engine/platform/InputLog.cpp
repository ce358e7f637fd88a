/*
 * Turns a run record into a flat string of bytes and back, and moves those bytes to and from disk.
 * Encode appends the fields through Writer and closes with a checksum. Decode settles magic,
 * version and checksum first, then takes the same fields in the same order through Reader and
 * gives up at the first one that does not fit. Save and Load add the file access around the two,
 * so a change to the field order or widths has to be made in Encode and Decode together.
 */
#include "engine/platform/InputLog.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace lumen {
namespace {

constexpr char MAGIC[4] = {'L', 'M', 'R', 'P'};

// The product wraps modulo 2^32 by unsigned arithmetic, which the hash relies on. Empty input
// gives the start value back.
uint32_t Fnv1a(const uint8_t* data, size_t size) {
    uint32_t h = 2166136261u;
    for (size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 16777619u;
    return h;
}

class Writer {
public:
    std::vector<uint8_t> bytes;
    void Raw(const void* data, size_t n) {
        const auto* p = static_cast<const uint8_t*>(data);
        bytes.insert(bytes.end(), p, p + n);
    }
    template <class T>
    void Int(T v) {
        // Shifting the value instead of copying its memory makes the bytes the same on any host: a
        // uint16_t 0x0102 becomes 02 01. A negative value is sign-extended and then cut to its own
        // width, so an int8_t of -1 becomes FF.
        for (size_t k = 0; k < sizeof(T); ++k) bytes.push_back(static_cast<uint8_t>((static_cast<uint64_t>(v) >> (8 * k)) & 0xFF));
    }
    void Float(float v) {
        uint32_t bits;
        // The bit pattern is stored, not a rounded text, so a float comes back bit for bit.
        std::memcpy(&bits, &v, sizeof bits);
        Int(bits);
    }
    void String(const std::string& s) {
        Int(static_cast<uint32_t>(s.size()));
        Raw(s.data(), s.size());
    }
};

class Reader {
public:
    Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    size_t Left() const { return size_ - pos_; }
    template <class T>
    bool Int(T& out) {
        // Checked before anything is read; on failure neither the position nor `out` has changed.
        if (Left() < sizeof(T)) return false;
        uint64_t v = 0;
        for (size_t k = 0; k < sizeof(T); ++k) v |= static_cast<uint64_t>(data_[pos_ + k]) << (8 * k);
        pos_ += sizeof(T);
        // The cast back to T restores the sign: the byte FF read as int8_t is -1.
        out = static_cast<T>(v);
        return true;
    }
    bool Float(float& out) {
        uint32_t bits = 0;
        if (!Int(bits)) return false;
        std::memcpy(&out, &bits, sizeof out);
        return true;
    }
    bool String(std::string& out) {
        uint32_t n = 0;
        // The length is compared with what is left after its own four bytes, so the position
        // cannot pass the end.
        if (!Int(n) || n > Left()) return false;
        out.assign(reinterpret_cast<const char*>(data_ + pos_), n);
        pos_ += n;
        return true;
    }
    bool Magic() {
        // Compares at the start of the data, not at the current position, so this has to be the
        // first read.
        if (Left() < 4 || std::memcmp(data_, MAGIC, 4) != 0) return false;
        pos_ += 4;
        return true;
    }
    /// A count of items of at least `minBytes` each, checked against the bytes left.
    bool Count(uint32_t& n, size_t minBytes) { return Int(n) && n <= Left() / minBytes; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

}  // namespace

std::vector<uint8_t> InputLog::Encode() const {
    Writer w;
    w.Raw(MAGIC, 4);
    w.Int(FORMAT_VERSION);
    w.Int(seed);
    w.String(setup);
    w.Int(static_cast<uint32_t>(files.size()));
    for (const auto& [name, bytes] : files) w.String(name), w.String(bytes);
    w.Int(steps);
    w.Int(static_cast<uint32_t>(records.size()));
    for (const StepInput& r : records) {
        w.Int(r.step);
        w.Int(static_cast<int32_t>(r.screen.width));
        w.Int(static_cast<int32_t>(r.screen.height));
        w.Int(static_cast<int8_t>(r.focusChange));
        w.Int(static_cast<uint32_t>(r.pointers.size()));
        for (const PointerEvent& p : r.pointers) {
            w.Int(p.id);
            w.Int(static_cast<uint8_t>(p.phase));
            w.Float(p.position.x);
            w.Float(p.position.y);
        }
        w.Int(static_cast<uint32_t>(r.keys.size()));
        for (const KeyEvent& k : r.keys) w.String(k.key), w.Int(static_cast<uint8_t>(k.down ? 1 : 0));
    }
    // The hash is computed before Int appends its result, so it covers all the bytes ahead of
    // itself.
    w.Int(Fnv1a(w.bytes.data(), w.bytes.size()));
    // A member of a local is not moved implicitly on return; without the move the whole buffer
    // would be copied.
    return std::move(w.bytes);
}

std::optional<InputLog> InputLog::Decode(const std::vector<uint8_t>& bytes, std::string* error) {
    const auto fail = [&](const char* why) -> std::optional<InputLog> {
        if (error) *error = why;
        return std::nullopt;
    };
    // Magic, version and checksum are the least a record can have. The test also keeps the
    // subtraction below from wrapping.
    if (bytes.size() < 4 + 2 + 4) return fail("truncated header");
    const size_t body = bytes.size() - 4;
    uint32_t stored = 0;
    Reader(bytes.data() + body, 4).Int(stored);
    // This reader ends where the checksum starts, so no field can run into it.
    Reader r(bytes.data(), body);
    uint16_t version = 0;
    if (!r.Magic()) return fail("not a run record");
    if (!r.Int(version) || version != FORMAT_VERSION) return fail("unknown version");
    if (stored != Fnv1a(bytes.data(), body)) return fail("checksum mismatch");
    InputLog log;
    uint32_t fileCount = 0, recordCount = 0;
    // A file entry takes at least 8 bytes, the length prefixes of two empty strings: with 80 bytes
    // left, a count of 11 is refused.
    if (!r.Int(log.seed) || !r.String(log.setup) || !r.Count(fileCount, 8)) return fail("bad header");
    for (uint32_t i = 0; i < fileCount; ++i) {
        std::string name, data;
        if (!r.String(name) || !r.String(data)) return fail("bad file entry");
        log.files.emplace_back(std::move(name), std::move(data));
    }
    // A record without pointers or keys takes 8 + 4 + 4 + 1 + 4 + 4 = 25 bytes. The bound also
    // limits the reserve below.
    if (!r.Int(log.steps) || !r.Count(recordCount, 25)) return fail("bad record count");
    log.records.reserve(recordCount);
    for (uint32_t i = 0; i < recordCount; ++i) {
        StepInput s;
        int32_t width = 0, height = 0;
        int8_t focus = 0;
        uint32_t pointers = 0, keys = 0;
        if (!r.Int(s.step) || !r.Int(width) || !r.Int(height) || !r.Int(focus) || !r.Count(pointers, 17))
            return fail("bad step record");
        // Steps must rise strictly and stay below the total: with 10 steps, 3 then 7 passes, but 7
        // then 7, or 10, does not. InputReplayer compares just the next record with the current
        // step and would get stuck otherwise.
        if (s.step >= log.steps || (!log.records.empty() && s.step <= log.records.back().step))
            return fail("step records out of order");
        s.screen = {width, height};
        s.focusChange = focus;
        for (uint32_t k = 0; k < pointers; ++k) {
            PointerEvent p;
            uint8_t phase = 0;
            if (!r.Int(p.id) || !r.Int(phase) || !r.Float(p.position.x) || !r.Float(p.position.y) ||
                phase > static_cast<uint8_t>(PointerPhase::Cancel))
                return fail("bad pointer record");
            p.phase = static_cast<PointerPhase>(phase);
            s.pointers.push_back(p);
        }
        if (!r.Count(keys, 5)) return fail("bad key count");
        for (uint32_t k = 0; k < keys; ++k) {
            KeyEvent e;
            uint8_t down = 0;
            if (!r.String(e.key) || !r.Int(down) || down > 1) return fail("bad key record");
            e.down = down == 1;
            s.keys.push_back(std::move(e));
        }
        log.records.push_back(std::move(s));
    }
    if (r.Left() != 0) return fail("trailing bytes");
    return log;
}

bool InputLog::Save(const std::string& path, std::string& error) const {
    const std::vector<uint8_t> bytes = Encode();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes, so the test below sees a failed open, write or flush alike.
    out.close();
    if (!out) {
        error = "cannot write the run record " + path;
        return false;
    }
    return true;
}

std::optional<InputLog> InputLog::Load(const std::string& path, std::string& error) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        error = path + ": " + ec.message();
        return std::nullopt;
    }
    // Tested before the buffer is allocated, so an oversized file costs no memory.
    if (size > MAX_FILE_BYTES) {
        error = path + ": file of " + std::to_string(size) + " bytes is too large for a run record";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (!in || (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    std::string why;
    auto log = Decode(bytes, &why);
    if (!log) error = path + ": not a valid run record (" + why + ")";
    return log;
}

}  // namespace lumen
