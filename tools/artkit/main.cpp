// artkit <manifest> <outDir>: writes the sample data's generated pictures and clips into a built resource
// folder (after datakit, which copies the sample's own files).
#include <cstdio>

#include "ArtKit.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: artkit <manifest> <outDir>\n");
        return 2;
    }
    return artkit::BuildArt(argv[1], argv[2]) ? 0 : 1;
}
