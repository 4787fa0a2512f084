/*
 * Turns the command-line words into an Options value, or into an error text at the first word that
 * does not fit. ParseOptions walks the list once, fetching an option's value through a local
 * helper that also moves the index, and leaves numbers, sizes and debug commands to small parsers
 * that return false on bad text. Those parsers print nothing: the wording of each error belongs to
 * ParseOptions.
 */
#include "app/common/Options.h"

#include <charconv>
#include <cstdint>
#include <limits>

#include <fmt/format.h>

namespace app {

namespace {

// The whole text must be the number: from_chars stops at the first character that does not belong,
// so "12a" fails the end check. Empty text, a leading space or plus sign, and a value too large
// for long fail too. A minus sign passes, so callers check the range themselves.
bool ParseLong(const std::string& text, long& out) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && ptr == last;
}

// Splits at the first x, so "1080x1920" gives 1080 and 1920, while "10x20x30" fails because
// "20x30" is no number. w and h are written only once both sides have passed, so a failure leaves
// the caller's values alone.
bool ParseSize(const std::string& text, int& w, int& h) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    long lw = 0, lh = 0;
    if (!ParseLong(text.substr(0, x), lw) || !ParseLong(text.substr(x + 1), lh)) return false;
    // Checked while the values are still long, so the casts to int below cannot change them.
    if (lw <= 0 || lh <= 0 || lw > 16384 || lh > 16384) return false;
    w = static_cast<int>(lw);
    h = static_cast<int>(lh);
    return true;
}

// "[FRAME:]Category/Name[=value]"; false when a frame is given but is not a whole number from 1,
// or nothing follows it.
bool ParseDebugCommand(const std::string& text, DebugCommand& out) {
    const auto colon = text.find(':');
    const auto slash = text.find('/');
    // The whole text with frame 0 is the answer for both early returns of true below; only a valid
    // frame prefix replaces it.
    out = DebugCommand{0, text};
    // A prefix before the category's slash that is all digits is a frame.
    if (colon == std::string::npos || (slash != std::string::npos && slash < colon)) return true;
    // In "300:Level/LoadLevel" the colon comes before the slash and the prefix is 300, so frame
    // 300 runs "Level/LoadLevel". In "A/B=1:2" the slash comes first, so the colon belongs to the
    // value and the text stays whole.
    const std::string prefix = text.substr(0, colon);
    if (prefix.empty() || prefix.find_first_not_of("0123456789") != std::string::npos) return true;
    long frame = 0;
    // The prefix is all digits here, so ParseLong fails only when the number is too large. "0:A/B"
    // and "5:" are refused as well.
    if (!ParseLong(prefix, frame) || frame < 1 || colon + 1 == text.size()) return false;
    out = DebugCommand{frame, text.substr(colon + 1)};
    return true;
}

}  // namespace

// The defaults are spelled out by hand here and set again in Options, so a change to one needs the
// same change in the other.
std::string UsageText() {
    return "usage: monling-run [options]\n"
           "  --headless          run without a window (also when no display exists)\n"
           "  --frames N          run N frames, then quit\n"
           "  --data-dir DIR      folder for saved data (default: the user's data folder)\n"
           "  --scene FILE        boot scene (default: data/scenes/Main.json)\n"
           "  --screen WxH        headless screen size in pixels (default 1080x1920)\n"
           "  --seed N            seed of the random source\n"
           "  --window WxH        desktop window size (default 540x960)\n"
           "  --screenshot FILE   render the last frame (see --frames) offscreen into a PNG\n"
           "  --input FILE        feed scripted pointer events (JSON list of {frame, kind, x, y}) headless\n"
           "  --trace FILE        write the game-wide events as JSON lines\n"
           "  --debug [F:]CMD     run a debug console option, \"Category/Name\" or \"Category/Name=value\",\n"
           "                      after the scene loads or, with F:, in frame F (from 1)\n"
           "  --stats             print the frame count and simulation and render times per frame at exit\n"
           "  --help              show this text\n"
           "  --version           show the version\n";
}

