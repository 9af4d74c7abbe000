// The data tools refuse broken input with the file, the line and the reason, and a failing exit code.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "engine/FileUtils.h"
#include "app/RunProgram.h"
#include "support/TestEnv.h"

namespace {

// Does not pass on whether the read succeeded; callers judge by the text they get.
std::string Read(const std::string& path) {
    std::string text;
    engine::ReadWholeFile(path, text);
    return text;
}

// The text with its first `from` replaced by `to`; the test fails when `from` is not there.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    // EXPECT and not ASSERT, because an ASSERT can't be used in a function that returns a value.
    // The failure is recorded and the text comes back unchanged.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// A copy of the sample source folder to break one file of.
class DataKitTest : public ::testing::Test {
protected:
    void SetUp() override { Fresh(); }
    // Apart from SetUp so that a test can undo its last change and start again from the whole
    // sample.
    void Fresh() {
        // The old copy has to go first: cp -r into an existing folder would put the sample inside
        // it, as src/sample. GAME_SOURCE_DIR must be a string literal, since it is joined with its
        // neighbours at compile time.
        const std::string cmd = "rm -rf " + Src() + " && cp -r " GAME_SOURCE_DIR "/data/sample " + Src();
        ASSERT_EQ(std::system(cmd.c_str()), 0);
    }
    // Ends with a slash, so that relative file names can be appended directly.
    std::string Src() const { return m_dir.path() + "src/"; }
    void Change(const std::string& rel, const std::function<std::string(const std::string&)>& edit) {
        // The argument is worked out before the call, so the old text is read and edited before
        // the file is written.
        ASSERT_TRUE(testenv::WriteFile(Src() + rel, edit(Read(Src() + rel))));
    }
    testenv::TempDir m_dir;
};

// One way to break the sample, and the complaint it must lead to.
struct Broken {
    const char* what;
    const char* file;                                     // relative to the source folder
    std::function<std::string(const std::string&)> edit;  // null: the file is removed
    // Has to begin with the file's path, because the test puts "datakit: " and the source folder
    // before it.
    std::string reason;                                   // a part of the fault line
};

}  // namespace

