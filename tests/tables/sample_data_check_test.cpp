// The shipped sample data as one consistent world: every name a table or the code uses resolves in the built
// resource folder. Each check lists every broken name with the table and row (or source file and line) that
// uses it, so one run shows everything to mend.
#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "battle/enemy/EnemyManager.h"
#include "battle/enemy/EnemyWaveFile.h"
#include "engine/Log.h"
#include "engine/Plist.h"
#include "foundation/QvoFileUtil.h"
#include "foundation/ResourceManager.h"
#include "menu/MenuRegistry.h"
#include "support/TestEnv.h"

namespace fs = std::filesystem;

namespace {

// The tables are read from the plain sample sources, while pictures, clips and wave files are
// looked up in the built folder.
const std::string kSample = std::string(GAME_SOURCE_DIR) + "/data/sample/";
const std::string kBuilt = std::string(GAME_TEST_RESOURCES) + "/";

// A file that cannot be opened reads as empty text, so a table made from it has no columns and no
// rows.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Commas inside quotes belong to the cell, and a doubled quote inside them stands for one quote:
// a,"b,""c""", gives a, then b,"c", then an empty cell. Only one line is seen, so a quoted cell
// must end on the line where it starts.
std::vector<std::string> SplitCsvLine(const std::string& line) {
    // Starting with one cell means that even an empty line has a cells[0], which ReadTable uses
    // without a check.
    std::vector<std::string> cells(1);
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                cells.back() += '"';
                // Steps over the second quote of the pair, which would otherwise be taken as the
                // closing one.
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                cells.back() += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            // A new cell starts at the comma itself, so a comma at the end of the line leaves an
            // empty last cell.
            cells.emplace_back();
        } else if (c != '\r') {
            // Dropping the carriage return makes files with Windows line ends read the same;
            // otherwise the last cell of each row would not match any name.
            cells.back() += c;
        }
    }
    return cells;
}

// A sample table as its source gives it: the rows after its title row (the first row whose key is "ID").
struct Table {
    std::string name;
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;

    int Column(const std::string& column) const {
        auto it = std::find(columns.begin(), columns.end(), column);
        return it == columns.end() ? -1 : static_cast<int>(it - columns.begin());
    }
    std::string Cell(const std::vector<std::string>& row, const std::string& column) const {
        const int i = Column(column);
        // The sign is tested before the cast, because -1 would turn into a huge index. An unknown
        // column and a row shorter than the title row both give an empty text.
        return i >= 0 && static_cast<size_t>(i) < row.size() ? row[static_cast<size_t>(i)] : std::string();
    }
    // The key is the first cell of a row; a repeated key appears once in the set.
    std::set<std::string> Keys() const {
        std::set<std::string> keys;
        for (const auto& row : rows)
            if (!row.empty() && !row[0].empty()) keys.insert(row[0]);
        return keys;
    }
};

Table ReadTable(const std::string& name) {
    Table t;
    t.name = name;
    std::istringstream lines(ReadText(kSample + name));
    std::string line;
    while (std::getline(lines, line)) {
        // With the mark left in place, the first cell of a title row on line one would not equal
        // "ID".
        if (line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);  // a byte-order mark
        std::vector<std::string> cells = SplitCsvLine(line);
        // Lines are skipped until the title row is found. It sets the columns and is not itself a
        // row, and a file without one gives a table with no rows.
        if (t.columns.empty()) {
            if (cells[0] == "ID") t.columns = cells;
            continue;
        }
        // Rows without a key are left out, so the checks can use row[0] as a name without testing
        // it.
        if (!cells[0].empty()) t.rows.push_back(cells);
    }
    return t;
}

