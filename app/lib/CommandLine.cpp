/*
 * Turns the argument list into an Options value, or into an error message for the first thing
 * found wrong. One pass over the arguments fills the options and checks each value by itself; the
 * checks on combinations follow once all arguments are read, so the order on the command line does
 * not matter to them. Nothing is printed or run here: the caller looks at the error first and uses
 * the options only when it is empty.
 */
#include "app/lib/CommandLine.h"

#include <charconv>
#include <cmath>

#include "app/lib/WindowPlacement.h"
#include "game/play/PilotGrade.h"

namespace lumen {
namespace {

// Accepts the text only when the number uses all of it: "12x" stops at the x and fails, although
// out already holds 12 by then. Empty text, leading spaces, a plus sign and values too large for T
// fail as well. For an unsigned T a minus sign is refused, so --seed -1 is an error and does not
// wrap around.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// stof throws on text without a number and on values out of range, which the catch turns into
// false. It also reads "inf" and "nan", hence the isfinite test. For "1.5s" it uses 3 of 4
// characters, so the size check fails.
bool ParseFloat(const std::string& text, float& out) {
    try {
        size_t used = 0;
        out = std::stof(text, &used);
        return used == text.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

}  // namespace

// Printed as it stands after an error message or for --help, so it ends with its own newline. The
// option names, the default of 60 frames and the exit codes are repeated here by hand and must be
// kept in step with the code.
const char* UsageText() {
    return "usage: lumen [options]\n"
           "  (no options)            play in a window, starting at the splash screen\n"
           "  --version               print the version\n"
           "  --validate-content [DIR] check every content file and print a summary\n"
           "  --data-dir DIR          keep the save file and analytics in DIR\n"
           "  --scene NAME            start in scene NAME\n"
           "  --level N               play campaign level N\n"
           "  --survival              play a survival run\n"
           "  --headless              no window, no audio device; run as fast as possible\n"
           "  --bot | --idle          steer with the autopilot, or not at all\n"
           "  --seed N                seed of every random draw of the run\n"
           "  --seconds S             stop after S seconds of play\n"
           "  --screenshot FILE       write the frame after --frames N as a PNG\n"
           "  --frames N              frames to run before the screenshot (default 60)\n"
           "  --log-level LEVEL       info, warning, error or off\n"
           "  --fullscreen            open fullscreen (F11 or Alt+Enter toggles it)\n"
           "  --window-size WxH       open a window of W by H (the last size is remembered)\n"
           "  --record FILE           write the run's seed, setup and input to FILE\n"
           "  --replay FILE           play a recorded run back (with --headless or in a window)\n"
           "  --grade NAME            skill of the --bot: perfect, human150 or human300\n"
           "  --level-report [--seeds N] [--levels A-B] [--out DIR] [--jobs J]\n"
           "                          play the campaign at every grade, write the CSV and chart\n"
           "  --show-fps              show the frame rate in the levels\n"
           "exit status: 0 done; 1 content problems, an unusable or busy data folder, a bad run\n"
           "  record or a failed run; 2 a malformed command line\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    // Returns a copy of r with the message set, so the options read up to that point go along with
    // the error.
    auto fail = [&](std::string message) {
        r.error = std::move(message);
        return r;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the value and moves i past it. A following "--..." counts as
        // the next option, so "--scene --bot" reports a missing scene name. A single dash does
        // pass: "--level -1" gets its value here and is refused by the range check.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--version") o.showVersion = true;
        else if (a == "--help" || a == "-h") o.showHelp = true;
        else if (a == "--headless") o.headless = true;
        else if (a == "--bot") o.bot = true;
        else if (a == "--survival") o.survival = true;
        else if (a == "--idle") o.idle = true;
        else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--window-size") {
            if (!value(v) || !WindowPlacement::ParseSize(v, o.windowWidth, o.windowHeight))
                return fail("--window-size needs WIDTHxHEIGHT, each side 160 to 16384");
        }
        else if (a == "--show-fps") o.showFps = true;
        else if (a == "--validate-content") {
            o.validateContent = true;
            // The folder is optional, so a missing one is no error and contentDir stays empty.
            if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) o.contentDir = args[++i];
        } else if (a == "--data-dir") {
            if (!value(o.dataDir) || o.dataDir.empty()) return fail("--data-dir needs a folder");
        } else if (a == "--scene") {
            if (!value(o.scene)) return fail("--scene needs a scene name");
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return fail("--screenshot needs a file name");
        } else if (a == "--record") {
            if (!value(o.record) || o.record.empty()) return fail("--record needs a file name");
        } else if (a == "--replay") {
            if (!value(o.replay) || o.replay.empty()) return fail("--replay needs a file name");
        } else if (a == "--log-level") {
            if (!value(o.logLevel)) return fail("--log-level needs info, warning, error or off");
            // Checked here so that a misspelt level is reported to the user and does not silently
            // become the fallback that RunApp passes to Log::ParseLevel.
            if (o.logLevel != "info" && o.logLevel != "warning" && o.logLevel != "error" && o.logLevel != "off")
                return fail("--log-level: unknown level '" + o.logLevel + "'");
        } else if (a == "--grade") {
            if (!value(o.grade)) return fail("--grade needs perfect, human150 or human300");
            if (!PilotGrade::Find(o.grade)) return fail("--grade: unknown grade '" + o.grade + "'");
        } else if (a == "--level-report") {
            o.levelReport = true;
            // The report has flags of its own, which this loop would refuse as unknown. In
            // "--headless --level-report --seeds 5" the list becomes "--seeds", "5", and only
            // --headless is read here.
            o.levelReportArgs.assign(args.begin() + static_cast<long>(i) + 1, args.end());
            break;
        } else if (a == "--level") {
            // 0 is refused because in Options it means that no level was chosen.
            if (!value(v) || !ParseNumber(v, o.level) || o.level < 1) return fail("--level needs a level number from 1");
        } else if (a == "--frames") {
            if (!value(v) || !ParseNumber(v, o.frames) || o.frames < 1) return fail("--frames needs a positive number");
        } else if (a == "--seed") {
            // Kept in an optional, so a given seed of 0 still differs from no seed at all.
            uint64_t s = 0;
            if (!value(v) || !ParseNumber(v, s)) return fail("--seed needs a non-negative whole number");
            o.seed = s;
        } else if (a == "--seconds") {
            if (!value(v) || !ParseFloat(v, o.seconds) || o.seconds <= 0) return fail("--seconds needs a positive number");
        } else {
            return fail("unknown option '" + a + "'");
        }
    }
    if (o.bot && o.idle) return fail("--bot and --idle exclude each other");
    if (!o.grade.empty() && !o.bot) return fail("--grade needs --bot");
    if (!o.scene.empty() && o.level > 0) return fail("--scene and --level exclude each other");
    // o.seed is tested for presence, not value, so --seed 0 clashes with --replay too.
    if (!o.replay.empty() && (!o.record.empty() || o.bot || o.idle || o.level > 0 || !o.scene.empty() || o.seed))
        return fail("--replay takes the seed, level, scene and autopilot from the record");
    if (o.survival && (o.level > 0 || !o.scene.empty())) return fail("--survival excludes --scene and --level");
    // The loop refuses --frames 0, so a 0 here can only mean that the option was not given.
    if (!o.screenshot.empty() && o.frames == 0) o.frames = 60;
    return r;
}

}  // namespace lumen