TEST_F(DataKitTest, TheSampleBuildsAndABrokenSourceIsRefusedWithFileLineAndReason) {
    std::string errors;
    // The untouched sample has to build without a word on standard error; otherwise a refusal
    // below could come from the sample and not from the change.
    ASSERT_EQ(apptest::RunForErrors("datakit", Src() + " " + m_dir.path() + "good", errors, 120), 0)
        << errors;
    EXPECT_EQ(errors, "");

    const std::string enemyRow2 = "E1002,EnemyName_1,EnemyText_1,0,2,1,1,1,450,25,6,0,3500,1500,M1";
    const Broken cases[] = {
        {"unterminated quote", "Enemy.csv",
         [&](const std::string& t) { return Replaced(t, enemyRow2, "E1002,\"EnemyName_1,EnemyText_1,0"); },
         "Enemy.csv:3: a quoted cell is not closed"},
        {"short row", "Enemy.csv",
         [&](const std::string& t) { return Replaced(t, enemyRow2, "E1002,EnemyName_1,x"); },
         "Enemy.csv:3: the row has 3 cells, the title row 15"},
        {"text in a number column", "Enemy.csv",
         [](const std::string& t) { return Replaced(t, ",300,20,", ",lots,20,"); },
         "Enemy.csv:2: column \"HP\" holds \"lots\", not a whole number"},
        {"renamed header", "Enemy.csv", [](const std::string& t) { return Replaced(t, ",HP,", ",Hp,"); },
         "Enemy.csv:1: the title row has no column \"HP\", which the rows read"},
        {"duplicate ID", "Enemy.csv", [](const std::string& t) { return Replaced(t, "E1002,", "E1001,"); },
         "Enemy.csv:3: the ID \"E1001\" is there already (line 2)"},
        {"empty table", "Enemy.csv", [](const std::string&) { return std::string(); },
         "Enemy.csv: the table is empty"},
        {"random bytes", "Enemy.csv",
         [](const std::string&) { return std::string("\x01\x9c\"\xff\n,\"q", 8); }, "Enemy.csv:"},
        {"missing table", "Enemy.csv", nullptr, "Enemy.csv: missing: the game loads this table at start"},
        {"missing language table", "LanguageLocal.csv", nullptr, "LanguageLocal.csv: missing"},
        {"broken frame index", "asset.json", [](const std::string& t) { return Replaced(t, "]", ""); },
         "asset.json:3: not JSON"},
        {"frame entry of the wrong shape", "asset.json",
         [](const std::string& t) { return Replaced(t, "\"group\"", "\"pic.png\": [1, 2], \"group\""); },
         "asset.json: the frame \"pic.png\" is not [width, height, \"atlas\", \"texture\"]"},
        {"broken symbol file", "asset/anim/effects.json", [](const std::string& t) { return t + "}"; },
         "asset/anim/effects.json:"},
        {"wrong count in a symbol file", "asset/anim/effects.json",
         [](const std::string& t) { return Replaced(t, "\"layerCount\": 1", "\"layerCount\": 2"); },
         "asset/anim/effects.json: symbol fx_box: \"layerCount\" is 2 but \"layerDict\" holds 1"},
        {"broken symbol index", "asset/anim/animxml.index",
         [](const std::string& t) { return Replaced(t, "<array>", "<string>"); },
         "asset/anim/animxml.index: "},
    };
    for (const Broken& c : cases) {
        SCOPED_TRACE(c.what);
        // Without a new copy the faults would pile up, and a case could be refused for an earlier
        // one. An ASSERT inside Fresh leaves just Fresh, so this wrapper is what ends the test
        // when the copy fails.
        ASSERT_NO_FATAL_FAILURE(Fresh());
        if (c.edit)
            Change(c.file, c.edit);
        else
            ASSERT_EQ(std::remove((Src() + c.file).c_str()), 0);
        // The loop variable is a reference into the array, so the pointer difference is the case's
        // index: out-0, out-1 and so on. With a folder of its own, no case sees what another one
        // left.
        const std::string out = m_dir.path() + "out-" + std::to_string(&c - cases);
        // RunForErrors appends, so the last case's messages have to be cleared or they could
        // satisfy this one's checks.
        errors.clear();
        // Exactly 1 is asked for, so a crash or a run stopped by the time bound (124 from timeout)
        // doesn't count as a refusal.
        EXPECT_EQ(apptest::RunForErrors("datakit", Src() + " " + out, errors, 120), 1);
        EXPECT_NE(errors.find("datakit: " + Src() + c.reason), std::string::npos) << errors;
        EXPECT_NE(errors.find("refused, nothing written"), std::string::npos) << errors;
        // access answers 0 when the path exists; even an empty output folder fails the check.
        EXPECT_NE(access(out.c_str(), F_OK), 0) << "something was written";
    }
}