// Each character of separators cuts on its own, and empty pieces are kept: "a||b" gives a, an
// empty piece and b.
std::vector<std::string> Split(const std::string& text, const std::string& separators) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : text) {
        if (separators.find(c) != std::string::npos) {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    // The last piece is added even when empty, so there is at least one piece and callers may take
    // [0] of the result for an empty cell.
    parts.push_back(part);
    return parts;
}

// The broken names of one check, each with where it is used.
class Report {
public:
    // Collects instead of failing on the spot, so a test goes through all its rows and makes one
    // EXPECT at the end.
    void Add(const std::string& where, const std::string& what) { m_lines.push_back(where + ": " + what); }
    std::string Text() const {
        std::string out;
        for (const auto& l : m_lines) out += "  " + l + "\n";
        return out;
    }
    bool Empty() const { return m_lines.empty(); }

private:
    std::vector<std::string> m_lines;
};

// Names the row by its key and not by a position, because lines before the title row and rows
// without a key are not counted.
std::string RowPlace(const Table& t, const std::vector<std::string>& row, const std::string& column) {
    return t.name + " row " + row[0] + " column " + column;
}

// The built frame index: frame name -> atlas; and the pictures the built folder holds by file name.
struct BuiltPictures {
    // Only the frame names are kept. The checks ask whether a frame exists, not which atlas holds
    // it.
    std::set<std::string> frames;
    // Bare file names without their folders, so a file is found wherever it lies in the built
    // tree.
    std::set<std::string> files;
    std::set<std::string> clips;

    BuiltPictures() {
        Json::Value index;
        Json::CharReaderBuilder builder;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        const std::string text = ReadText(kBuilt + "asset.json");
        std::string errors;
        // An index that does not parse leaves frames empty, and the picture checks then report
        // every frame they look for. The "group" member is no frame and is left out.
        if (reader->parse(text.data(), text.data() + text.size(), &index, &errors) && index.isObject())
            for (const auto& name : index.getMemberNames())
                if (name != "group") frames.insert(name);
        std::error_code ec;
        // The error code keeps a missing or unreadable folder from throwing; the walk just ends.
        for (fs::recursive_directory_iterator it(kBuilt, ec), end; !ec && it != end; it.increment(ec))
            if (it->is_regular_file(ec)) files.insert(it->path().filename().string());
        // The animation index is a property list with one entry for each file; the libItems lists
        // of all files go into one set of clip names.
        engine::PlistValue symbols;
        if (engine::ParsePlist(ReadText(kBuilt + "asset/anim/animxml.index"), symbols))
            for (const auto& file : symbols.asDict())
                for (const auto& item : file.second["libItems"].asArray()) clips.insert(item.asString());
    }
};

const BuiltPictures& Built() {
    // Made at the first call and shared by all the tests after that, so the folder is walked and
    // the index parsed once.
    static const BuiltPictures built;
    return built;
}

// A picture cell: sheet and frame joined by "|" (or ";"); a cell of one piece names no picture.
std::string FrameOfCell(const std::string& cell) {
    // The bar is tried first and the semicolon only when there is no bar, the same order the
    // game's picture cells follow. "MainUI|Star" and "MainUI|Star.png" both give Star.png, while
    // "MainUI|" gives an empty text, which callers skip.
    std::vector<std::string> parts = Split(cell, "|");
    if (parts.size() < 2) parts = Split(cell, ";");
    if (parts.size() < 2 || parts[1].empty()) return "";
    // The length is compared first because size() - 4 would wrap round for a shorter name.
    const bool named = parts[1].size() > 4 && parts[1].compare(parts[1].size() - 4, 4, ".png") == 0;
    return named ? parts[1] : parts[1] + ".png";  // the shop table names its frames whole
}

struct Columns {
    const char* table;
    std::vector<const char*> columns;
};

// Names must match the files and their title rows letter for letter: Cell answers an unknown
// column with an empty text, and the picture check skips empty cells.
const std::vector<Columns> kPictureColumns = {
    {"FragmentInfo.csv", {"IconRes"}},
    {"GeneralInfo.csv", {"UpgradeResource", "HeadRes", "ImageRes", "FaceRes"}},
    {"MenuJade.csv", {"ItemIconRes"}},
    {"MenuMapLevel.csv", {"Resources", "TitleRes", "SmallTypeIcon"}},
    {"MenuMoneyStore.csv", {"PriceIcon"}},
    {"MenuRmbStore.csv", {"LeftIcon", "PaperLeftIcon", "PaperCenterIcon", "PaperRebateIcon"}},
    {"NewBattleGuide.csv", {"PanelHead", "PanelWord"}},
    {"NewUserGuide.csv", {"PanelHead", "PanelWord", "PanelIcon"}},
    {"RewardItem.csv", {"IconRes"}},
    {"SoldierInfo.csv", {"Resource"}},
};

// Columns of language keys; a cell may hold several keys joined by "|" or ";" (numbers between them are
// values, not keys).
const std::vector<Columns> kLanguageColumns = {
    {"Enemy.csv", {"NameID", "TextID"}},
    {"FragmentInfo.csv", {"Surname"}},
    {"GameArea.csv", {"Name"}},
    {"General.csv", {"FaceName"}},
    {"GeneralInfo.csv",
     {"Surname", "PvP_Buff_Info", "Specialization", "InitiativeSkillExplain", "PassivitySkillExplain",
      "DropExplain"}},
    {"GeneralSkillExplain.csv", {"Explain"}},
    {"MainGeneralSkill.csv", {"PassivitySkillIndex"}},
    {"MenuDuel.csv", {"Resources"}},
    {"MenuFriend.csv", {"Resources"}},
    {"MenuJade.csv", {"ItemName", "ItemWord", "ItemPrice"}},
    {"MenuLottery.csv", {"Resources"}},
    {"MenuMapLevel.csv", {"Surname", "Condition"}},
    {"MenuOther.csv", {"Resources"}},
    {"MenuSynthesis.csv", {"Resources"}},
    {"MissionTable.csv", {"TextIndex"}},
    {"NewBattleGuide.csv", {"PanelName", "GuideLanguage"}},
    {"NewUserGuide.csv", {"PanelName", "GuideLanguage"}},
    {"RewardItem.csv", {"Surname", "WordItem"}},
    {"TroopInfo.csv", {"Name", "Explain"}},
};

// Menu-entry tables whose ChangeMenuId opens a menu; ids the menus act on without a registered screen.
const std::vector<const char*> kMenuTables = {"MenuOther.csv", "MenuFriend.csv", "MenuLottery.csv",
                                              "MenuDuel.csv"};
// Apart from the registry, these are the only ids the menu check lets through, so a new target
// that the menus handle themselves has to be added here.
const std::set<std::string> kUnregisteredTargets = {"CHANGE_ACCOUNT", "DruvBBS", "GAME_BBS", "SUPPORT",
                                                    "DUEL_RANK"};

// A key may stand in either language table, so the checks work on both sets joined.
std::set<std::string> LanguageKeys() {
    std::set<std::string> keys = ReadTable("Language.csv").Keys();
    const std::set<std::string> local = ReadTable("LanguageLocal.csv").Keys();
    keys.insert(local.begin(), local.end());
    return keys;
}

// Looks only at the characters and not at their order: "1.5" and "-3" pass, and so would "1-2". An
// empty text is not a number.
bool IsNumber(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789.-") == std::string::npos;
}

// Source files of the game, for the names the code spells out.
std::vector<std::string> SourceFiles() {
    std::vector<std::string> files;
    std::error_code ec;
    const std::string root = std::string(GAME_SOURCE_DIR) + "/Classes";
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string ext = it->path().extension().string();
        if (ext == ".cpp" || ext == ".h") files.push_back(it->path().string());
    }
    // A directory walk has no fixed order; sorting gives the same report on each run.
    std::sort(files.begin(), files.end());
    return files;
}

