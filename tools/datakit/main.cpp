// datakit: builds the game's shipped data from the plain-text sources. datakit --help explains it.
#include <cstdio>
#include <cstring>
#include <string>

#include "DataCheck.h"
#include "DataKit.h"
#include "DataPacks.h"
#include "engine/Log.h"

namespace {
constexpr int kUsageExit = 64;  // a command line that cannot be used, as for the other programs
// Shared by a refused source and a failed build, so this code alone does not tell whether OUT_DIR
// was touched.
constexpr int kRefusedExit = 1;

void Usage() {
    // The joined literals are the format string itself, so a percent sign added to the text must
    // be doubled.
    std::printf(
        "usage: datakit SOURCE_DIR OUT_DIR\n"
        "Builds the resource folder the game reads from the plain-text sample data.\n"
        "  SOURCE_DIR  the sample data (for example data/sample): the tables (*.csv), the stage waves\n"
        "              (Wave/), the frame index asset.json, the atlases, the symbol indexes and files\n"
        "  OUT_DIR     the resource folder to build, created when missing (for example\n"
        "              build/release/resources); every file of SOURCE_DIR is written there, the tables\n"
        "              scrambled, and beside them the data pack and the stage pack (Table/*.zpk) and the\n"
        "              frame index with an entry for every frame of every atlas\n"
        "  --help      show this text and end\n"
        "Before writing anything it checks the source: every table the game loads at start is there and\n"
        "reads cleanly into its row class (quoting, the title row with an \"ID\" cell, the columns the rows\n"
        "read, numbers where the rows read numbers, rows as long as the title row, no ID twice), and the\n"
        "frame index, the symbol indexes (*.index) and the symbol files (*.json) are what the game reads.\n"
        "Each fault is printed as FILE:LINE: REASON on standard error.\n"
        "Exit codes: 0 built, 1 the source was refused or a file could not be read or written, 64 a\n"
        "command line it cannot use.\n");
}

}  // namespace

int main(int argc, char** argv) {
    // Looked for in every position before the arguments are counted, so --help wins even on an
    // otherwise unusable command line.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            Usage();
            return 0;
        }
    }
    // The count includes the program name. A leading dash is taken for an unknown option, so a
    // folder named "-x" has to be given as "./-x".
    if (argc != 3 || argv[1][0] == '-' || argv[2][0] == '-') {
        std::fprintf(stderr, "datakit: needs SOURCE_DIR and OUT_DIR (see --help)\n");
        return kUsageExit;
    }
    engine::SetLogSink([](const std::string&) {});  // the game readers' own lines: the faults say it better
    const std::vector<std::string> faults = datakit::CheckSource(argv[1]);
    // Taken off right after the check, so that the silent sink does not also swallow log lines of
    // the build steps.
    engine::SetLogSink(nullptr);
    if (!faults.empty()) {
        std::string folder = argv[1];
        // Faults name files relative to the source folder; "data/sample" gains a slash here and
        // "data/sample/" is kept, so both print the same path.
        if (folder.back() != '/') folder += '/';
        for (const std::string& f : faults)
            std::fprintf(stderr, "datakit: %s%s\n", folder.c_str(), f.c_str());
        std::fprintf(stderr, "datakit: %s refused, nothing written\n", argv[1]);
        return kRefusedExit;
    }
    // Must run before BuildPacks, which works on an output folder that already holds the scrambled
    // files. If the packs then fail, the loose files stay in OUT_DIR, as nothing here removes
    // them.
    if (!datakit::BuildLooseFiles(argv[1], argv[2])) return kRefusedExit;
    if (!datakit::BuildPacks(argv[1], argv[2])) return kRefusedExit;
    return 0;
}
