// Texts from the data tables used as printf-style formats ("%d", "%s", "%.1f"). The table text is never
// handed to the C library as a format: each directive is read here and takes the next argument of the
// call, whatever its type, so a text with more, fewer or other directives than the call supplies can
// neither crash nor read arguments that are not there. A directive without an argument shows nothing, an
// argument without a directive is left out, and either case is logged with the text and the result.
#pragma once
#include <initializer_list>
#include <string>

class LanguageFormat {
public:
    // One argument: a whole number, a real number or a text.
    class Arg {
    public:
        Arg(int v) : m_kind(kInt), m_int(v) {}
        Arg(unsigned v) : m_kind(kInt), m_int(v) {}
        Arg(long v) : m_kind(kInt), m_int(v) {}
        Arg(unsigned long v) : m_kind(kInt), m_int(static_cast<long long>(v)) {}
        Arg(long long v) : m_kind(kInt), m_int(v) {}
        Arg(unsigned long long v) : m_kind(kInt), m_int(static_cast<long long>(v)) {}
        Arg(double v) : m_kind(kReal), m_real(v) {}
        Arg(const char* v) : m_kind(kText), m_text(v ? v : "") {}
        Arg(const std::string& v) : m_kind(kText), m_text(v) {}

        enum Kind { kInt, kReal, kText };
        Kind m_kind;
        long long m_int = 0;
        double m_real = 0;
        std::string m_text;
    };

    static constexpr int kMaxWidth = 64;      // wider fields are cut to this
    static constexpr int kMaxPrecision = 32;  // and so are longer precisions

    // The text with its directives filled in; "%%" gives "%", and a "%" that starts no known directive
    // is kept as it stands.
    static std::string Format(const std::string& format, std::initializer_list<Arg> args);
    // The same, the format being the language text of the key.
    static std::string FormatKey(const std::string& key, std::initializer_list<Arg> args);
};
