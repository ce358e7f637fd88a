#pragma once
// A small persistent store of ordered string key/value pairs, kept in memory and written to
// one file. Values are scrambled on disk (each UTF-16 code unit XOR SCRAMBLE_KEY) so the file
// is not plain readable text; keys are stored as they are.
//
// File layout (little-endian): magic "LMSV", u16 version, u32 pair count, then per pair a
// u32 key length and the key's UTF-16 code units, a u32 value length and the value's scrambled
// code units, and finally a u32 FNV-1a checksum of every byte before it. Strings are UTF-8 in
// memory; each byte of invalid UTF-8 is replaced by U+FFFD when it is set, so what is read back equals
// what GetString returned before the write.
//
// Writes are atomic: the bytes go to "<file>.tmp" in the same folder, are flushed and synced,
// and the temp file is renamed over the old one, so a crash mid-write keeps the previous save.
// A file that cannot be read back is renamed aside ("<file>.corrupt", then ".corrupt.1", ...)
// and the store starts empty; nothing in a file's content can crash the reader.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace lumen {

class SaveStore {
public:
    using Pair = std::pair<std::string, std::string>;
    using Pairs = std::vector<Pair>;
    /// Writes `bytes` to `path` (creating or truncating it), flushed to stable storage;
    /// returns false on any failure. Replaceable so tests can simulate a failing disk.
    using FileWriter = std::function<bool(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)>;

    static constexpr uint16_t SCRAMBLE_KEY = 0x5C;
    static constexpr uint16_t FORMAT_VERSION = 1;
    /// Files larger than this are treated as corrupt rather than read into memory.
    static constexpr uintmax_t MAX_FILE_BYTES = 64u * 1024u * 1024u;
    /// Longest key or value (UTF-16 code units) a file may hold; a longer one makes it corrupt.
    static constexpr uint32_t MAX_STRING_UNITS = 1u << 20;

    explicit SaveStore(FileWriter writer = WriteFileDurably);

    /// Opens `folder`/`fileName`. Only the first call has an effect: it reads the file's pairs
    /// if the file exists, else starts with none. The folder is created on the first write.
    void Open(const std::string& folder, const std::string& fileName);
    bool IsOpen() const { return open_; }
    /// Full path of the opened file (empty before Open).
    const std::filesystem::path& FilePath() const { return path_; }

    /// Replaces the value of the first pair with `key`, or appends a pair; ignored for "".
    void SetString(const std::string& key, const std::string& value);
    /// The value of the first pair with `key`, or `defaultValue` for "" or a missing key.
    std::string GetString(const std::string& key, const std::string& defaultValue = {}) const;
    bool HasKey(const std::string& key) const;
    const Pairs& AllPairs() const { return pairs_; }

    /// Writes every pair to the file, replacing it atomically. With no pairs, or before Open,
    /// nothing is written. Returns true when the file now holds the pairs.
    bool WriteToDisk();

    /// Called after every successful write (the web build syncs its file system here).
    void SetOnWritten(std::function<void()> callback) { onWritten_ = std::move(callback); }
    /// Called after every failed write with the logged message (the cause included).
    void SetOnWriteFailed(std::function<void(const std::string&)> callback) { onWriteFailed_ = std::move(callback); }
    /// Why the last write failed; empty when it succeeded or none was tried.
    const std::string& LastWriteError() const { return lastError_; }

    /// The file's bytes for `pairs` (values scrambled).
    static std::vector<uint8_t> Encode(const Pairs& pairs);
    /// Reads pairs from file bytes; nullopt with `error` set when the bytes are not a valid file.
    static std::optional<Pairs> Decode(const std::vector<uint8_t>& bytes, std::string* error = nullptr);
    /// UTF-8 with every byte that is not part of a valid sequence replaced by U+FFFD.
    static std::string SanitizeUtf8(const std::string& text);

    /// The default writer: write, flush and fsync.
    static bool WriteFileDurably(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

private:
    void ReadFile();
    void KeepAside(const std::string& reason);
    bool WriteFailed(const std::string& message);

    FileWriter writer_;
    std::function<void()> onWritten_;
    std::function<void(const std::string&)> onWriteFailed_;
    std::string lastError_;
    std::filesystem::path path_;
    Pairs pairs_;
    bool open_ = false;
};

}  // namespace lumen
