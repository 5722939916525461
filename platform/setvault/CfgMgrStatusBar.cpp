/*
 * Reads a status bar set in three steps: the set's row, the bars with their delimiters, then the
 * items, which are appended to the bars already in place. The public getters choose the row by id
 * or by the type's default and run the reader through GuardedRead, so the whole read happens under
 * one lock and a database error gives null.
 */
#include "CfgMgr.h"
#include "CfgMgrRead.h"

#include "StatusBarSet.h"

#include "Label.h"

#include "SqlLiteral.h"

#include <cstdlib>

CStatusBarSet* CCfgMgr::GetStatusBarSet(long id)
{
    return GuardedRead([&] { return ReadStatusBarSet(SetRowById(id)); });
}

CStatusBarSet* CCfgMgr::GetDefaultStatusBarSet(CFGMGR_TYPES type)
{
    return GuardedRead([&] { return ReadStatusBarSet(DefaultSetRow(type)); });
}

// Relies on its caller for the open connection, the lock and the handling of database exceptions.
// The set row's columns must be id, name and type, in that order.
CStatusBarSet* CCfgMgr::ReadStatusBarSet(const CString& sql)
{
    auto number = [](CRecordset& rows, short column) {
        CString value;
        rows.GetFieldValue(column, value);
        return std::atol(value);
    };
    std::unique_ptr<CStatusBarSet> pSet;
    {
        CRecordset rows(m_pDb);
        rows.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
        if (!rows.IsEOF()) {
            CString name;
            rows.GetFieldValue(static_cast<short>(1), name);
            pSet = std::make_unique<CStatusBarSet>(number(rows, 0), name, static_cast<CFGMGR_TYPES>(number(rows, 2)));
            pSet->SetDatabase(m_pDb);
        }
        rows.Close();
    }
    if (!pSet)
        return nullptr;
    // The same condition limits both the bar query and the item query to this set.
    const CString ofSet = " WHERE cfg_set_id = " + CSqlLiteral::Number(pSet->GetId());
    CRecordset bars(m_pDb);
    // No order is asked for, since each bar is stored under its own level.
    bars.Open(CRecordset::forwardOnly, "SELECT level_id, delimiter FROM tsyapp.cfg_status_bars" + ofSet, CRecordset::readOnly);
    for (; !bars.IsEOF(); bars.MoveNext()) {
        auto pBar = std::make_unique<FStatusBar>();
        CString delimiter;
        bars.GetFieldValue(static_cast<short>(1), delimiter);
        pBar->SetDelimiter(delimiter);
        pSet->SetStatusBar(static_cast<int>(number(bars, 0)), std::move(pBar));
    }
    bars.Close();
    CRecordset items(m_pDb);
    // Items are appended as they arrive, so item_pos in the sort order decides their sequence
    // within a bar.
    items.Open(CRecordset::forwardOnly,
               "SELECT level_id, item_type, item_text, field_id FROM tsyapp.cfg_status_bar_items" + ofSet +
                   " ORDER BY level_id, item_pos",
               CRecordset::readOnly);
    for (; !items.IsEOF(); items.MoveNext()) {
        const int level = static_cast<int>(number(items, 0));
        // Items of a level without its bar row are not a status bar: they are left out.
        if (!pSet->HasStatusBar(level))
            continue;
        FStatusBar* pBar = nullptr;
        pSet->GetStatusBar(level, pBar);
        CString text;
        items.GetFieldValue(static_cast<short>(2), text);
        // The field id is read for value items alone, and the text is used for string items alone.
        // An unknown item type adds nothing, and reading goes on with the next row.
        switch (number(items, 1)) {
        case FTextItemDefinition::ITEM_VALUE: pBar->AddValue(static_cast<WORD>(number(items, 3)), 0); break;
        case FTextItemDefinition::ITEM_STRING: pBar->AddString(text, 0); break;
        case FTextItemDefinition::ITEM_RETURN: pBar->AddReturn(1, 0); break;
        default: break;
        }
    }
    items.Close();
    return pSet.release();
}
