#pragma once
// The record of a run: its seed, the setup it was started with, the data files it started
// from, and the input records of every step that had any. Input enters the world only through
// these per-step records, so playing them back against the same seed, setup and files gives
// the same run, step for step.
//
// File layout (little-endian): magic "LMRP", u16 version, u64 seed, string setup, u32 file
// count and per file a string name and a string of bytes, u64 step count, u32 record count
// and per record u64 step, i32 screen width and height, i8 focus change, u32 pointer count
// and per pointer i64 id, u8 phase, f32 x, f32 y, u32 key count and per key a string name and
// u8 down; then a u32 FNV-1a checksum of every byte before it. A string is a u32 byte count
// and its bytes. Every count is checked against the bytes left before it is used.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Input.h"

namespace lumen {

struct StepInput {
    uint64_t step = 0;  ///< 0-based index of the step these records were read in
    ScreenInfo screen;
    int focusChange = 0;
    std::vector<PointerEvent> pointers;
    std::vector<KeyEvent> keys;
};

struct InputLog {
    static constexpr uint16_t FORMAT_VERSION = 1;
    static constexpr size_t MAX_FILE_BYTES = 64u << 20;

    uint64_t seed = 0;
    std::string setup;                                       ///< the app's own description of the run
    std::vector<std::pair<std::string, std::string>> files;  ///< data files the run started from
    uint64_t steps = 0;                                      ///< steps the run lasted
    std::vector<StepInput> records;                          ///< in step order

    std::vector<uint8_t> Encode() const;
    /// nullopt with `error` set when the bytes are not a whole, valid record.
    static std::optional<InputLog> Decode(const std::vector<uint8_t>& bytes, std::string* error = nullptr);
    /// Writes the file; false with `error` set on failure.
    bool Save(const std::string& path, std::string& error) const;
    static std::optional<InputLog> Load(const std::string& path, std::string& error);
};

}  // namespace lumen