// Every match of the pattern's first group in the source files, with its file and line.
std::vector<std::pair<std::string, std::string>> FindInSources(const std::regex& pattern) {
    std::vector<std::pair<std::string, std::string>> found;
    for (const std::string& file : SourceFiles()) {
        std::istringstream lines(ReadText(file));
        std::string line;
        // Matching goes line by line, so a name is found only when the whole pattern stands on one
        // line. The pattern must have a first group, and the count from 1 gives the line number
        // shown in the report.
        for (int n = 1; std::getline(lines, line); ++n)
            for (std::sregex_iterator it(line.begin(), line.end(), pattern), end; it != end; ++it)
                found.emplace_back(fs::path(file).filename().string() + ":" + std::to_string(n), (*it)[1]);
    }
    return found;
}

// Roots are taken from the source text, not from a running game: only a name written as a literal
// in an AddRootNode call is found, not one passed in a variable.
std::set<std::string> RegisteredRoots() {
    std::set<std::string> roots;
    for (const auto& found : FindInSources(std::regex("AddRootNode\\(\"(\\w+)\"")))
        roots.insert(found.second);
    return roots;
}

// Menus, unlike roots, come from the compiled registry itself.
std::set<std::string> RegisteredMenus() {
    std::set<std::string> ids;
    for (const char* id : menu_registry::RegistryOrder()) ids.insert(id);
    return ids;
}

}  // namespace

