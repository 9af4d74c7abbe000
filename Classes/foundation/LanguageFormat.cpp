/*
 * Fills printf-style directives in a text from typed arguments without passing that text to
 * printf. Format copies plain characters, lets ParseDirective read what follows a '%', and has
 * Render convert the next argument to suit the directive. Only rebuilt number formats with capped
 * sizes, and a fixed "%g", reach snprintf. Missing, unused and mismatched arguments are counted
 * and logged, and the text is still returned.
 */
#include "LanguageFormat.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/Log.h"
#include "foundation/tables/CGameTable.h"

namespace {

// -1 means not given, which differs from 0: "%.0f" asks for no decimals, "%f" for the default six.
struct Directive {
    std::string flags;
    int width = -1;
    int precision = -1;
    char conversion = 0;
};

// Reads one directive after its '%'; false (and pos untouched) when the text there is none we know.
bool ParseDirective(const std::string& text, size_t& pos, Directive& out) {
    // Reading advances a copy, so a refusal halfway leaves pos where it was.
    size_t i = pos;
    while (i < text.size() && std::strchr("-+ #0", text[i])) out.flags += text[i++];
    auto number = [&](int& value) {
        if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) return;
        value = 0;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            // Clamping at each digit keeps the next value * 10 + 9 at 1000009 or less, so a long
            // digit run cannot overflow int.
            value = std::min(value * 10 + (text[i++] - '0'), 100000);
        }
    };
    number(out.width);
    if (i < text.size() && text[i] == '.') {
        ++i;
        // A dot without digits means precision 0, as in C.
        out.precision = 0;
        number(out.precision);
    }
    while (i < text.size() && std::strchr("hlLqjzt", text[i])) ++i;  // sizes: the argument decides
    // "%n", "%p" and "%*d" are refused here, so they never reach snprintf.
    if (i >= text.size() || !std::strchr("diouxXcsfFeEgGaA", text[i])) return false;
    out.conversion = text[i++];
    out.width = std::min(out.width, LanguageFormat::kMaxWidth);
    out.precision = std::min(out.precision, LanguageFormat::kMaxPrecision);
    pos = i;
    return true;
}

// A C format for one number, built only from what ParseDirective accepted.
std::string NumberSpec(const Directive& d, const char* size, char conversion) {
    // The size letters of the text were dropped; the caller gives the one matching the value it
    // passes. Flag "0", width 5, "ll" and 'd' give "%05lld".
    std::string directive = "%" + d.flags;
    if (d.width >= 0) directive += std::to_string(d.width);
    if (d.precision >= 0) directive += "." + std::to_string(d.precision);
    return directive + size + conversion;
}

// T must match the conversion and size in the directive, which the compiler cannot check for a
// runtime format.
template <typename T>
std::string Print(const std::string& directive, T value) {
    char buf[256];  // width and precision are capped far below this
    const int n = std::snprintf(buf, sizeof buf, directive.c_str(), value);
    // snprintf returns the full length even when it cut the output: 1e300 under "%f" needs over
    // 300 bytes, and 255 are kept.
    return n < 0 ? std::string() : std::string(buf, std::min<size_t>(static_cast<size_t>(n), sizeof buf - 1));
}

// Cuts a text to at most n bytes without splitting a UTF-8 character.
std::string CutBytes(const std::string& text, size_t n) {
    // text[n] is the first byte dropped; while it is a continuation byte the cut moves back. A
    // three-byte character cut at 2 is therefore dropped whole.
    if (text.size() <= n) return text;
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    return text.substr(0, n);
}

std::string Pad(std::string text, const Directive& d) {
    // Width counts bytes, not characters. Returning early also keeps the unsigned subtraction
    // below from wrapping.
    if (d.width < 0 || text.size() >= static_cast<size_t>(d.width)) return text;
    const std::string fill(static_cast<size_t>(d.width) - text.size(), ' ');
    return d.flags.find('-') != std::string::npos ? text + fill : fill + text;
}

