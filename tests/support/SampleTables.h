// The sample data tables for tests: loaded once per test program, and rows added on top of them.
#pragma once
#include <string>

class CResTable;

namespace testenv {

// Loads the language tables and every data table of the built sample data the first time; true when they
// loaded (then and at every later call).
bool LoadSampleTablesOnce();

// Extra rows for a table, on top of the sample ones, given as plain CSV with its title row (a key the table
// already has is ignored).
bool AddTableRows(CResTable& table, const std::string& plain);

}  // namespace testenv
