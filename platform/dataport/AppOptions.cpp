/*
 * Holds the switches in one process-wide array indexed by Option, which the public accessors read
 * and write through Get and Set. Load and Save copy the saved part of that array from and to the
 * database for the user given to SetUser, so SetUser has to come first. A change made through a
 * setter stays in memory until Save is called.
 */
#include "AppOptions.h"

#include "LorvantiDb.h"
#include "SqlLiteral.h"

#include "afxdb.h"

#include <atomic>
#include <cstring>

namespace {

// The order ties each option to its entry in kNames. A new saved option goes before
// optMultipleAdd, with its name at the same position; a name left out at the end would leave a
// null entry.
enum Option {
    optMetric,
    optPhysical,
    optAdjustment,
    optBlowout,
    optCopyProducts,
    optIncludeAssignments,
    optAllChildren,
    optLayering,
    optLayerInTitle,
    optSideView,
    optPegHoles,
    optNotches,
    optStackLimitLine,
    optFillPage,
    optSaveSQL,
    optMultipleAdd,  // last: the one option that is not saved
    optCount
};

// The names the options are saved under, in Option order.
const char* const kNames[optMultipleAdd] = {
    "METRIC", "PHYSICAL", "ADJUSTMENT", "BLOWOUT", "COPY_PRODUCTS", "INCLUDE_ASSIGNMENTS",
    "ALL_CHILDREN", "LAYERING", "LAYER_IN_TITLE", "SIDE_VIEW", "PEG_HOLES", "NOTCHES",
    "STACK_LIMIT_LINE", "FILL_PAGE", "SAVE_SQL",
};

// Each switch is atomic by itself, but there is no lock over the set, so a reader during Load can
// see some options already loaded and others still off.
std::atomic<BOOL> g_options[optCount];
std::atomic<long> g_user{0};

BOOL Get(Option option)
{
    return g_options[option].load();
}

void Set(Option option, BOOL bOn)
{
    // Any nonzero value is stored as TRUE, so Save writes just 1 or 0.
    g_options[option] = bOn ? TRUE : FALSE;
}

void SetSavedToDefaults()
{
    // Stops short of optMultipleAdd, which lets Load leave that mode alone.
    for (int option = 0; option < optMultipleAdd; ++option)
        g_options[option] = FALSE;
}

CDatabase* Connection(CDatabase* pDb)
{
    // A null argument falls back to the current connection; either one is returned only if it is
    // open.
    if (!pDb)
        pDb = CLorvantiDb::GetDB();
    return pDb && pDb->IsOpen() ? pDb : nullptr;
}

}  // namespace

void CAppOptions::SetUser(long lUserId)
{
    g_user = lUserId;
}

long CAppOptions::GetUser()
{
    return g_user;
}

BOOL CAppOptions::Load(CDatabase* pDb)
{
    // Runs before any check or query, so options without a row end up off, and so do all saved
    // ones when the load stops early.
    SetSavedToDefaults();
    pDb = Connection(pDb);
    // One copy serves both the check and the statement, so a SetUser in between can't change the
    // id.
    long user = g_user;
    if (!pDb || !user)
        return FALSE;
    CString sql = "SELECT option_name, option_value FROM tsyapp.app_options WHERE tsy_user_id = " +
                  CSqlLiteral::Number(user);
    CLorvantiDb::SaveSQL(sql);
    CRecordset rows(pDb);
    rows.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
    for (; !rows.IsEOF(); rows.MoveNext()) {
        CString name, value;
        rows.GetFieldValue(static_cast<short>(0), name);
        rows.GetFieldValue(static_cast<short>(1), value);
        // Rows with a name not in kNames are ignored. The value counts as a number: "1" or "2"
        // turns the option on, "0" or text without a leading number leaves it off.
        for (int option = 0; option < optMultipleAdd; ++option)
            if (name == kNames[option])
                Set(static_cast<Option>(option), atoi(value) != 0);
    }
    rows.Close();
    return TRUE;
}

