// The saved overlays of the layouts and the saved overlay's text rows: COverlayFieldRecordSet, the record of one text of
// tsyapp.overflds (its font, text and encoded field runs), and CSavedOverlay, which copies an
// overlay item (CSavedOverlayItemInfo) into such a record and back. Report pages keep their
// pane texts in these rows.
#pragma once

#include "CfgSet.h"

#include "afxdb.h"

class CSavedOverlayItemInfo;

class COverlayFieldRecordSet : public CRecordset {
    DECLARE_DYNAMIC(COverlayFieldRecordSet)
public:
    // The table number of tsyapp.overflds: the id kind new rows take their keys from.
    enum { kTableType = 343 };

    // Not opened; Open with m_strFilter "overflds_id = ?" reads the row of m_lParamId.
    explicit COverlayFieldRecordSet(CDatabase* pDatabase);

    int GetTableType() const { return kTableType; }
    // Inserts the record's values as a new row (the 16 columns in table order).
    void InsertRow();

    long m_overflds_id = 0;
    long m_overlvls_id = 0;
    CString m_over_text;
    long m_font_height = 0;
    long m_font_weight = 0;
    long m_font_italic = 0;
    long m_font_underline = 0;
    long m_font_family = 0;
    CString m_font_facename;
    long m_i_encoded_cnt = 0;
    long m_b_print = 0;
    // The runs as five lists, element i of each describing run i (see CSavedOverlay).
    CString m_s_encoded;
    CString m_i_encoded_fld;
    CString m_i_starts;
    CString m_i_ends;
    CString m_b_presents;

    long m_lParamId = 0;  // the parameter of the filter

    CString GetDefaultConnect() override;
    CString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
};

// A saved overlay: a configuration set of type 17 holding a layout's texts and arrows for
// one hierarchy level (tsyapp.cfg_saved_overlays, its items in cfg_saved_overlay_items and
// their runs in cfg_saved_overlay_fields).
class CSavedOverlay : public CCfgSet {
    DECLARE_DYNAMIC(CSavedOverlay)
public:
    enum { kType = 17 };
    // A new empty overlay on the connection (id 0 until saved).
    explicit CSavedOverlay(CDatabase* pDb);
    CSavedOverlay(long id, const CString& name, CDatabase* pDb);
    // Deletes the items.
    ~CSavedOverlay() override;
    CSavedOverlay(const CSavedOverlay&) = delete;
    CSavedOverlay& operator=(const CSavedOverlay&) = delete;

    // The items in order (CSavedOverlayItemInfo pointers), owned by the overlay.
    CPtrArray& GetOverlayItems() { return m_aItems; }
    // Takes the item.
    void AddItem(CSavedOverlayItemInfo* pItem) { m_aItems.Add(pItem); }
    void ClearItems();
    int GetLevel() const { return m_nLevel; }
    void SetLevel(int level) { m_nLevel = level; }
    // Saves over the overlay of the id from now on (0: as a new one at the next save).
    void ReplaceId(long id) { SetId(id); }
    // Writes the overlay's row and items in one transaction; TRUE when written.
    BOOL Save(int bPrompt, int bReportErrors = 1) override;
    // Deletes the overlay's rows; TRUE when gone.
    BOOL Delete();
    // Reads the items of the overlay from the connection (the set's row is read by the
    // configuration manager); raises the database exception.
    void LoadItems();


    // The record's values from the item: text, font, runs (as lists), owner level and id.
    static void CopyDataToFieldRecordSet(COverlayFieldRecordSet* pSet, const CSavedOverlayItemInfo* pItem,
                                         long lLevelId, long lId);
    // The item's text, font and runs from the record. Lists that do not read back give no runs.
    static void CopyDataFromFieldRecordSet(const COverlayFieldRecordSet* pSet, CSavedOverlayItemInfo* pItem);

protected:
    void SaveContents(int level) override;

private:
    CPtrArray m_aItems;
    int m_nLevel = 0;
};
