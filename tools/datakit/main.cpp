// datakit <sourceDir> <outDir>: builds the game's shipped data from the plain-text sources.
#include <cstdio>

#include "DataKit.h"
#include "DataPacks.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: datakit <sourceDir> <outDir>\n");
        return 2;
    }
    if (!datakit::BuildLooseFiles(argv[1], argv[2])) return 1;
    if (!datakit::BuildPacks(argv[1], argv[2])) return 1;
    return 0;
}
