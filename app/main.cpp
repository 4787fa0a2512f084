/*
 * Turns the command line into options and hands them to the game, whose result becomes the exit
 * code; a parse error prints the usage to stderr and exits with 2, before help or version count.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/common/GameApp.h"
#include "app/common/Options.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const app::ParseResult parsed = app::ParseOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "monling-run: %s\n%s", parsed.error.c_str(), app::UsageText().c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(app::UsageText().c_str(), stdout);
        return 0;
    }
    if (parsed.options.version) {
        std::printf("monling-run %s\n", MONLING_VERSION);
        return 0;
    }
    return app::RunGame(parsed.options);
}
