// The program's entry: joins the arguments into one command line and starts the game on it
// (app/start.h). Started again by the fatal reporter with "--fatal-box", it only shows the fatal
// message box.
#include "app/start.h"
#include "platform/platform.h"

#include <cstring>
#include <string>

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--fatal-box") == 0)
        plat_fatal_box_main(argv[2], argv[3]);
    std::string line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) line += ' ';
        line += argv[i];
    }
    return app_start(line.c_str());
}
