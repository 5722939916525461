// A database of the suite with the system's schema, a connection to it, and the results rows
// of the tests, made anew before every test.
#pragma once

#include "AutoOutcome.h"

#include "afxdb.h"

#include "SchemaDatabase.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

class StoreFixture : public ::testing::Test {
protected:
    // Store 10 holds rows of merchandise 500 at levels 12 and 13 and merchandise 600 at level
    // 12 (plan type 0), and a layout row of merchandise 500 at level 12 (plan type 1). Row 1
    // carries a value in every integer column, row 2 NULL in every nullable one.
    static constexpr int kStore = 10;
    static constexpr int kMerch = 500;
    static constexpr int kOtherMerch = 600;

    static void SetUpTestSuite()
    {
        s_database = std::make_unique<testsupport::PgTestDatabase>(testsupport::PgServer::FromEnvironment(),
                                                                   testsupport::SchemaTemplate());
        s_db = std::make_unique<CDatabase>();
        s_db->OpenEx(s_database->ConnectString().c_str(), CDatabase::noOdbcDialog);
    }
    static void TearDownTestSuite()
    {
        s_db.reset();
        s_database.reset();
    }

    void SetUp() override
    {
        Execute("DELETE FROM tsydata.auto_results;"
                "DELETE FROM tsyapp.tsy_user; DELETE FROM tsyapp.userpref;"
                "DELETE FROM tsyapp.key_counter WHERE key_no = 1104;"
                "INSERT INTO tsyapp.tsy_user (tsy_user_id, userident) VALUES (3, 'GA'), (7, 'PLANNER');"
                "INSERT INTO tsydata.auto_results (auto_results_id, lv4loc_id, merch_id, merch_level, "
                "  plan_type_id, period_lkup_id, lvxloc_id, lv7loc_id, segment_count, sub_asst_avail, "
                "  replan_merch_grp, in_scope_auto, status_id, approval_status, bpt_id, auto_failure_id, "
                "  score_id, time_id, time_level, auto_prod_fill_mode, auto_gap_mode, auto_min_gap_width, "
                "  profile_id, error_code, error_message, avail_lin_meters) VALUES "
                "(1, 10, 500, 12, 0, 41, 42, 43, 44, 1, 1, 1, 45, 1, 46, 47, 48, 49, 50, 1, 1, 0.025, 51, "
                "  52, 'failed', 3.5),"
                "(2, 10, 500, 13, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
                "  NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),"
                "(3, 10, 600, 12, 0, 41, 0, 0, 0, 0, 0, 1, 1, 0, 0, 6, 0, 49, 50, 0, 0, 0, NULL, 9, "
                "  'again', 1.5),"
                "(4, 10, 500, 12, 1, 61, 0, 0, 0, 0, 0, 1, 1, 0, 0, 6, 0, 49, 50, 0, 0, 0, NULL, NULL, "
                "  NULL, NULL)");
    }

    static std::string Query(const std::string& sql) { return s_database->QueryValue(sql); }
    static void Execute(const std::string& sql) { s_database->Execute(sql); }
    // One column of a results row by its id, as text.
    static std::string Column(int id, const std::string& column)
    {
        return Query("SELECT " + column + " FROM tsydata.auto_results WHERE auto_results_id = " + std::to_string(id));
    }
    static void SetSetting(const std::string& key, const std::string& value)
    {
        Execute("DELETE FROM tsyapp.userpref WHERE tsy_user_id = -1 AND key_1 = '" + key +
                "'; INSERT INTO tsyapp.userpref VALUES (-1, '" + key + "', '" + value + "')");
    }
    // The number of connections to the suite's database, the set-up statements' own aside. A
    // closed connection's server process leaves the list a moment after the close returns: the
    // count is taken once it holds for a tenth of a second.
    static int Connections()
    {
        const std::string count = std::string("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database()"
                                              " AND application_name <> '") +
                                  testsupport::PgTestDatabase::kSetupApplicationName + "'";
        int seen = std::stoi(Query(count));
        for (int i = 0; i < 50; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            const int again = std::stoi(Query(count));
            if (again == seen)
                break;
            seen = again;
        }
        return seen;
    }

    static inline std::unique_ptr<testsupport::PgTestDatabase> s_database;
    static inline std::unique_ptr<CDatabase> s_db;
};
