// The rows of StoreFixture with the planograms behind them.
#pragma once

#include "StoreFixture.h"

// The results rows of StoreFixture with their planograms: the automation layer is 2; the
// group (10, 500, 12) has model planograms 200, 201 and 203 on links 100, 101 and 103 in
// layer 2 and 204 on link 104 in layer 1; group (10, 600, 12), unapproved, shares link 101
// with model 211. Each link has one current planogram-master row (1000, 1001, 1003, 1004)
// planned today, starting 10 days ahead (1003: 5 days), in period 41 (30 days either side).
class ApprovalFixture : public StoreFixture {
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        Execute("DELETE FROM tsyapp.tess_config; DELETE FROM tsyapp.period_lkup; DELETE FROM tsydata.lv4loc;"
                "DELETE FROM tsydata.lv7loc; DELETE FROM tsydata.pogmaster;"
                "INSERT INTO tsyapp.tess_config (config_id, auto_cycle_layer) VALUES (1, 2);"
                "INSERT INTO tsyapp.period_lkup (period_lkup_id, period_start_date, period_end_date) "
                "  VALUES (41, current_date - 30, current_date + 30);"
                "INSERT INTO tsydata.lv4loc (lv4loc_id) VALUES (10);"
                "INSERT INTO tsydata.lv7loc (lv7loc_id, record_type, lv4loc_id, merch_id, merch_level, layer, "
                "  loc_link_id) VALUES (200, 'M', 10, 500, 12, 2, 100), (201, 'M', 10, 500, 12, 2, 101),"
                "  (203, 'M', 10, 500, 12, 2, 103), (204, 'M', 10, 500, 12, 1, 104),"
                "  (211, 'M', 10, 600, 12, 2, 101);"
                "INSERT INTO tsydata.pogmaster (pog_master_id, pog_model_id, live_lv7loc_id, pog_lv4loc_id, "
                "  pog_planned_start, pog_actual_start) VALUES"
                "  (1000, 200, 100, 10, current_date, current_date + 10),"
                "  (1001, 201, 101, 10, current_date, current_date + 10),"
                "  (1003, 203, 103, 10, current_date, current_date + 5),"
                "  (1004, 204, 104, 10, current_date, current_date + 10)");
    }

    // "approval status,approved by,approval date is today,exception" of a planogram-master row.
    static std::string Approval(int pogMasterId)
    {
        return Query("SELECT approval_status || ',' || coalesce(approved_by::text, 'NULL') || ',' || "
                     "coalesce((approval_date = current_date)::text, 'NULL') || ',' || appr_exception "
                     "FROM tsydata.pogmaster WHERE pog_master_id = " +
                     std::to_string(pogMasterId));
    }
    static std::string Flags(const std::string& column)
    {
        return Query("SELECT string_agg(lv7loc_id || '=' || coalesce(" + column +
                     "::text, '-'), ' ' ORDER BY lv7loc_id) FROM tsydata.lv7loc");
    }
    // "approval,status,failure,error code,error message" of a results row.
    static std::string Result(int id)
    {
        return Column(id, "approval_status || ',' || coalesce(status_id::text, '-') || ',' || "
                          "coalesce(auto_failure_id::text, '-') || ',' || coalesce(error_code::text, '-') || ',' "
                          "|| coalesce(error_message, '-')");
    }
};
