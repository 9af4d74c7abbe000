/*
 * Fills the symbol index and the picture index, then starts the clip factory; the longer overloads
 * do their extra work and end in the two-name one.
 */
#include "korvath/LoadInfoLib.h"

#include "korvath/QzMovieClipInfoLib.h"
#include "korvath/QzMovieClipSymbolFileInfo.h"
#include "korvath/QzTextureInfoLib.h"
#include "korvath/factory/QzMovieClipFactory.h"

namespace korvath {

bool LoadInfoLib::loadInfoLib(const std::string& symbolIndex, const std::string& pictureIndex) {
    QzMovieClipInfoLib::instance()->getSymbolFileInfo()->acceptOneFileDictAutoChoseParse(symbolIndex);
    QzTextureInfoLib::instance()->acceptOneFileDictAutoChoseParse(pictureIndex);
    QzMovieClipFactory::init();
    return true;
}

bool LoadInfoLib::loadInfoLib(const std::string& symbolIndex, const std::string& pictureIndex,
                              const std::string&) {
    return loadInfoLib(symbolIndex, pictureIndex);
}

bool LoadInfoLib::loadInfoLib(const std::string& symbolIndex, const std::string& pictureIndex,
                              const std::string& unused, const std::string& keyTable) {
    // Must come before the symbol index is read, because that reader translates its "libItems" and
    // "globalItems" keys through this table.
    QzMovieClipInfoLib::loadJsonsmallConfig(keyTable);
    return loadInfoLib(symbolIndex, pictureIndex, unused);
}

// Empties the index and the symbol records but keeps the name dictionaries, so ids handed out
// earlier keep their meaning.
void LoadInfoLib::clearInfoLib() {
    QzMovieClipInfoLib* lib = QzMovieClipInfoLib::instance();
    lib->getSymbolFileInfo()->clearInfo();
    lib->clearInfo();
    QzTextureInfoLib::instance()->clearInfo();
}

}  // namespace korvath
