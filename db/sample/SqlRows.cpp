/*
 * Turns C++ values into SQL literals and gathers them as rows, grouped in blocks by table and
 * column list, until Write prints the blocks as INSERT statements. The map finds the block of a
 * new row, and the separate key list remembers first use, since the map alone would sort the
 * blocks by table name. Row values go out exactly as given, so callers pass them through the
 * literal helpers first.
 */
#include "SqlRows.h"

#include "SqlWriter.h"

#include <cstdio>
#include <sstream>
#include <stdexcept>

namespace sampledata {

const std::string Null = "NULL";

std::string Text(const std::string& text) { return schemagen::SqlText(text); }

std::string Num(long long value) { return std::to_string(value); }

// Ten significant digits without trailing zeros: 0.25 gives 0.25 and 2.0 gives 2.
std::string Num(double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.10g", value);
    return buffer;
}

std::string Date(int year, int month, int day)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "DATE '%04d-%02d-%02d'", year, month, day);
    return buffer;
}

void SqlRows::Add(const std::string& table, const std::vector<std::string>& columns,
                  const std::vector<std::string>& values)
{
    // Checked before anything is stored, so a refused row leaves no empty block behind.
    if (columns.size() != values.size())
        throw std::logic_error("row of " + table + " has " + std::to_string(values.size()) +
                               " values for " + std::to_string(columns.size()) + " columns");
    const Key key{table, columns};
    auto it = m_blocks.find(key);
    if (it == m_blocks.end()) {
        // The key goes into both containers together, which is why Write can look up each listed
        // key with at().
        m_order.push_back(key);
        it = m_blocks.emplace(key, Block{columns, {}}).first;
    }
    it->second.rows.push_back(values);
}

void SqlRows::Write(std::ostream& out) const
{
    for (const Key& key : m_order) {
        const std::string& table = key.table;
        const Block& block = m_blocks.at(key);
        // Blocks of a few hundred rows keep statements short.
        for (size_t first = 0; first < block.rows.size(); first += 200) {
            out << "INSERT INTO " << table << " (";
            for (size_t c = 0; c < block.columns.size(); ++c)
                out << (c ? ", " : "") << block.columns[c];
            out << ") VALUES\n";
            // 450 rows become statements of 200, 200 and 50.
            size_t last = std::min(block.rows.size(), first + 200);
            for (size_t r = first; r < last; ++r) {
                out << "  (";
                for (size_t c = 0; c < block.rows[r].size(); ++c)
                    out << (c ? ", " : "") << block.rows[r][c];
                out << (r + 1 < last ? "),\n" : ");\n");
            }
        }
    }
}

size_t SqlRows::Count(const std::string& table) const
{
    size_t rows = 0;
    for (const auto& [key, block] : m_blocks)
        if (key.table == table)
            rows += block.rows.size();
    return rows;
}

}  // namespace sampledata
