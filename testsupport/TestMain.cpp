#include "DialogHooks.h"
#include "PgTestDatabase.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Whether a name matches one of GoogleTest's ':'-separated patterns ('*' any run, '?' any one).
bool MatchesPatterns(const std::string& name, const std::string& patterns)
{
    size_t start = 0;
    while (start <= patterns.size()) {
        const size_t end = std::min(patterns.find(':', start), patterns.size());
        const std::string pattern = patterns.substr(start, end - start);
        // Iterative glob match with one backtracking point for the last '*'.
        size_t n = 0, p = 0, star = std::string::npos, mark = 0;
        while (n < name.size()) {
            if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
                ++n, ++p;
            } else if (p < pattern.size() && pattern[p] == '*') {
                star = p++, mark = n;
            } else if (star != std::string::npos) {
                p = star + 1, n = ++mark;
            } else {
                break;
            }
        }
        while (n == name.size() && p < pattern.size() && pattern[p] == '*')
            ++p;
        if (n == name.size() && p == pattern.size())
            return true;
        start = end + 1;
    }
    return false;
}

bool MatchesFilter(const std::string& name, const std::string& filter)
{
    const size_t dash = filter.find('-');
    const std::string positive = dash == std::string::npos ? filter : filter.substr(0, dash);
    const std::string negative = dash == std::string::npos ? std::string() : filter.substr(dash + 1);
    return MatchesPatterns(name, positive.empty() ? "*" : positive) &&
           (negative.empty() || !MatchesPatterns(name, negative));
}

// With OXEL_TEST_SHARDS and OXEL_TEST_SHARD_INDEX set, the process runs its share of the
// suites, whole: a suite's set-up (its database copy, its rows) is made once, in one process,
// not once in every share. The suites go largest first to the share with the fewest tests, the
// same in every process of the program.
void RunOnlyThisShardsSuites()
{
    const char* total = std::getenv("OXEL_TEST_SHARDS");
    const char* index = std::getenv("OXEL_TEST_SHARD_INDEX");
    if (!total || !index)
        return;
    const int shards = std::atoi(total), shard = std::atoi(index);
    if (shards <= 1 || shard < 0 || shard >= shards)
        return;
    const std::string filter = GTEST_FLAG_GET(filter);
    const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
    struct Suite {
        int order;
        int tests;
        std::vector<std::string> names;
    };
    std::vector<Suite> suites;
    for (int i = 0; i < unit.total_test_suite_count(); ++i) {
        const testing::TestSuite& suite = *unit.GetTestSuite(i);
        Suite chosen{i, 0, {}};
        for (int j = 0; j < suite.total_test_count(); ++j) {
            const std::string name = std::string(suite.name()) + "." + suite.GetTestInfo(j)->name();
            if (MatchesFilter(name, filter)) {
                chosen.names.push_back(name);
                ++chosen.tests;
            }
        }
        if (chosen.tests)
            suites.push_back(std::move(chosen));
    }
    std::stable_sort(suites.begin(), suites.end(), [](const Suite& a, const Suite& b) { return a.tests > b.tests; });
    std::vector<int> load(shards, 0);
    std::vector<const Suite*> mine;
    for (const Suite& suite : suites) {
        const int least = int(std::min_element(load.begin(), load.end()) - load.begin());
        load[least] += suite.tests;
        if (least == shard)
            mine.push_back(&suite);
    }
    // In the program's order, each test by its full name (the filter's own patterns kept out).
    std::sort(mine.begin(), mine.end(), [](const Suite* a, const Suite* b) { return a->order < b->order; });
    std::string own;
    for (const Suite* suite : mine)
        for (const std::string& name : suite->names)
            own += (own.empty() ? "" : ":") + name;
    // A share without a suite runs nothing.
    GTEST_FLAG_SET(filter, own.empty() ? "-*" : own);
}

}  // namespace

int main(int argc, char** argv)
{
    testsupport::SetUpProcessEnvironment();
    testsupport::DrawOnCallingThread();
    ::testing::InitGoogleTest(&argc, argv);
    RunOnlyThisShardsSuites();
    // Every message box and modal dialog of a test is scripted by it, or fails it.
    testsupport::InstallDialogHooks();
    int result = RUN_ALL_TESTS();
    testsupport::PgTestDatabase::DropProcessDatabase();
    return result;
}
