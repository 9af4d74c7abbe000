// The base of every data table and of every row: a table maps row keys to row objects of its own class.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

class ZqCsvLine;

class CResTable {
public:
    using RowMap = std::map<std::string, CResTable*>;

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
    const RowMap& GetStrData() const;
    const std::string& GetFileName() const;

protected:
    // Takes the row; it is freed (and false answered) when the key is already there.
    bool AddRow(const std::string& key, CResTable* row);

private:
    // What a table keeps besides its own fields. A row never loads or holds rows, so it carries only the
    // empty pointer: the many row objects of a table stay small.
    struct Store {
        RowMap rows;
        std::vector<CResTable*> added;  // the rows in the order they were added, which is how they are freed
        std::string fileName;
        RowMap::iterator insertHint = rows.end();  // where Load's row goes
    };
    Store& OwnStore();

    std::unique_ptr<Store> m_pStore;
};

// Typed lookup for a table whose rows are of class T.
template <class T>
const T* FindRow(const CResTable& table, const std::string& key) {
    return static_cast<const T*>(table.Find(key));
}
