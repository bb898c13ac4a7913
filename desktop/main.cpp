// The desktop launcher of the game: reads the command line and runs the
// system library in a window or headless.
#include <cstdio>
#include <string>

#include "LaunchOptions.h"
#include "Launcher.h"
// The stats overlay (--stats, F3) shows the frame's allocations: count them.
#include "base/CountingOperatorNew.h"
#include "render/HeapPolicy.h"

int main(int argc, char** argv) {
    stage::returnLargeBlocksAtOnce();
    const std::string program = argc > 0 && argv[0] ? argv[0] : "tobble";
    LaunchOptions options;
    std::string error;
    switch (parseLaunchOptions(argc, argv, options, error)) {
        case LaunchParse::kHelp: std::fputs(launchUsage(program).c_str(), stdout); return 0;
        case LaunchParse::kError:
            std::fprintf(stderr, "%s: %s\n%s", program.c_str(), error.c_str(), launchUsage(program).c_str());
            return 2;
        case LaunchParse::kRun: break;
    }
    return runLauncher(options, program);
}