// Most tables keep a picture as one cell of sheet and frame, and only the frame is looked up.
// Cells that name no picture are passed over, so a blank picture column is allowed there.
TEST(SampleDataCheck, EveryPictureATableNamesIsInTheBuiltFrameIndex) {
    Report report;
    for (const Columns& c : kPictureColumns) {
        const Table t = ReadTable(c.table);
        for (const auto& row : t.rows)
            for (const char* column : c.columns) {
                const std::string frame = FrameOfCell(t.Cell(row, column));
                if (!frame.empty() && !Built().frames.count(frame))
                    report.Add(RowPlace(t, row, column), "no frame " + frame);
            }
    }
    // This table keeps sheet and frame in separate columns and writes the frame without its
    // ending, so it does not fit the column list above.
    const Table lock = ReadTable("MainUnlockInfo.csv");
    for (const auto& row : lock.rows)
        for (const auto& [column, sheetColumn] :
             {std::pair<const char*, const char*>{"UnitPic", "PlistPic"}, {"LockPic", "LockPist"}}) {
            // A blank cell turns into ".png" here and is looked up like any other name, so both
            // pictures are required in each row.
            const std::string frame = lock.Cell(row, column) + ".png";
            if (!Built().frames.count(frame)) report.Add(RowPlace(lock, row, column), "no frame " + frame);
            // The frame lookup does not tell which atlas a frame is in, so the sheet's own .plist
            // file is checked separately.
            if (!Built().files.count(lock.Cell(row, sheetColumn) + ".plist"))
                report.Add(RowPlace(lock, row, sheetColumn), "no atlas " + lock.Cell(row, sheetColumn));
        }
    EXPECT_TRUE(report.Empty()) << "pictures the tables name but the built folder lacks:\n" << report.Text();
}

// A row stands for a numbered run of frames: the script name followed by 1 up to the count in the
// Animation column. A row that also names a file needs a clip called by file, underscore and
// script.
TEST(SampleDataCheck, EveryAnimationRowHasItsFramesAndItsClip) {
    Report report;
    const Table t = ReadTable("Animation.csv");
    for (const auto& row : t.rows) {
        const std::string script = t.Cell(row, "ScriptName"), file = t.Cell(row, "FileName");
        const int count = std::atoi(t.Cell(row, "Animation").c_str());
        // atoi gives 0 for a blank or wordy cell, so rows without a script name or a usable count
        // are left out.
        if (script.empty() || count <= 0) continue;
        // Frame numbers start at 1: a count of 3 asks for the endings 1.png, 2.png and 3.png, and
        // each missing one is reported on its own.
        for (int i = 1; i <= count; ++i) {
            const std::string frame = script + std::to_string(i) + ".png";
            if (!Built().frames.count(frame)) report.Add(RowPlace(t, row, "Animation"), "no frame " + frame);
        }
        if (!file.empty() && !Built().clips.count(file + "_" + script))
            report.Add(RowPlace(t, row, "FileName"), "no clip " + file + "_" + script);
    }
    EXPECT_TRUE(report.Empty()) << "animations without their pictures:\n" << report.Text();
}

TEST(SampleDataCheck, EveryPictureTheCodeSpellsOutIsInTheBuiltFolder) {
    Report report;
    // The pattern takes only complete names of letters, digits and underscores. A format such as
    // "Star%d.png" or a path with a slash does not match and is not checked. A picture may be a
    // frame of an atlas or a file of its own.
    for (const auto& [where, frame] : FindInSources(std::regex("\"(\\w+\\.png)\"")))
        if (!Built().frames.count(frame) && !Built().files.count(frame))
            report.Add(where, "no picture " + frame);
    EXPECT_TRUE(report.Empty()) << "pictures the code names but the built folder lacks:\n" << report.Text();
}