std::string AsText(const LanguageFormat::Arg& a) {
    switch (a.m_kind) {
        case LanguageFormat::Arg::kInt:
            return std::to_string(a.m_int);
        case LanguageFormat::Arg::kReal:
            return Print("%g", a.m_real);
        default:
            return a.m_text;
    }
}

// The argument shown by the directive; *mismatch tells whether the kinds differed.
std::string Render(const Directive& d, const LanguageFormat::Arg& a, bool* mismatch) {
    using Arg = LanguageFormat::Arg;
    const char c = d.conversion;
    if (c == 's') {
        *mismatch = a.m_kind != Arg::kText;
        std::string text = AsText(a);
        // Cut before padding: "abc" under "%5.2s" becomes three spaces and "ab".
        if (d.precision >= 0) text = CutBytes(text, static_cast<size_t>(d.precision));
        return Pad(text, d);
    }
    if (a.m_kind == Arg::kText) {  // a number directive given a text: the text itself
        *mismatch = true;
        return Pad(a.m_text, d);
    }
    if (c == 'c') {
        *mismatch = a.m_kind != Arg::kInt;
        const long long v = a.m_kind == Arg::kInt ? a.m_int : static_cast<long long>(a.m_real);
        // Only codes 1 to 127 give a character; others give an empty text, still padded to the
        // width.
        return Pad(v > 0 && v < 128 ? std::string(1, static_cast<char>(v)) : std::string(), d);
    }
    if (std::strchr("fFeEgGaA", c)) {
        *mismatch = a.m_kind != Arg::kReal;
        // An integer is widened, so 3 under "%.1f" shows "3.0".
        const double v = a.m_kind == Arg::kReal ? a.m_real : static_cast<double>(a.m_int);
        return Print(NumberSpec(d, "", c), v);
    }
    *mismatch = a.m_kind != Arg::kInt;
    long long v = a.m_int;
    if (a.m_kind == Arg::kReal) {  // out-of-range reals would be undefined as integers
        const double r = a.m_real;
        // r != r holds only for NaN, which becomes 0. The bounds lie just inside the 64-bit range,
        // about 9.22e18.
        v = r != r ? 0 : r >= 9.2e18 ? INT64_MAX : r <= -9.2e18 ? INT64_MIN : static_cast<long long>(r);
    }
    if (c == 'd' || c == 'i') return Print(NumberSpec(d, "ll", c), v);
    // Negative values wrap to 64 bits: -1 under "%x" shows sixteen f's.
    return Print(NumberSpec(d, "ll", c), static_cast<unsigned long long>(v));
}

}  // namespace

std::string LanguageFormat::Format(const std::string& format, std::initializer_list<Arg> args) {
    std::string out;
    out.reserve(format.size() + 16);
    const Arg* next = args.begin();
    int missing = 0, mismatched = 0;
    for (size_t i = 0; i < format.size();) {
        const char ch = format[i];
        if (ch != '%') {
            out += ch;
            ++i;
            continue;
        }
        // Tested before parsing, so "%%" uses up no argument.
        if (i + 1 < format.size() && format[i + 1] == '%') {
            out += '%';
            i += 2;
            continue;
        }
        size_t pos = i + 1;
        Directive d;
        if (!ParseDirective(format, pos, d)) {  // not a directive: the '%' stays
            out += ch;
            ++i;
            continue;
        }
        i = pos;
        // The directive vanishes from the output: "%s and %d" with only "x" gives "x and ".
        if (next == args.end()) {
            ++missing;
            continue;
        }
        bool mismatch = false;
        out += Render(d, *next++, &mismatch);
        if (mismatch) ++mismatched;
    }
    const int extra = static_cast<int>(args.end() - next);
    if (missing || extra || mismatched) {
        engine::log(
            "---LanguageFormat::Format: \"%s\" with %d arguments: %d directives without one, %d "
            "arguments unused, %d of another kind -> \"%s\"",
            format.c_str(), static_cast<int>(args.size()), missing, extra, mismatched, out.c_str());
    }
    return out;
}

std::string LanguageFormat::FormatKey(const std::string& key, std::initializer_list<Arg> args) {
    return Format(CGameTable::s_gameTable.FindLanguage(key), args);
}
