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

// Collects rows per table and column list and writes them as multi-row INSERTs, in the order
// each table and column list was first used.
class SqlRows {
public:
    // Adds one row. A row of a table with other columns than its earlier rows starts a block of
    // its own, written after the blocks already begun (rows that others refer to keep the
    // columns of their table's first rows).
    void Add(const std::string& table, const std::vector<std::string>& columns,
             const std::vector<std::string>& values);
    void Write(std::ostream& out) const;
    size_t Count(const std::string& table) const;

private:
    struct Block {
        std::vector<std::string> columns;
        std::vector<std::vector<std::string>> rows;
    };
    struct Key {
        std::string table;
        std::vector<std::string> columns;
        bool operator<(const Key& other) const
        {
            return table != other.table ? table < other.table : columns < other.columns;
        }
    };
    std::vector<Key> m_order;
    std::map<Key, Block> m_blocks;
};

}  // namespace sampledata
