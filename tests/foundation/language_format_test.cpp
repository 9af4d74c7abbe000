// Language texts used as formats: whatever directives the table text holds, only the call's arguments are
// read, and the text comes out whole.
#include <gtest/gtest.h>

#include <string>

#include "foundation/LanguageFormat.h"
#include "support/TestEnv.h"

namespace {

using Arg = LanguageFormat::Arg;

struct FormatCase {
    const char* name;
    const char* format;
    // The list does not own its elements; they live as long as the case array because it is
    // brace-initialised in place.
    std::initializer_list<Arg> args;
    // Null means that the length of the output is checked instead of its text.
    const char* result;
    bool logged;  // a count or kind mismatch is reported
};

// In "%.4s" the two characters take three bytes each: four bytes would split the second, so just
// the first comes out. For 1e300 the result is the largest 64-bit integer. "%n" and "%*d" are
// copied as they stand and take no argument, which leaves the given ones unused and so gets
// logged.
TEST(LanguageFormat, DirectivesTakeOnlyTheArgumentsGiven) {
    const FormatCase cases[] = {
        {"exact", "cost %d of %s", {12, "gold"}, "cost 12 of gold", false},
        {"percent sign", "%d%% off", {30}, "30% off", false},
        {"width and precision",
         "[%5d][%-4s][%.2f][%03u]",
         {7, "ab", 1.5, 9},
         "[    7][ab  ][1.50][009]",
         false},
        {"hex and sizes", "%x %lld %hu", {255, 5, 6}, "ff 5 6", false},
        {"more directives", "%s got %d and %d", {"Ann", 3}, "Ann got 3 and ", true},
        {"fewer directives", "%d only", {1, 2, 3}, "1 only", true},
        {"none at all", "plain", {4}, "plain", true},
        {"number for a text", "name %s", {42}, "name 42", true},
        {"text for a number", "level %d", {"ten"}, "level ten", true},
        {"write directive is no directive", "bad %n here", {1}, "bad %n here", true},
        {"star width is no directive", "%*d", {3, 4}, "%*d", true},
        {"lone percent at the end", "100%", {}, "100%", false},
        {"huge width is capped", "%999999d", {1}, nullptr, false},
        {"precision cuts whole characters", "%.4s", {"\xE4\xB8\x80\xE4\xBA\x8C"}, "\xE4\xB8\x80", false},
        {"real out of integer range", "%d", {1e300}, "9223372036854775807", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh capture for each case keeps one case's message from counting for the next.
        testenv::LogCapture log;
        const std::string out = LanguageFormat::Format(c.format, c.args);
        if (c.result) {
            EXPECT_EQ(out, c.result);
        } else {
            // A width of 999999 is cut to kMaxWidth, padding included.
            EXPECT_EQ(out.size(), static_cast<size_t>(LanguageFormat::kMaxWidth));
        }
        // Compared in both directions, so a needless message fails as well.
        EXPECT_EQ(log.contains("LanguageFormat::Format"), c.logged);
    }
}

}  // namespace