// Stops at the first error, with the options read so far still in the result. A repeated option
// overwrites its earlier value, except --debug, which adds to the list.
ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Returns the word after the current option, or null with r.error set, in which case the
        // caller returns at once. The word is taken whatever it looks like: "--scene --stats"
        // names a scene "--stats".
        auto value = [&](const char* name) -> const std::string* {
            if (i + 1 >= args.size()) {
                r.error = fmt::format("{} needs a value", name);
                return nullptr;
            }
            // An empty value (an unset variable in a script) never stands for the default.
            if (args[i + 1].empty()) {
                r.error = fmt::format("{} needs a value, not an empty one", name);
                return nullptr;
            }
            // Moves the shared index onto the value, so the loop's own step goes past it: for
            // "--frames 10" at index 0, i becomes 1 here and 2 on the next round.
            return &args[++i];
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--stats") {
            o.stats = true;
        } else if (a == "--help" || a == "-h") {
            // Only noted: parsing goes on, so a bad option after it still gives an error.
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--frames") {
            const std::string* v = value("--frames");
            if (!v) return r;
            long n = 0;
            if (!ParseLong(*v, n) || n < 0) {
                r.error = fmt::format("--frames needs a whole number of frames, not '{}'", *v);
                return r;
            }
            // Zero is kept as a given value, distinct from an unset one.
            o.frames = n;
        } else if (a == "--input" || a == "--trace") {
            // a still refers to the option's own word after value() has moved the index, so it can
            // choose the field below.
            const std::string* v = value(a.c_str());
            if (!v) return r;
            (a == "--input" ? o.input : o.trace) = *v;
        } else if (a == "--debug") {
            const std::string* v = value("--debug");
            if (!v) return r;
            DebugCommand command;
            if (!ParseDebugCommand(*v, command)) {
                r.error = fmt::format("--debug needs [FRAME:]Category/Name[=value] with a FRAME from 1, not '{}'", *v);
                return r;
            }
            o.debugCommands.push_back(std::move(command));
        } else if (a == "--data-dir") {
            const std::string* v = value("--data-dir");
            if (!v) return r;
            o.dataDir = *v;
        } else if (a == "--scene") {
            const std::string* v = value("--scene");
            if (!v) return r;
            o.scene = *v;
        } else if (a == "--screen") {
            const std::string* v = value("--screen");
            if (!v) return r;
            if (!ParseSize(*v, o.screenWidth, o.screenHeight)) {
                r.error = fmt::format("--screen needs WIDTHxHEIGHT, not '{}'", *v);
                return r;
            }
        } else if (a == "--window") {
            const std::string* v = value("--window");
            if (!v) return r;
            if (!ParseSize(*v, o.windowWidth, o.windowHeight)) {
                r.error = fmt::format("--window needs WIDTHxHEIGHT, not '{}'", *v);
                return r;
            }
        } else if (a == "--screenshot") {
            const std::string* v = value("--screenshot");
            if (!v) return r;
            o.screenshot = *v;
        } else if (a == "--seed") {
            const std::string* v = value("--seed");
            if (!v) return r;
            long n = 0;
            // The limit is checked before the cast, which would otherwise wrap 4294967296 to seed
            // 0.
            if (!ParseLong(*v, n) || n < 0 || n > static_cast<long>(std::numeric_limits<std::uint32_t>::max())) {
                r.error = fmt::format("--seed needs a whole number from 0 to {}, not '{}'",
                                      std::numeric_limits<std::uint32_t>::max(), *v);
                return r;
            }
            o.seed = static_cast<std::uint32_t>(n);
        } else {
            r.error = fmt::format("unknown option '{}'", a);
            return r;
        }
    }
    return r;
}

}  // namespace app
