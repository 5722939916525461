// Rows of INSERT statements, with every value written as a SQL literal.
#pragma once

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace sampledata {

// A value as a SQL literal.
std::string Text(const std::string& text);  // quoted, quotes doubled
std::string Num(long long value);
inline std::string Num(int value) { return Num(static_cast<long long>(value)); }
std::string Num(double value);
std::string Date(int year, int month, int day);  // DATE 'YYYY-MM-DD'
extern const std::string Null;

// Collects rows per table and writes them as multi-row INSERTs, tables in first-use order.
class SqlRows {
public:
    // Adds one row; the column list of a table is fixed by its first row.
    void Add(const std::string& table, const std::vector<std::string>& columns,
             const std::vector<std::string>& values);
    void Write(std::ostream& out) const;
    size_t Count(const std::string& table) const;

private:
    struct Block {
        std::vector<std::string> columns;
        std::vector<std::vector<std::string>> rows;
    };
    std::vector<std::string> m_order;
    std::map<std::string, Block> m_blocks;
};

}  // namespace sampledata
