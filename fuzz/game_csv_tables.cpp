// Feeds arbitrary bytes to the CSV reader as a data table: either as the plain table text (scrambled here
// first, as the shipped files are) or as the scrambled bytes themselves. The text is read by the reader on
// its own (title row, lines, cells by index and by name) and as one of the game's tables.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/QvoFileUtil.h"
#include "foundation/ZqCsv.h"
#include "foundation/tables/CGeneralTable.h"
#include "foundation/tables/CLanguageTable.h"
#include "foundation/tables/CSoldierInfoTable.h"
#include "foundation/tables/CStageTable.h"
#include "game_fuzz.h"

namespace {

std::unique_ptr<CResTable> Table(int which) {
    switch (which % 4) {
        case 0:
            return std::make_unique<CStageTable>();
        case 1:
            return std::make_unique<CGeneralTable>();
        case 2:
            return std::make_unique<CSoldierInfoTable>();
        default:
            return std::make_unique<CLanguageTable>();
    }
}

void ReadEveryCell(const std::string& text) {
    std::string consumed = text;
    ZqCsv csv;
    csv.LoadFile("fuzz.csv", &consumed);
    const int title = csv.FindLineByStr("ID");
    if (title >= 0 && !csv.SetTitleLine(title)) return;
    for (int i = -1; i <= csv.GetLineCount(); ++i) {
        const ZqCsvLine& line = csv[i];
        for (int c = -1; c <= line.Size(); ++c) {
            const ZqCsvValue& v = line[c];
            (void)v.Int();
            (void)v.Float();
            (void)v.Str();
        }
        (void)line["ID"].Str();
        (void)line["no such column"].Int();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    game_fuzz::Folder();
    if (size < 1) return 0;
    std::string text = game_fuzz::Text(data + 1, size - 1);
    if (data[0] & 1) QvoFileUtil::Encryption(text);  // the input is the plain text
    ReadEveryCell(text);
    std::unique_ptr<CResTable> table = Table(data[0] >> 1);
    if (table->Load("fuzz.csv", &text)) {
        for (const auto& [key, row] : table->GetStrData())
            if (table->Find(key) != row) __builtin_trap();
    }
    return 0;
}
