#include "ZqCsvValue.h"

#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <limits>

namespace {

bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The leading decimal integer as the standard long conversion reads it: white space, a sign, digits;
// saturated at the long range, 0 when there are no digits.
long LeadingLong(std::string_view text) {
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p != end && IsSpace(*p)) ++p;
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    // A number of at most this many digits fits a long: the common short one is summed here, a longer one
    // converted below.
    constexpr std::ptrdiff_t kSafeDigits = std::numeric_limits<long>::digits10;
    const char* const safeEnd = end - p > kSafeDigits ? p + kSafeDigits : end;
    const char* digit = p;
    unsigned long sum = 0;
    for (; digit != safeEnd; ++digit) {
        const unsigned value = static_cast<unsigned char>(*digit) - unsigned{'0'};
        if (value > 9) break;
        sum = sum * 10 + value;
    }
    if (digit != safeEnd || safeEnd == end || !IsDigit(*digit)) {
        if (digit == p) return 0;
        return negative ? -static_cast<long>(sum) : static_cast<long>(sum);
    }
    unsigned long magnitude = 0;
    const auto [stop, error] = std::from_chars(p, end, magnitude);
    if (stop == p) return 0;
    const unsigned long limit = negative ? static_cast<unsigned long>(LONG_MAX) + 1 : LONG_MAX;
    if (error == std::errc::result_out_of_range || magnitude > limit) return negative ? LONG_MIN : LONG_MAX;
    return negative ? static_cast<long>(0ul - magnitude) : static_cast<long>(magnitude);
}

}  // namespace

ZqCsvReadWatch* ZqCsvReadWatch::s_active = nullptr;

int ZqCsvValue::WholeInt() const {
    if (ZqCsvReadWatch::s_active) ZqCsvReadWatch::s_active->OnNumber(m_text, true);
    const long v = LeadingLong(m_text);
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

unsigned long ZqCsvValue::Dword() const {
    if (ZqCsvReadWatch::s_active) ZqCsvReadWatch::s_active->OnNumber(m_text, true);
    return static_cast<unsigned long>(LeadingLong(m_text));
}

double ZqCsvValue::Double() const {
    if (ZqCsvReadWatch::s_active) ZqCsvReadWatch::s_active->OnNumber(m_text, false);
    // Plain decimal numbers take the fast conversion; everything the standard conversion reads besides them
    // (hexadecimal, infinity and NaN names, values beyond the double range) goes through it.
    const char* p = m_text.data();
    const char* const end = p + m_text.size();
    while (p != end && IsSpace(*p)) ++p;
    const char* number = p;
    if (p != end && (*p == '+' || *p == '-')) ++p;
    if (number != end && *number == '+') number = p;
    const bool digitFirst = p != end && IsDigit(*p);
    const bool pointFirst = p != end && *p == '.' && p + 1 != end && IsDigit(p[1]);
    const bool hex = digitFirst && *p == '0' && p + 1 != end && (p[1] == 'x' || p[1] == 'X');
    if (!digitFirst && !pointFirst) {
        if (p == end || (*p != 'i' && *p != 'I' && *p != 'n' && *p != 'N')) return 0;
    } else if (!hex) {
        double v = 0;
        const auto [stop, error] = std::from_chars(number, end, v);
        if (error == std::errc() && stop != number) return v;
    }
    const std::string text(m_text);
    return std::strtod(text.c_str(), nullptr);
}

float ZqCsvValue::Float() const {
    const double v = Double();
    if (std::isfinite(v)) {
        if (v > FLT_MAX) return FLT_MAX;
        if (v < -FLT_MAX) return -FLT_MAX;
    }
    return static_cast<float>(v);
}
