// The text of a table cell as a row keeps it: a pointer and a length, always zero-terminated, nothing to
// free. A row filled by its table's load views the text the table keeps (the table keeps every text it loaded
// for as long as it lives). Any other text put into a field (a literal, a std::string, a field of another
// table) is copied once into a store that lives as long as the program, equal texts sharing one copy, so a
// field never points at text that goes away before the field.
#pragma once
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

class ZqCsvLine;
class TableText;

// A cell of a line that the reader's owner keeps (or not): what a loading row assigns to its text fields.
class TableCell {
public:
    std::string_view View() const { return m_text; }

private:
    friend class ZqCsvLine;
    friend class TableText;
    TableCell(std::string_view text, bool kept) : m_text(text), m_kept(kept) {}

    std::string_view m_text;
    bool m_kept;  // the bytes live as long as the table the row goes into and end in a zero byte
};

class TableText {
public:
    static constexpr size_t npos = std::string::npos;

    TableText() = default;
    TableText(const TableText& other) { CopyFrom(other); }
    TableText(const char* text) { Own(text ? std::string_view(text) : std::string_view()); }  // NOLINT
    TableText(const std::string& text) { Own(text); }                                         // NOLINT
    explicit TableText(std::string_view text) { Own(text); }

    TableText& operator=(const TableText& other) {
        if (this != &other) CopyFrom(other);
        return *this;
    }
    TableText& operator=(const char* text) {
        Own(text ? std::string_view(text) : std::string_view());
        return *this;
    }
    TableText& operator=(const std::string& text) {
        Own(text);
        return *this;
    }
    TableText& operator=(std::string_view text) {
        Own(text);
        return *this;
    }
    TableText& operator=(const TableCell& cell) {
        if (cell.m_kept)
            View(cell.m_text, false);
        else
            Own(cell.m_text);
        return *this;
    }

    const char* c_str() const { return m_pText; }
    const char* data() const { return m_pText; }
    size_t size() const { return m_nSize; }
    size_t length() const { return m_nSize; }
    bool empty() const { return m_nSize == 0; }
    const char* begin() const { return m_pText; }
    const char* end() const { return m_pText + m_nSize; }
    char operator[](size_t index) const { return m_pText[index]; }

    std::string_view view() const { return std::string_view(m_pText, m_nSize); }
    std::string str() const { return std::string(m_pText, m_nSize); }
    operator std::string_view() const { return view(); }  // NOLINT: reads like the string it replaces
    operator std::string() const { return str(); }        // NOLINT

    size_t find(std::string_view what, size_t from = 0) const { return view().find(what, from); }
    size_t find(char what, size_t from = 0) const { return view().find(what, from); }
    size_t rfind(std::string_view what, size_t from = npos) const { return view().rfind(what, from); }
    size_t rfind(char what, size_t from = npos) const { return view().rfind(what, from); }
    std::string substr(size_t from = 0, size_t count = npos) const {
        return std::string(view().substr(from, count));
    }
    int compare(std::string_view other) const { return view().compare(other); }

    // Whether the text lives as long as the program (copies of it are then views too).
    bool Lasting() const { return m_bLasting; }

    // Comparisons and joins read like those of std::string. They are found only for an operand of this type,
    // so they never take part in comparisons of other texts.
    friend bool operator==(const TableText& a, const TableText& b) { return a.view() == b.view(); }
    friend bool operator==(const TableText& a, std::string_view b) { return a.view() == b; }
    friend bool operator==(std::string_view a, const TableText& b) { return a == b.view(); }
    friend bool operator==(const TableText& a, const std::string& b) { return a.view() == b; }
    friend bool operator==(const std::string& a, const TableText& b) { return a == b.view(); }
    friend bool operator==(const TableText& a, const char* b) { return a.view() == b; }
    friend bool operator==(const char* a, const TableText& b) { return a == b.view(); }
    friend bool operator!=(const TableText& a, const TableText& b) { return !(a == b); }
    friend bool operator!=(const TableText& a, std::string_view b) { return !(a == b); }
    friend bool operator!=(std::string_view a, const TableText& b) { return !(a == b); }
    friend bool operator!=(const TableText& a, const std::string& b) { return !(a == b); }
    friend bool operator!=(const std::string& a, const TableText& b) { return !(a == b); }
    friend bool operator!=(const TableText& a, const char* b) { return !(a == b); }
    friend bool operator!=(const char* a, const TableText& b) { return !(a == b); }
    friend bool operator<(const TableText& a, const TableText& b) { return a.view() < b.view(); }
    friend std::string operator+(const TableText& a, const TableText& b) { return a.str().append(b.view()); }
    friend std::string operator+(const TableText& a, std::string_view b) { return a.str().append(b); }
    friend std::string operator+(const TableText& a, const std::string& b) { return a.str().append(b); }
    friend std::string operator+(const TableText& a, const char* b) { return a.str().append(b); }
    friend std::string operator+(const TableText& a, char b) { return a.str() + b; }
    friend std::string operator+(const std::string& a, const TableText& b) {
        return std::string(a).append(b.view());
    }
    friend std::string operator+(std::string&& a, const TableText& b) {
        return std::move(a.append(b.view()));
    }
    friend std::string operator+(const char* a, const TableText& b) {
        return std::string(a).append(b.view());
    }
    friend std::ostream& operator<<(std::ostream& out, const TableText& text);

private:
    void View(std::string_view text, bool lasting) {
        m_pText = text.data();
        m_nSize = static_cast<uint32_t>(text.size());
        m_bLasting = lasting;
    }
    void CopyFrom(const TableText& other) {
        if (other.m_bLasting)
            View(other.view(), true);
        else
            Own(other.view());
    }
    void Own(std::string_view text);  // points at the lasting copy of the text

    const char* m_pText = "";
    uint32_t m_nSize = 0;
    bool m_bLasting = true;
};
