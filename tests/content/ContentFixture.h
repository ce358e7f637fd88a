/*
 * Copies a fixture folder into the temp directory so that a test can change files or single JSON
 * members before the loader reads them. Construction makes the copy and destruction deletes it, so
 * the object must outlive any load from dir().
 */
#pragma once
// A scratch copy of a content fixture folder that a test may edit, removed afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>

namespace lumen::testing_content {

inline std::string FixtureDir(const std::string& name) { return std::string(LUMEN_TEST_FIXTURE_DIR) + "/content/" + name; }

class ScratchContent {
public:
    explicit ScratchContent(const std::string& fixture) {
        static int counter = 0;
        // The process id keeps parallel test processes apart, the counter keeps copies within one
        // process apart.
        dir_ = std::filesystem::path(::testing::TempDir()) /
               ("lumen_content_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::remove_all(dir_);
        std::filesystem::copy(FixtureDir(fixture), dir_, std::filesystem::copy_options::recursive);
    }
    ~ScratchContent() {
        // With an error_code a failed delete does not throw, which in a destructor would end the
        // process.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    ScratchContent(const ScratchContent&) = delete;
    ScratchContent& operator=(const ScratchContent&) = delete;

    std::string dir() const { return dir_.string(); }
    std::string PathOf(const std::string& file) const { return (dir_ / file).string(); }

    void Write(const std::string& file, const std::string& text) const {
        std::filesystem::create_directories((dir_ / file).parent_path());
        std::ofstream(PathOf(file), std::ios::binary | std::ios::trunc) << text;
    }
    void Remove(const std::string& file) const { std::filesystem::remove(PathOf(file)); }

    /// Sets (or, with a discarded value, removes) the member at JSON pointer `pointer`.
    void Patch(const std::string& file, const std::string& pointer, const nlohmann::ordered_json& value) const {
        std::ifstream in(PathOf(file));
        nlohmann::ordered_json doc = nlohmann::ordered_json::parse(in);
        const nlohmann::ordered_json::json_pointer ptr(pointer);
        if (value.is_discarded()) {
            // Erasing by key works on objects only; an array element cannot be removed this way.
            doc[ptr.parent_pointer()].erase(ptr.back());
        } else {
            // Creates the member when it is absent, so a test can also add an unknown one.
            doc[ptr] = value;
        }
        Write(file, doc.dump(2));
    }

private:
    std::filesystem::path dir_;
};

}  // namespace lumen::testing_content
