// The text of a stage wave file, read into waves. A wave block is a tag line and the three lines after it;
// the first cell "tag" of the tag line fixes where the seven columns begin. A cell "count;code" adds its
// count to the wave and to the respawn counts; any other cell is a code that appears once.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "battle/enemy/EnemyMatrix.h"

// What a cell code asks for.
struct EnemyCellCode {
    enum Kind {
        kNone,     // empty: no enemy
        kSingle,   // one enemy of the id
        kRandom,   // one of the ids, drawn each time the cell makes its enemy
        kBoss,     // "b|id": a boss whose top-left cell this is
        kLarge,    // "d|id": a large enemy whose top-left cell this is
        kUnknown,  // anything else: no enemy
    };
    Kind kind = kNone;
    std::vector<std::string> ids;
};

class EnemyWaveFile {
public:
    static constexpr const char* kTag = "tag";
    static constexpr const char* kBossMarker = "b";
    static constexpr const char* kLargeMarker = "d";
    static constexpr const char* kRandomMarker = "r";
    static constexpr int kMaxCellCount = 9999;  // more enemies than one cell can ever show

    // A counted cell's code and count, offered to the named-targets condition in file order.
    struct CountedCode {
        std::string code;
        int count = 0;
    };

    static EnemyCellCode ParseCode(const std::string& code);

    // False (logged) when the text lacks the key or has fewer than 4 lines; a text without tag lines reads
    // as no waves. Replaces what an earlier Read found.
    bool Read(const std::string& text, const std::string& key);

    // Row 0 of the wave from the tag line: answers the cell position of "tag", or -1 when the line has no
    // such cell (the block then reads as three rows from the first seven cells of the lines after it).
    int PushBackEnemyMatrixTagLine(EnemyMatrix& wave, unsigned waveIndex, const std::string& line);
    // One of the three lines after the tag line (blockLine 1 to 3), read at the columns the tag line fixed.
    void PushBackEnemyMatrixOtherLine(EnemyMatrix& wave, unsigned waveIndex, unsigned blockLine,
                                      const std::string& line, int tagColumn);

    std::vector<EnemyMatrix>& GetWaves() { return m_vecWaves; }
    std::map<int, int>& GetRefreshCounts() { return m_mapRefresh; }
    const std::vector<CountedCode>& GetCountedCodes() const { return m_vecCounted; }

private:
    // The seven cells after the tag position as one grid row; keyRow is the row of their respawn keys.
    void PushBackRow(EnemyMatrix& wave, unsigned waveIndex, unsigned keyRow, const std::string& line,
                     int tagColumn);
    std::string ReadCell(EnemyMatrix& wave, int key, const std::string& cell);

    std::vector<EnemyMatrix> m_vecWaves;
    std::map<int, int> m_mapRefresh;  // respawn key -> count
    std::vector<CountedCode> m_vecCounted;
};
