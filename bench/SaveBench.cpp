// Cost of one write-through save: the record's JSON text both ways, the store's file bytes
// both ways, and a whole GameSaver change (text, atomic synced write, read back).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "engine/services/SaveStore.h"
#include "game/core/GameGlobalState.h"
#include "game/core/GameSaver.h"
#include "game/core/UserData.h"

namespace {

using namespace lumen;

UserData SampleRecord(int levels) {
    UserData d(levels);
    for (auto& l : d.levels) l.isLocked = l.level > levels / 2, l.isCompleted = l.level < levels / 2;
    d.uscore = 123456;
    d.selectedSkin = "nova";
    return d;
}

void BM_RecordToJson(benchmark::State& state) {
    const UserData d = SampleRecord(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(d.ToJson());
}
BENCHMARK(BM_RecordToJson)->Arg(40)->Arg(200);

void BM_RecordFromJson(benchmark::State& state) {
    const std::string text = SampleRecord(static_cast<int>(state.range(0))).ToJson();
    for (auto _ : state) benchmark::DoNotOptimize(UserData::FromJson(text));
}
BENCHMARK(BM_RecordFromJson)->Arg(40)->Arg(200);

void BM_StoreEncodeDecode(benchmark::State& state) {
    const SaveStore::Pairs pairs = {{"data", SampleRecord(static_cast<int>(state.range(0))).ToJson()}};
    for (auto _ : state) benchmark::DoNotOptimize(SaveStore::Decode(SaveStore::Encode(pairs)));
}
BENCHMARK(BM_StoreEncodeDecode)->Arg(40)->Arg(200);

// Includes fsync, so the figure depends on the disk under the temp folder.
void BM_GameSaverChange(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / ("lumen_savebench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    GameGlobalState::levels.clear();
    for (int k = 0; k < 40; ++k) GameGlobalState::levels.push_back(std::make_shared<LevelDataModel>());
    GameSaver::Open(dir.string(), nullptr);
    GameSaver::Load();
    for (auto _ : state) GameSaver::ChangeScore(1);
    GameSaver::Shutdown();
    GameGlobalState::levels.clear();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_GameSaverChange)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
