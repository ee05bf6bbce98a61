// velko: the command-line program. Run with no arguments in a directory that
// holds names.dat, it performs one analysis exactly as the front end does and
// exits with the run's status (0 completed, 1 stopped on a check).
#include <cstdio>
#include <cstring>

#include "velko/velko.h"

int main(int argc, char** argv) {
  if (argc > 1) {
    const bool help = std::strcmp(argv[1], "-h") == 0 || std::strcmp(argv[1], "--help") == 0;
    std::fprintf(help ? stdout : stderr,
                 "usage: velko\n"
                 "  Runs one analysis in the current directory, which must hold names.dat\n"
                 "  (edition, four front-end texts, run-by text, input path, input file,\n"
                 "  report file, graphic data file, profile file: one per line).\n"
                 "  Exit status: 0 run completed, 1 run stopped (the report says why).\n");
    return help ? 0 : 2;
  }
  return _IVELKO(0, 0);
}