BOOL CAppOptions::Save(CDatabase* pDb)
{
    pDb = Connection(pDb);
    long user = g_user;
    if (!pDb || !user)
        return FALSE;
    // Builds one row per saved option, 15 in all. For user 7 with only metric on, the first row
    // carries 7, METRIC and 1, the second 7, PHYSICAL and 0.
    CString sql = "INSERT INTO tsyapp.app_options (tsy_user_id, option_name, option_value) VALUES ";
    for (int option = 0; option < optMultipleAdd; ++option) {
        if (option)
            sql += ", ";
        sql += "(" + CSqlLiteral::Number(user) + ", " + CSqlLiteral::Text(kNames[option]) + ", " +
               CSqlLiteral::Number(static_cast<long>(Get(static_cast<Option>(option)))) + ")";
    }
    // From the second save on, the rows already exist; this clause updates them instead of failing
    // on the duplicate key. It relies on a unique key over tsy_user_id and option_name.
    sql += " ON CONFLICT (tsy_user_id, option_name) DO UPDATE SET option_value = EXCLUDED.option_value";
    CLorvantiDb::SaveSQL(sql);
    pDb->ExecuteSQL(sql);
    return TRUE;
}

void CAppOptions::SetDefaults()
{
    SetSavedToDefaults();
    // Unlike Load, a full reset also ends multiple-add mode.
    g_options[optMultipleAdd] = FALSE;
}

// The accessors below only touch memory, so they work without a connection or a user.
BOOL CAppOptions::Metric() { return Get(optMetric); }
void CAppOptions::SetMeasureToMetric(BOOL bMetric) { Set(optMetric, bMetric); }
BOOL CAppOptions::PhysicalOn() { return Get(optPhysical); }
void CAppOptions::SetPhysical(BOOL bOn) { Set(optPhysical, bOn); }
BOOL CAppOptions::AdjustmentOn() { return Get(optAdjustment); }
void CAppOptions::SetAdjustment(BOOL bOn) { Set(optAdjustment, bOn); }
BOOL CAppOptions::BlowOutOn() { return Get(optBlowout); }
void CAppOptions::SetBlowout(BOOL bOn) { Set(optBlowout, bOn); }
BOOL CAppOptions::CopyProductsOn() { return Get(optCopyProducts); }
void CAppOptions::SetCopyProducts(BOOL bOn) { Set(optCopyProducts, bOn); }
BOOL CAppOptions::IncludeAssignmentsOn() { return Get(optIncludeAssignments); }
void CAppOptions::SetIncludeAssignments(BOOL bOn) { Set(optIncludeAssignments, bOn); }
BOOL CAppOptions::AllChildren() { return Get(optAllChildren); }
void CAppOptions::SetAllChildren(BOOL bOn) { Set(optAllChildren, bOn); }
BOOL CAppOptions::LayeringOn() { return Get(optLayering); }
void CAppOptions::SetLayering(BOOL bOn) { Set(optLayering, bOn); }
BOOL CAppOptions::ShowLayerInTitle() { return Get(optLayerInTitle); }
void CAppOptions::SetShowLayerInTitle(BOOL bOn) { Set(optLayerInTitle, bOn); }
BOOL CAppOptions::DisplaySideViewOn() { return Get(optSideView); }
void CAppOptions::SetDisplaySideView(BOOL bOn) { Set(optSideView, bOn); }
BOOL CAppOptions::ViewPegHolesOn() { return Get(optPegHoles); }
void CAppOptions::SetViewPegholes(BOOL bOn) { Set(optPegHoles, bOn); }
BOOL CAppOptions::ViewNotchesOn() { return Get(optNotches); }
void CAppOptions::SetViewNotches(BOOL bOn) { Set(optNotches, bOn); }
BOOL CAppOptions::ViewStackLimitLineOn() { return Get(optStackLimitLine); }
void CAppOptions::SetViewStackLimitLine(BOOL bOn) { Set(optStackLimitLine, bOn); }
BOOL CAppOptions::FillPageOn() { return Get(optFillPage); }
void CAppOptions::SetFillPage(BOOL bOn) { Set(optFillPage, bOn); }
BOOL CAppOptions::SaveSQLOn() { return Get(optSaveSQL); }
void CAppOptions::SetSaveSQL(BOOL bOn) { Set(optSaveSQL, bOn); }
BOOL CAppOptions::MultipleAddOn() { return Get(optMultipleAdd); }
void CAppOptions::SetMultipleAdd(BOOL bOn) { Set(optMultipleAdd, bOn); }

// Calling this again later would discard loaded options and unsaved changes; the user id would
// stay.
BOOL __InitDataLayerDll()
{
    CAppOptions::SetDefaults();
    return TRUE;
}