TEST(SampleDataCheck, EveryLanguageKeyATableUsesHasARow) {
    const std::set<std::string> keys = LanguageKeys();
    Report report;
    // Cells are cut at both separators and judged piece by piece: "atk;5|def" asks for rows atk
    // and def, while 5 is taken as a value. Blank pieces and "PlayerName" need no row.
    for (const Columns& c : kLanguageColumns) {
        const Table t = ReadTable(c.table);
        for (const auto& row : t.rows)
            for (const char* column : c.columns)
                for (const std::string& key : Split(t.Cell(row, column), "|;"))
                    if (!key.empty() && !IsNumber(key) && key != "PlayerName" && !keys.count(key))
                        report.Add(RowPlace(t, row, column), "no language row " + key);
    }
    EXPECT_TRUE(report.Empty()) << "language keys without a row:\n" << report.Text();
}

TEST(SampleDataCheck, EveryLanguageKeyTheCodeSpellsOutHasARow) {
    // A literal of the shape of a key family the table has ("SpecializationWarning_0106") is a key: it must
    // have its row.
    const std::set<std::string> keys = LanguageKeys();
    std::set<std::string> families;
    for (const std::string& key : keys) {
        // The family is the part up to and including the first underscore, so
        // "SpecializationWarning_0106" gives "SpecializationWarning_". At least four characters
        // must stand before the underscore.
        const size_t cut = key.find('_');
        if (cut != std::string::npos && cut > 3) families.insert(key.substr(0, cut + 1));
    }
    Report report;
    // Letters, one underscore and two to four digits also fit other literals. Only those whose
    // family is already in the language tables are treated as keys, which means that a key of an
    // entirely new family is not noticed here.
    for (const auto& [where, literal] : FindInSources(std::regex("\"([A-Za-z]+_[0-9]{2,4})\""))) {
        const std::string family = literal.substr(0, literal.find('_') + 1);
        if (families.count(family) && !keys.count(literal)) report.Add(where, "no language row " + literal);
    }
    // The titles of the message boxes: "MainPanel" and a name ("MainPanel" alone is an atlas).
    for (const auto& [where, literal] : FindInSources(std::regex("\"(MainPanel[A-Z]\\w*)\""))) {
        // Atlas frames can have names of the same shape, so a literal that is a frame is not asked
        // for a language row.
        const bool picture = Built().frames.count(literal + ".png") > 0;
        if (!picture && !keys.count(literal)) report.Add(where, "no language row " + literal);
    }
    EXPECT_TRUE(report.Empty()) << "language keys of the code without a row:\n" << report.Text();
}

// An id passes if the registry holds it or if it is in kUnregisteredTargets. Blank cells get no
// exemption in these tables, so each row has to lead somewhere.
TEST(SampleDataCheck, EveryMenuATableOpensIsRegisteredOrActedOn) {
    const std::set<std::string> menus = RegisteredMenus();
    Report report;
    for (const char* name : kMenuTables) {
        const Table t = ReadTable(name);
        for (const auto& row : t.rows) {
            const std::string id = t.Cell(row, "ChangeMenuId");
            if (!menus.count(id) && !kUnregisteredTargets.count(id))
                report.Add(RowPlace(t, row, "ChangeMenuId"), "no menu " + id);
        }
    }
    const Table maps = ReadTable("MenuMapLevel.csv");
    for (const auto& row : maps.rows) {
        // The first piece says what the entry opens. "Stage" starts a battle and is no menu; its
        // stage number is checked in EveryRowATablePointsAtExists.
        const std::string target = Split(maps.Cell(row, "OnChangeScene"), "|")[0];
        if (target != "Stage" && !menus.count(target))
            report.Add(RowPlace(maps, row, "OnChangeScene"), "no menu " + target);
    }
    EXPECT_TRUE(report.Empty()) << "menu ids that open nothing:\n" << report.Text();
}

