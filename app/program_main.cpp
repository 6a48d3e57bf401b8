// The program's entry: checks the options, joins the arguments into one command line and starts
// the game on it (app/start.h). Started again by the fatal reporter with "--fatal-box", it only
// shows the fatal message box.
#include "app/start.h"
#include "platform/platform.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

namespace {

void usage(std::FILE* to) {
    std::fprintf(to, "usage: morvanta [--window]\n"
                     "  starts the game full screen from the archive in the working directory\n"
                     "  (VERORIRE, or notavaliasble when that file is there)\n"
                     "  --window   starts in a window instead (Alt+Enter switches)\n"
                     "  --help     prints this and ends\n");
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--fatal-box") == 0)
        plat_fatal_box_main(argv[2], argv[3]);
    // The shell reads its words in capitals, so "--WINDOW" asks for the window too.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            usage(stdout);
            return 0;
        }
        if (strcasecmp(argv[i], "--window") != 0) {
            std::fprintf(stderr, "morvanta: unknown option '%s'\n", argv[i]);
            usage(stderr);
            return 2;
        }
    }
    // MORVANTA_CHECK_ARGS set only checks the command line, as every program of ours does.
    if (const char* check = std::getenv("MORVANTA_CHECK_ARGS"); check && *check) return 0;
    std::string line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) line += ' ';
        line += argv[i];
    }
    return app_start(line.c_str());
}