// Converts a small valid file first, then breaks the file, the PIX argument and the paths one at a
// time, and checks exit code and message for each.
TEST(BobjWriter, RefusesBrokenSymbolFilesAndBadArgumentsWithTheReason) {
    testenv::TempDir dir;
    // Two symbols, where outer places inner by its libName. The cases edit this text by exact
    // match, so its spacing and line breaks matter.
    const std::string good =
        "{\"libItemDict\": {\n"
        " \"outer\": {\"frameCount\": 1, \"frameRate\": 30, \"layerCount\": 1, \"layerDict\": {\"0\": {\n"
        "  \"frameCount\": 1, \"keyFrameCount\": 1, \"keyFrameDict\": {\"0\": {\"startFrame\": 0,\n"
        "   \"elementNum\": 1, \"elementDict\": {\"0\": {\"type\": 5, \"libName\": \"inner\", "
        "\"position\": \"{1,2}\"}}}}}}},\n"
        " \"inner\": {\"elementNum\": 0, \"elementDict\": {}}\n"
        "}}\n";
    ASSERT_TRUE(testenv::WriteFile(dir.path() + "good.json", good));
    std::string errors;
    // Also shows that a PIX with a fraction is accepted; the cases below leave PIX out or give a
    // bad one.
    ASSERT_EQ(apptest::RunForErrors("bobjwriter", dir.path() + "good.json " + dir.path() + "good.bobj 1.5",
                                    errors, 120),
              0)
        << errors;
    EXPECT_FALSE(Read(dir.path() + "good.bobj").empty());

    struct Case {
        const char* what;
        std::string json;  // empty: good.json
        std::string args;  // after the input and output paths
        // 1 for a fault in the files, 64 for a fault in the command line.
        int code;
        std::string reason;
    };
    const Case cases[] = {
        {"an empty object", "{}", "", 1, "not a symbol file"},
        {"a list", "[1,2,3]", "", 1, "not a symbol file"},
        {"cut short", good.substr(0, 60), "", 1, ":2: not JSON"},
        {"a text for a number", Replaced(good, "\"frameRate\": 30", "\"frameRate\": \"fast\""), "", 1,
         "\"frameRate\" is not a number"},
        {"a number for a text", Replaced(good, "\"position\": \"{1,2}\"", "\"position\": 7"), "", 1,
         "\"position\" is not a string"},
        {"a wrong layer count", Replaced(good, "\"layerCount\": 1", "\"layerCount\": 2"), "", 1,
         "symbol outer: \"layerCount\" is 2 but \"layerDict\" holds 1"},
        {"layers as a list",
         Replaced(Replaced(good, "\"layerDict\": {\"0\": {", "\"layerDict\": [{"), "}}}}}}},", "}}}}}]},"),
         "", 1, "\"layerDict\" is not an object"},
        {"an unknown symbol placed", Replaced(good, "\"libName\": \"inner\"", "\"libName\": \"ghost\""), "",
         1, "\"libName\" \"ghost\" names no symbol"},
        {"a pix of letters", "", "abc", 64, "PIX \"abc\" is not a number above 0"},
        {"a negative pix", "", "-5", 64, "PIX \"-5\" is not a number above 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string in = dir.path() + "good.json";
        // The PIX cases keep the valid file, so the argument is the one thing wrong.
        if (!c.json.empty()) {
            in = dir.path() + "case.json";
            ASSERT_TRUE(testenv::WriteFile(in, c.json));
        }
        errors.clear();
        // With empty args the command just ends in a space, which the shell drops, so the tool
        // sees no PIX.
        EXPECT_EQ(
            apptest::RunForErrors("bobjwriter", in + " " + dir.path() + "case.bobj " + c.args, errors, 120),
            c.code);
        EXPECT_NE(errors.find(c.reason), std::string::npos) << errors;
        // The first line break must also be the last character, which means one finished line.
        // Empty output would pass here, as both sides are then npos, but it fails the check above.
        EXPECT_EQ(errors.find('\n'), errors.size() - 1) << "not one line: " << errors;
    }

    // Here args is the whole command line: an input that isn't there, an output that can't be
    // written, and no output at all. No folder can be made under /proc, even by root, so the
    // second case doesn't depend on the user.
    const struct {
        std::string args;
        int code;
        std::string reason;
    } files[] = {
        {dir.path() + "none.json " + dir.path() + "x.bobj", 1, "cannot read " + dir.path() + "none.json"},
        {dir.path() + "good.json /proc/no-such-folder/x.bobj", 1, "cannot write /proc/no-such-folder/x.bobj"},
        {dir.path() + "good.json", 64, "needs IN.json and OUT.bobj"},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.args);
        errors.clear();
        EXPECT_EQ(apptest::RunForErrors("bobjwriter", f.args, errors, 120), f.code);
        EXPECT_NE(errors.find(f.reason), std::string::npos) << errors;
    }
}

TEST(DataTools, HelpSaysWhatTheToolDoesAndExplainsEveryArgument) {
    const struct {
        const char* program;
        std::vector<std::string> words;
    } cases[] = {
        {"datakit", {"SOURCE_DIR", "OUT_DIR", "--help", "Builds the resource folder", "Exit codes", "64"}},
        {"bobjwriter",
         {"IN.json", "OUT.bobj", "PIX", "--help", "Writes the binary form", "Exit codes", "64"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        // RunForErrors throws standard output away, and the help is expected there, so the test
        // opens its own pipe.
        const std::string cmd = std::string(GAME_BINARY_DIR) + "/" + c.program + " --help";
        FILE* p = popen(cmd.c_str(), "r");
        ASSERT_NE(p, nullptr);
        std::array<char, 4096> buf;
        std::string out;
        // Reads to the end before pclose; closing early could stop the tool while it still writes.
        size_t n;
        while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
        // pclose gives the wait status, which is 0 just when the tool exited by itself with code
        // 0.
        EXPECT_EQ(pclose(p), 0);
        // The words may stand anywhere and in any order, so the help can be reworded around them.
        for (const std::string& w : c.words) EXPECT_NE(out.find(w), std::string::npos) << w;
    }
}
