// Every content reader on any text: the first byte picks the reader, the rest is the file.
// Problems are fine; a crash, a hang or a problem line of unbounded length is not.
#include <cstdlib>
#include <string>

#include "content/loader/AchievementListReader.h"
#include "content/loader/ContentRecordReader.h"
#include "content/loader/JsonDocument.h"

namespace {

using namespace lumen;

// A level and a powerup that references may resolve against.
struct Known {
    ContentRecordReader::PowerupsByName powerups{{"Shield", std::make_shared<PowerupModel>()}};
    ContentRecordReader::LevelsByName levels{{"Level_01", std::make_shared<LevelDataModel>()}};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const Known known;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    ContentProblems problems;
    const auto json = JsonDocument::Parse(text, "fuzz.json", problems);
    if (json) {
        ContentRecordReader reader(problems);
        reader.SetPowerups(&known.powerups);
        reader.SetLevels(&known.levels);
        switch (data[0] % 9) {
            case 0: reader.ReadLevel(*json, "Level_01", "fuzz.json"); break;
            case 1: reader.ReadWave(*json, "fuzz.json", "waveTimings[0]"); break;
            case 2: reader.ReadPowerup(*json, "Shield", "fuzz.json"); break;
            case 3: reader.ReadSkin(*json, "default", "fuzz.json"); break;
            case 4: reader.ReadPalettes(*json, "fuzz.json"); break;
            case 5: reader.ReadPlayer(*json, "fuzz.json"); break;
            case 6: reader.ReadProject(*json, "fuzz.json"); break;
            case 7: reader.ReadSurvival(*json, "fuzz.json"); break;
            case 8: AchievementListReader(problems).Read(*json, "fuzz.json"); break;
        }
    }
    for (const ContentProblem& p : problems)
        if (p.ToString().size() > 2000) std::abort();
    return 0;
}
