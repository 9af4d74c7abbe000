// The base of every data table and of every row: a table maps row keys to row objects of its own class.
#pragma once
#include <map>
#include <string>

class ZqCsvLine;

class CResTable {
public:
    CResTable() = default;
    CResTable(const CResTable&) = delete;  // owns its rows
    CResTable& operator=(const CResTable&) = delete;
    virtual ~CResTable();

    // Adds one row built from the line under the key (called only for keys the table lacks).
    virtual void LoadLine(const ZqCsvLine& line, const std::string& key) = 0;

    // Stores the file name, parses the text (consumed; the named file when null) and adds a row for every
    // line after the first line holding an "ID" cell. False when the text does not parse or has no title row.
    bool Load(const std::string& fileName, std::string* text);
    CResTable* Find(const std::string& key) const;
    const std::map<std::string, CResTable*>& GetStrData() const { return m_mapStrData; }
    const std::string& GetFileName() const { return m_strFileName; }

protected:
    // Takes the row; it is freed (and false answered) when the key is already there.
    bool AddRow(const std::string& key, CResTable* row);

    std::map<std::string, CResTable*> m_mapStrData;
    std::string m_strFileName;

private:
    std::map<std::string, CResTable*>::iterator m_itInsertHint = m_mapStrData.end();  // where Load's row goes
};

// Typed lookup for a table whose rows are of class T.
template <class T>
const T* FindRow(const CResTable& table, const std::string& key) {
    return static_cast<const T*>(table.Find(key));
}
