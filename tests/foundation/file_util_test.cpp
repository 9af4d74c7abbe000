/*
 * Pins down the behaviour of QvoFileUtil: the byte scrambling, the string splitting and erasing,
 * the path helpers and the file calls. The scrambling is checked three ways: against literal
 * bytes, as a round trip, and against a bytewise model written out in the test. The file tests
 * work in temporary folders, and their steps build on one another, so the order of the calls
 * within a test matters. The last two tests plant symbolic and hard links below a folder and check
 * that a file outside it keeps its text.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

#include "foundation/QvoFileUtil.h"
#include "support/TestEnv.h"

namespace {
using Pieces = std::vector<std::string>;

// stat follows links, so a link to a folder counts as a folder; a missing path gives false.
bool IsDir(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
}  // namespace

// Literal expected bytes, worked out by hand from the routine's definition: a short text (negation only),
// an even and an odd length (so that the halves are cut at n / 2 in both directions).
TEST(QvoFileUtilScramble, KnownAnswers) {
    struct Case {
        const char* name;
        std::string plain;
        std::string scrambled;
    };
    // The cases rely on these bounds: the 5-byte text must fall below the minimum, and the 16-byte
    // text must reach it.
    ASSERT_GT(kScrambleMinLength, 5u);
    ASSERT_LE(kScrambleMinLength, 16u);
    // In the even case (n = 16, halves cut at 8) byte 8, '1' or 0x31, is in the second half: (0x31
    // ^ 8) - 8 = 0x31. In the odd case (n = 19, cut at 9) the same byte is in the first half:
    // ~0x31 + 8 = 0xd6. Byte 18 of the odd text, 'B', lies past both halves and stays 0x42.
    const Case cases[] = {
        {"below the minimum", "ID,V\n", "\xb7\xbc\xd4\xaa\xf6"},
        {"even", "ID,Name\n1,Alpha\n", "\xb6\xbc\xd5\xb4\xa2\x97\xa0\xfc\x31\x1c\x41\x5c\x70\x58\x61\xf6"},
        {"odd, last byte kept", "ID,Name\n1,Alpha\n2,B",
         "\xb6\xbc\xd5\xb4\xa2\x97\xa0\xfc\xd6\x1c\x41\x5c\x70\x58\x61\xf6\x12\x2c\x42"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(testenv::Scrambled(c.plain), c.scrambled);
        std::string back = c.scrambled;
        QvoFileUtil::Decryption(back);
        EXPECT_EQ(back, c.plain);
    }
    // Positions past 255 use the low 8 bits of the index.
    std::string ramp;
    for (int i = 0; i < 300; ++i) ramp += static_cast<char>(i & 0xFF);
    // At 255 the value is (0xff ^ 0xff) - 255 = 0x01, at 256 it is (0 ^ 0) - 0 = 0x00, and at 257
    // it is (1 ^ 1) - 1 = 0xff. The length 7 is passed because the expected bytes contain a zero,
    // which would end a plain C string.
    EXPECT_EQ(testenv::Scrambled(ramp).substr(255, 7), std::string("\x01\x00\xff\xfe\xfd\xfc\xfb", 7));
}

TEST(QvoFileUtilScramble, DecryptionUndoesEncryptionForEveryLength) {
    for (size_t n = 0; n <= 300; ++n) {
        std::string text;
        for (size_t i = 0; i < n; ++i) text += static_cast<char>((i * 37 + n) & 0xFF);
        std::string work = text;
        QvoFileUtil::Encryption(work);
        ASSERT_EQ(work.size(), n);
        // Byte 0 equals n here, so a short text starts with a byte that negation changes; 0 and
        // 0x80 would stay as they are. An empty text has nothing to change.
        if (n > 0) {
            EXPECT_NE(work, text) << n;
        }
        QvoFileUtil::Decryption(work);
        ASSERT_EQ(work, text) << "length " << n;
    }
}

// The routine byte by byte as defined, against the block form the game runs, for lengths that cut the
// halves inside and across blocks and past index 255.
TEST(QvoFileUtilScramble, MatchesTheBytewiseDefinitionForEveryLength) {
    // Steps through each length up to 300, then 337, 374 and so on to 1077.
    for (size_t n = 0; n <= 1100; n += n < 300 ? 1 : 37) {
        std::string plain;
        for (size_t i = 0; i < n; ++i) plain += static_cast<char>((i * 131 + n * 7) & 0xFF);
        std::string expected = plain;
        // For n = 0 this points at the string's terminator, which is valid, and the loop leaves it
        // alone.
        unsigned char* p = reinterpret_cast<unsigned char*>(&expected[0]);
        const size_t h = n / 2;
        // Negation and ~p + i are their own inverses, but the second half is not: undoing (p ^ i)
        // - i means adding i first and then applying the xor. With an odd n the byte at 2 * h
        // matches no branch and is kept.
        for (size_t i = 0; i < n; ++i) {
            if (n < kScrambleMinLength)
                p[i] = static_cast<unsigned char>(0u - p[i]);
            else if (i < h)
                p[i] = static_cast<unsigned char>(~p[i] + i);
            else if (i < 2 * h)
                p[i] = static_cast<unsigned char>((p[i] ^ (i & 0xFF)) - i);
        }
        std::string work = plain;
        QvoFileUtil::Encryption(work);
        ASSERT_EQ(work, expected) << "length " << n;
        QvoFileUtil::Decryption(work);
        ASSERT_EQ(work, plain) << "length " << n;
    }
}

TEST(QvoFileUtilStrings, SplitForms) {
    // A separator at the end yields a last empty piece, and an empty text yields one empty piece
    // rather than none.
    EXPECT_EQ(QvoFileUtil::SplitStr("a|b|", "|"), (Pieces{"a", "b", ""}));
    EXPECT_EQ(QvoFileUtil::SplitStr("", "|"), (Pieces{""}));
    EXPECT_EQ(QvoFileUtil::SplitStr("a||b", "|"), (Pieces{"a", "", "b"}));
    // An empty separator cuts nothing.
    EXPECT_EQ(QvoFileUtil::SplitStr("a|b", ""), (Pieces{"a|b"}));
    EXPECT_EQ(QvoFileUtil::SplitStr("a::b", "::"), (Pieces{"a", "b"}));
    EXPECT_EQ(QvoFileUtil::SplitStr("x|y", "|", ".png"), (Pieces{"x.png", "y.png"}));

    std::vector<int> ints{9};
    QvoFileUtil::SplitStr(ints, "5|8x|", "|");
    // The old content is dropped, "8x" is read up to its first non-digit, and the empty last piece
    // becomes 0.
    EXPECT_EQ(ints, (std::vector<int>{5, 8, 0}));
    QvoFileUtil::SplitStr(ints, "99999999999|-99999999999|-7", "|");  // clamped, not undefined
    EXPECT_EQ(ints, (std::vector<int>{INT32_MAX, INT32_MIN, -7}));
    Pieces out{"old"};
    QvoFileUtil::SplitStr(out, "a;b", ";");
    EXPECT_EQ(out, (Pieces{"a", "b"}));

    // Here the separators come back as pieces of their own and empty pieces are left out, unlike
    // with SplitStr.
    EXPECT_EQ(QvoFileUtil::SplitStrRemainSpilt("a|b|", "|"), (Pieces{"a", "|", "b", "|"}));
    EXPECT_EQ(QvoFileUtil::SplitStrRemainSpilt("||a", "|"), (Pieces{"|", "|", "a"}));
    EXPECT_EQ(QvoFileUtil::SplitStrRemainSpilt("a|b", ""), (Pieces{"a|b"}));
}

TEST(QvoFileUtilStrings, EraseRemovesTheFirstCharacterOfEachOccurrence) {
    const std::pair<std::string, std::string> oneChar[] = {
        {"a\r\nb\r\r\n", "a\nb\n"}, {"\r\rab\r", "ab"}, {"abc", "abc"}, {"\r", ""}, {"", ""}};
    for (const auto& c : oneChar) {
        std::string text = c.first;
        // With a one-character pattern, removing the first character of each occurrence removes
        // them all.
        QvoFileUtil::EraseStr(text, "\r");
        EXPECT_EQ(text, c.second);
    }
    std::string text;
    text = "xxab";
    // "xa" is found at 1 and the x there goes, leaving "xab". Starting again from 0 would find a
    // new "xa" and give "ab".
    QvoFileUtil::EraseStr(text, "xa");
    EXPECT_EQ(text, "xab");  // the search goes on from the removed character, not before it
    text = "abc";
    QvoFileUtil::EraseStr(text, "");
    EXPECT_EQ(text, "abc");
    text = "a.png.png";
    // StrErase, by contrast, takes out the whole of each occurrence.
    QvoFileUtil::StrErase(text, ".png");
    EXPECT_EQ(text, "a");
}

TEST(QvoFileUtilPaths, ParseFilename) {
    struct Case {
        const char* path;
        bool ok;
        const char* name;
    };
    const Case cases[] = {
        {"a/b/c.csv", true, "c.csv"},
        {"c.csv", true, "c.csv"},
        {"a\\b/c", true, "b/c"},  // with both separators the earlier one counts
        {"a/", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::string out;
        EXPECT_EQ(QvoFileUtil::parseFilename(c.path, out), c.ok);
        EXPECT_EQ(out, c.name);
    }
    // An empty path fails without touching the output.
    std::string out = "kept";
    EXPECT_FALSE(QvoFileUtil::parseFilename("", out));
    EXPECT_EQ(out, "kept");
    EXPECT_TRUE(QvoFileUtil::isWinAbsoluteDir("C:\\x"));
    EXPECT_FALSE(QvoFileUtil::isWinAbsoluteDir("/C:"));
    std::string rel = "sub";
    EXPECT_TRUE(QvoFileUtil::toWinAbsoluteDir(rel));
    // The part before "/sub" depends on where the test runs, so just the end is compared.
    EXPECT_EQ(rel.substr(rel.size() - 4), "/sub");
    std::string empty;
    EXPECT_FALSE(QvoFileUtil::toWinAbsoluteDir(empty));
}

TEST(QvoFileUtilFiles, SaveLoadAndFolders) {
    testenv::TempDir dir;
    const std::string file = dir.path() + "f.bin";
    std::string out = "untouched";
    EXPECT_FALSE(QvoFileUtil::loadFile(dir.path() + "missing", out));
    EXPECT_EQ(out, "untouched");
    EXPECT_EQ(QvoFileUtil::GetFileLength(dir.path() + "missing"), -1);
    EXPECT_FALSE(QvoFileUtil::deleteFile(dir.path() + "missing"));

    ASSERT_TRUE(QvoFileUtil::saveFile(file, std::string("long text\0here", 14)));
    ASSERT_TRUE(QvoFileUtil::saveFile(file, "short"));  // an overwrite leaves exactly the new text
    ASSERT_TRUE(QvoFileUtil::loadFile(file, out));
    EXPECT_EQ(out, "short");
    ASSERT_TRUE(QvoFileUtil::appendFile(file, "+more"));
    // "SH" replaces bytes 1 and 2 of "short+more"; the other eight stay.
    ASSERT_TRUE(QvoFileUtil::saveFile(file, "SH", 1L));  // at an offset, without shortening
    ASSERT_TRUE(QvoFileUtil::loadFile(file, out));
    EXPECT_EQ(out, "sSHrt+more");
    EXPECT_EQ(QvoFileUtil::GetFileLength(file), 10);

    // The arguments are length, then offset: 3 bytes from 7 end exactly at the file's length of
    // 10.
    EXPECT_TRUE(QvoFileUtil::loadFileByLengthAndOffset(file, out, 3, 7));
    EXPECT_EQ(out, "ore");
    // 4 bytes from 7 would need 11. A short read fails and empties the output, whereas loadFile on
    // a missing file leaves it alone.
    EXPECT_FALSE(QvoFileUtil::loadFileByLengthAndOffset(file, out, 4, 7));
    EXPECT_EQ(out, "");

    ASSERT_TRUE(QvoFileUtil::CreateFileWithLength(file, 4));
    ASSERT_TRUE(QvoFileUtil::loadFile(file, out));
    EXPECT_EQ(out, std::string(4, '\0'));
    EXPECT_TRUE(QvoFileUtil::changeFileName(file, file + ".new"));
    EXPECT_TRUE(QvoFileUtil::deleteFile(file + ".new"));
    EXPECT_FALSE(QvoFileUtil::isDirOrFileExisted(file + ".new"));

    // The name has no slash, so there is no folder to make.
    EXPECT_FALSE(QvoFileUtil::createDir("nofolder", 0));
    const std::string deep = dir.path() + "a/b/file.txt";
    // The second argument is the length of the part that exists already. The piece after the last
    // slash is taken as a file name and not made, so saveFile can create it below.
    EXPECT_TRUE(QvoFileUtil::createDir(deep, dir.path().size()));
    EXPECT_TRUE(IsDir(dir.path() + "a/b"));
    EXPECT_TRUE(QvoFileUtil::createDir(deep, dir.path().size()));  // exists already
    ASSERT_TRUE(QvoFileUtil::saveFile(deep, "x"));
    QvoFileUtil::deleteDir(dir.path() + "a");
    EXPECT_FALSE(QvoFileUtil::isDirOrFileExisted(dir.path() + "a"));
}

TEST(QvoFileUtilFiles, WritesBelowAFolderNeverFollowALink) {
    testenv::TempDir root, outside;
    const std::string r = root.path();
    ASSERT_TRUE(testenv::WriteFile(outside.path() + "keep.txt", "precious"));
    ASSERT_EQ(symlink(outside.path().c_str(), (r + "link").c_str()), 0);
    ASSERT_EQ(symlink((outside.path() + "keep.txt").c_str(), (r + "file.lnk").c_str()), 0);
    // replaceFileBelow writes to the name plus ".new" first, so this link stands in the way of
    // replacing "cfg".
    ASSERT_EQ(symlink((outside.path() + "keep.txt").c_str(), (r + "cfg.new").c_str()), 0);
    ASSERT_TRUE(testenv::WriteFile(r + "plain", "p"));

    EXPECT_FALSE(QvoFileUtil::isLinkFreeBelow(r, "link/x"));
    EXPECT_FALSE(QvoFileUtil::isLinkFreeBelow(r, "file.lnk"));
    EXPECT_TRUE(QvoFileUtil::isLinkFreeBelow(r, "plain"));
    EXPECT_TRUE(QvoFileUtil::isLinkFreeBelow(r, "not/made/yet"));

    // Each of these passes a link or a piece that could leave the folder: refused, nothing written.
    const char* refused[] = {"link/x", "link/deeper/x", "../x", "a/./b", "a//b", "/abs", "a/..", ""};
    for (const char* relative : refused) {
        SCOPED_TRACE(relative);
        EXPECT_FALSE(QvoFileUtil::saveFileBelow(r, relative, "bad"));
        EXPECT_FALSE(QvoFileUtil::replaceFileBelow(r, relative, "bad"));
        EXPECT_LT(QvoFileUtil::openFileBelow(r, relative, O_RDWR | O_CREAT), 0);
        // "plain" is a good source, so the refusal can come from the target alone.
        EXPECT_FALSE(QvoFileUtil::renameBelow(r, "plain", relative));
    }
    EXPECT_FALSE(QvoFileUtil::saveFileBelow(r, "file.lnk", "bad"));  // the file itself a link
    EXPECT_LT(QvoFileUtil::openFileBelow(r, "file.lnk", O_RDWR), 0);
    EXPECT_FALSE(QvoFileUtil::replaceFileBelow(r, "cfg", "bad"));  // its replacement name is a link
    EXPECT_FALSE(QvoFileUtil::createDirBelow(r, "link/sub/x"));
    EXPECT_FALSE(QvoFileUtil::deleteFileBelow(r, "link/keep.txt"));
    std::string out;
    ASSERT_TRUE(QvoFileUtil::loadFile(outside.path() + "keep.txt", out));
    EXPECT_EQ(out, "precious");
    EXPECT_FALSE(IsDir(outside.path() + "sub"));
    EXPECT_FALSE(QvoFileUtil::isDirOrFileExisted(outside.path() + "x"));

    // Plain names work, folders are made, a link itself can be deleted or replaced without touching its
    // target.
    ASSERT_TRUE(QvoFileUtil::saveFileBelow(r, "new/dir/f", "one"));
    ASSERT_TRUE(QvoFileUtil::replaceFileBelow(r, "new/dir/f", "two"));
    ASSERT_TRUE(QvoFileUtil::loadFile(r + "new/dir/f", out));
    EXPECT_EQ(out, "two");
    EXPECT_FALSE(QvoFileUtil::isDirOrFileExisted(r + "new/dir/f.new"));
    EXPECT_TRUE(QvoFileUtil::renameBelow(r, "new/dir/f", "other/g"));
    // The rename takes the place of the link itself, so "file.lnk" becomes a plain file holding
    // "two".
    EXPECT_TRUE(QvoFileUtil::renameBelow(r, "other/g", "file.lnk"));
    ASSERT_TRUE(QvoFileUtil::loadFile(r + "file.lnk", out));
    EXPECT_EQ(out, "two");
    EXPECT_TRUE(QvoFileUtil::deleteFileBelow(r, "cfg.new"));
    ASSERT_TRUE(QvoFileUtil::loadFile(outside.path() + "keep.txt", out));
    EXPECT_EQ(out, "precious");
}

TEST(QvoFileUtilFiles, AHardLinkPlantedBelowAFolderIsReplacedNotWrittenThrough) {
    testenv::TempDir root, outside;
    const std::string r = root.path();
    const std::string keep = outside.path() + "keep.txt";
    ASSERT_TRUE(testenv::WriteFile(keep, "precious"));
    // A hard link is a second name for the same file and looks like any regular file, so a link
    // check cannot spot it. Writing into it in place would change keep.txt.
    ASSERT_EQ(link(keep.c_str(), (r + "picture.png").c_str()), 0);
    ASSERT_EQ(link(keep.c_str(), (r + "cfg.new").c_str()), 0);  // at the name a replacement is written to

    EXPECT_TRUE(QvoFileUtil::saveFileBelow(r, "picture.png", "downloaded"));
    // A hard link at the ".new" name does not stop the replacement, while a symbolic link there
    // makes it fail.
    EXPECT_TRUE(QvoFileUtil::replaceFileBelow(r, "cfg", "settings"));
    std::string out;
    ASSERT_TRUE(QvoFileUtil::loadFile(keep, out));
    EXPECT_EQ(out, "precious");
    ASSERT_TRUE(QvoFileUtil::loadFile(r + "picture.png", out));
    EXPECT_EQ(out, "downloaded");
    ASSERT_TRUE(QvoFileUtil::loadFile(r + "cfg", out));
    EXPECT_EQ(out, "settings");
    EXPECT_FALSE(QvoFileUtil::isDirOrFileExisted(r + "picture.png.new"));
}
