// The JSON library's self-check: what it prints to standard output.
#include <gtest/gtest.h>

#include <string>

#include "foundation/JsonSelfCheck.h"

TEST(JsonSelfCheck, ReadsAndWritesItsFixedDocumentsUnderTheirHeadings) {
    // Everything printed until GetCapturedStdout is held back and returned as one string.
    testing::internal::CaptureStdout();
    testJson();
    const std::string out = testing::internal::GetCapturedStdout();
    const size_t read = out.find("-- read json --\n");
    const size_t write = out.find("-- write json --\n");
    ASSERT_NE(read, std::string::npos) << out;
    ASSERT_NE(write, std::string::npos) << out;
    EXPECT_LT(read, write);
    // The output is cut at the second heading, so that a line from the written document cannot
    // satisfy a check on the read part.
    const std::string readPart = out.substr(read, write - read);
    for (const char* line :
         {"name = json\n", "number = 23\n", "list item = a\nlist item = b\n", "inner.flag = 1\n"})
        EXPECT_NE(readPart.find(line), std::string::npos) << line << "\n" << out;
    // The written document is styled text with both levels.
    const std::string written = out.substr(write);
    for (const char* member :
         {"\"name\" : \"json\"", "\"number\" : 23", "\"flag\" : true", "\"text\" : \"two levels\""})
        EXPECT_NE(written.find(member), std::string::npos) << member << "\n" << out;
    // Members of the root are indented by one tab, so two tabs before "flag" prove that it sits in
    // the nested object.
    EXPECT_NE(written.find("\n\t\t\"flag\""), std::string::npos) << "not indented a level deeper\n" << out;
}