// A path is a list of node names joined by ";", and its first name must be a registered root
// unless the step looks inside its own menu. Only that first name is checked, because the nodes
// below it exist only while the menu is open.
TEST(SampleDataCheck, TutorialAndLockPathsStartAtARegisteredRootOrInTheirMenu) {
    const std::set<std::string> roots = RegisteredRoots();
    const std::set<std::string> menus = RegisteredMenus();
    // Stops early if the source scan finds nothing useful; otherwise every step would be reported
    // for what is one cause.
    ASSERT_TRUE(roots.count("MenuBack")) << "the code registers no tutorial roots";
    Report report;
    const Table guide = ReadTable("NewUserGuide.csv");
    // Gathers the types seen, so that the loop after the rows can tell which ones no step uses.
    std::set<int> types;
    for (const auto& row : guide.rows) {
        const std::string key = row[0];
        // Step keys are padded to four digits: "0012" passes and "12" is reported.
        if (key.size() != 4 || !IsNumber(key)) report.Add(RowPlace(guide, row, "ID"), "not a %04d step key");
        const std::string menu = guide.Cell(row, "GuideUI");
        if (!menus.count(menu)) report.Add(RowPlace(guide, row, "GuideUI"), "no menu " + menu);
        // A blank or wordy cell reads as 0, which is also a valid type.
        const int type = std::atoi(guide.Cell(row, "TargetType").c_str());
        types.insert(type);
        const std::string details = guide.Cell(row, "Details");
        if (details.empty()) report.Add(RowPlace(guide, row, "Details"), "an empty path is never shown");
        const bool inMenu = type == 2 || type == 3 || type == 4 || type == 6;  // a child of the step's menu
        // Type 0 and the in-menu types are exempt from the root check. For the others
        // "MenuBack;Button" needs only MenuBack among the roots.
        if (!inMenu && type != 0 && !roots.count(Split(details, ";")[0]))
            report.Add(RowPlace(guide, row, "Details"), "no root " + Split(details, ";")[0]);
        if (type < 0 || type > 11) report.Add(RowPlace(guide, row, "TargetType"), "no such target type");
    }
    // The sample must have at least one step for each of the twelve types, 0 to 11, so removing
    // the last step of a type fails this test even if all other steps are sound.
    for (int type = 0; type <= 11; ++type)
        if (!types.count(type)) report.Add(guide.name, "no step of target type " + std::to_string(type));
    const Table lock = ReadTable("MainUnlockInfo.csv");
    for (const auto& row : lock.rows) {
        // Locks have no target type, so their path must begin at a root without exception.
        const std::string root = Split(lock.Cell(row, "Details"), ";")[0];
        if (!roots.count(root)) report.Add(RowPlace(lock, row, "Details"), "no root " + root);
    }
    for (const char* key : {"1", "10", "11"})  // the failure frame's locks
        if (!lock.Keys().count(key)) report.Add(lock.name, std::string("no row ") + key);
    EXPECT_TRUE(report.Empty()) << "tutorial steps and locks that can never find their node:\n"
                                << report.Text();
}

// Follows key columns from one table to another. A new link between tables needs only one more
// line in the references list, provided that the target is keyed by its first column.
TEST(SampleDataCheck, EveryRowATablePointsAtExists) {
    struct Reference {
        const char* table;
        const char* column;
        const char* target;
        const char* separators;  // a cell of several keys; "" for one key
    };
    const Reference references[] = {
        {"TroopInfo.csv", "SoldierIndex", "SoldierInfo.csv", "|"},
        {"Soldier.csv", "MoveID", "Animation.csv", ""},
        {"Soldier.csv", "IdleID", "Animation.csv", ""},
        {"Soldier.csv", "AttackID", "Animation.csv", ""},
        {"Soldier.csv", "GoneID", "Animation.csv", ""},
        {"Soldier.csv", "AttackEffID", "Animation.csv", ""},
        {"Soldier.csv", "AttHitEffectID", "Animation.csv", ""},
        {"Enemy.csv", "ModelID", "EnemyModel.csv", ""},
        {"General.csv", "SkillID", "Skill.csv", ""},
        {"FragmentInfo.csv", "GeneralID", "GeneralInfo.csv", ""},
        {"EvolveInfo.csv", "TargetId", "GeneralInfo.csv", ""},
        {"MissionTable.csv", "RewardItem", "RewardItem.csv", "|"},
    };
    // Key sets by target file, filled on first use: Animation.csv is the target of six references
    // but is read once.
    std::map<std::string, std::set<std::string>> keys;
    Report report;
    for (const Reference& r : references) {
        if (!keys.count(r.target)) keys[r.target] = ReadTable(r.target).Keys();
        const Table t = ReadTable(r.table);
        for (const auto& row : t.rows) {
            const std::string cell = t.Cell(row, r.column);
            // An empty separators text means the cell is one key and is kept whole; otherwise each
            // piece is a key of its own.
            for (std::string key : *r.separators ? Split(cell, r.separators) : std::vector{cell}) {
                // For a reward cell "10;5|11;2" the pieces are "10;5" and "11;2", and the keys
                // looked up are 10 and 11.
                key = Split(key, ";")[0];  // a reward names its item before its count
                // A blank cell and "0" both mean that the row points at nothing.
                if (!key.empty() && key != "0" && !keys[r.target].count(key))
                    report.Add(RowPlace(t, row, r.column), std::string("no row ") + key + " in " + r.target);
            }
        }
    }
    // A stage of a stage list names its battle as "Stage|<id>", the battle stage "s<id>".
    const std::set<std::string> stages = ReadTable("Stage.csv").Keys();
    const Table maps = ReadTable("MenuMapLevel.csv");
    for (const auto& row : maps.rows) {
        const std::vector<std::string> scene = Split(maps.Cell(row, "OnChangeScene"), "|");
        // The size is tested before scene[1] is read, so "Stage" without a number is reported and
        // not read past its end. "Stage|12" needs the key s12 in Stage.csv.
        if (scene[0] == "Stage" && (scene.size() < 2 || !stages.count("s" + scene[1])))
            report.Add(RowPlace(maps, row, "OnChangeScene"),
                       "no battle stage s" + (scene.size() > 1 ? scene[1] : ""));
    }
    EXPECT_TRUE(report.Empty()) << "rows that point at no row:\n" << report.Text();
}

