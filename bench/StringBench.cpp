// The framework's CString in the work the program gives it most: statements built from
// formatted numbers and appended pieces, a word replaced, texts searched, cut, compared without
// case and split at a delimiter. Against the same work on std::string with snprintf, in turns,
// in one run; the goal is a ratio of at most 2.
#include "afx.h"

#include "InTurns.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>

namespace {

constexpr int kIds = 2000;

std::size_t g_stringSink = 0;

void WithCString()
{
    CString sql = "SELECT lv10loc_id, x_coord FROM tsydata.lv10loc WHERE lv7loc_id IN (";
    for (int i = 0; i < kIds; ++i) {
        CString id;
        id.Format("%s%d", i ? "," : "", 7000 + i);
        sql += id;
    }
    sql += ") ORDER BY x_coord";
    sql.Replace("x_coord", "y_coord");
    std::size_t found = 0;
    for (int start = 0, at; (at = sql.Find(',', start)) >= 0; start = at + 1)
        found += static_cast<std::size_t>(at);
    const CString head = sql.Left(40), tail = sql.Mid(sql.GetLength() - 20);
    found += head.CompareNoCase("select LV10LOC_ID, y_coord from TSYDATA.lv10loc where") == 0 ? 1 : 0;
    found += tail.GetLength();
    int start = 0;
    for (CString token = sql.Tokenize(",", start); !token.IsEmpty(); token = sql.Tokenize(",", start))
        found += static_cast<std::size_t>(token.GetLength());
    g_stringSink += found + static_cast<std::size_t>(sql.GetLength());
}

void WithStdString()
{
    std::string sql = "SELECT lv10loc_id, x_coord FROM tsydata.lv10loc WHERE lv7loc_id IN (";
    for (int i = 0; i < kIds; ++i) {
        char id[24];
        std::snprintf(id, sizeof id, "%s%d", i ? "," : "", 7000 + i);
        sql += id;
    }
    sql += ") ORDER BY x_coord";
    for (std::size_t at = 0; (at = sql.find("x_coord", at)) != std::string::npos; at += 7)
        sql.replace(at, 7, "y_coord");
    std::size_t found = 0;
    for (std::size_t start = 0, at; (at = sql.find(',', start)) != std::string::npos; start = at + 1)
        found += at;
    const std::string head = sql.substr(0, 40), tail = sql.substr(sql.size() - 20);
    found += strcasecmp(head.c_str(), "select LV10LOC_ID, y_coord from TSYDATA.lv10loc where") == 0 ? 1 : 0;
    found += tail.size();
    for (std::size_t start = 0; start < sql.size();) {
        const std::size_t end = sql.find(',', start);
        const std::size_t stop = end == std::string::npos ? sql.size() : end;
        found += stop - start;
        start = stop + 1;
    }
    g_stringSink += found + sql.size();
}

void StatementsInTurns(benchmark::State& state)
{
    TimeInTurns(state, WithCString, WithStdString);
    benchmark::DoNotOptimize(g_stringSink);
}
BENCHMARK(StatementsInTurns)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