// The other checks read files directly. This one loads through the game's ResourceManager, so it
// takes the engine fixture, which makes the built sample data the resource root.
class SampleWaveCheck : public testenv::EngineTest {};

// Every battle stage has a wave file that reads; a stage that a stage list opens has waves to fight (the test
// stages of the battle tests may have none).
TEST_F(SampleWaveCheck, EveryStageNamesAWaveFileThatReads) {
    // Battle stages that a stage list can open, written like the keys of Stage.csv: "Stage|12"
    // adds s12. Only these must have waves.
    std::set<std::string> played;
    const Table maps = ReadTable("MenuMapLevel.csv");
    for (const auto& row : maps.rows) {
        const std::vector<std::string> scene = Split(maps.Cell(row, "OnChangeScene"), "|");
        if (scene[0] == "Stage" && scene.size() > 1) played.insert("s" + scene[1]);
    }
    std::string index, contents;
    // The pack's index and contents are loaded once and handed to each LoadFile call below.
    ResourceManager::LoadResPack(EnemyManager::kPackIndex, EnemyManager::kPackContents, index, contents);
    Report report;
    const Table t = ReadTable("Stage.csv");
    // Without rows the loop would find nothing to report and the test would pass.
    ASSERT_FALSE(t.rows.empty());
    // Swallows log lines while the files are read, as the report says which stage is broken. It is
    // installed after the ASSERT above, which could leave the function early, and nothing before
    // the reset returns.
    engine::SetLogSink([](const std::string&) {});
    for (const auto& row : t.rows) {
        std::string text;
        // An empty file counts as missing. The stage key itself is the file name, so s12 asks for
        // s12.csv.
        if (!ResourceManager::LoadFile(row[0] + ".csv", text, index, contents) || text.empty()) {
            report.Add(t.name + " row " + row[0], "no wave file " + row[0] + ".csv");
            continue;
        }
        // The loaded text is still scrambled and has to be restored before the reader can make
        // sense of it.
        QvoFileUtil::Decryption(text);
        EnemyWaveFile file;
        // Two different faults are told apart: a file that does not read is reported for any
        // stage, a file with no waves only for a stage in the played set.
        if (!file.Read(text, row[0]))
            report.Add(t.name + " row " + row[0], "the wave file " + row[0] + ".csv does not read");
        else if (file.GetWaves().empty() && played.count(row[0]))
            report.Add(t.name + " row " + row[0], "the wave file " + row[0] + ".csv has no wave");
    }
    engine::SetLogSink(nullptr);
    EXPECT_TRUE(report.Empty()) << "stages without their waves:\n" << report.Text();
}
