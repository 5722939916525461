// The merchandise/time layers of merchandise layout planning: CManageLayersDlg lists the layers
// of the two layer time levels (tsyapp.layer_lkup with their seasons or periods), adds layers
// through CAddNewLayersDlg, removes layers no planogram section uses and writes both on Apply
// or OK; CopyMLPDialog copies one layer's objects into an empty layer of its time level on
// the server.
#pragma once

#include "afxwin.h"

#include "GXDefs.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

class CTessGridWnd;

// One level of the time hierarchy; id 0 marks a level without layer configuration.
struct stTimeLevel {
    long m_lId = 0;
    CString m_strName;
};

// The layer configuration of a time level: the merchandise level of its layers and the
// season or period type that selects its periods.
struct stLayerConfig {
    long m_lMerchLevel = 0;
    CString m_strTimeType;
};

// One layer as the dialog holds it. Id 0 while new. m_strRemove "Y": deleted at the next
// save; m_strDisplay "Y": a new layer has its row, "R": a removed layer chosen again.
struct stTimeLayers {
    long m_lLayerId = 0;
    CString m_strLayerName;
    long m_lTimeId = 0;
    long m_lTimeLevel = 0;
    CString m_strTimeLevelName;
    long m_lMerchLevel = 0;
    CString m_strMerchLevelName;
    CString m_strStartDate;
    CString m_strEndDate;
    CString m_strRemove;
    CString m_strDisplay;
};

// The row chosen for a copy: its five cell texts, its layer id and time level.
struct stSelectedLayer {
    CString m_strName;
    CString m_strTimeLevelName;
    CString m_strMerchLevelName;
    CString m_strStartDate;
    CString m_strEndDate;
    long m_lLayerId = 0;
    long m_lTimeLevel = 0;
};

class CManageLayersDlg : public CDialog {
public:
    enum { IDD = 511 };
    using CLayerList = std::vector<std::unique_ptr<stTimeLayers>>;

    explicit CManageLayersDlg(CWnd* pParent = nullptr);
    ~CManageLayersDlg() override;

    // The id of time level entry 0 or 1; id unchanged when the table is empty.
    void GetTimeLevelId(int index, long& id) const;
    CString GetTimeLevelName(int index) const;
    // The name of the time level id in the table; empty when it has none.
    CString FindTimeLevelName(long timeLevel) const;
    // The merchandise level of the layers of the time level id (entry 0's or entry 1's).
    long GetMerchLevel(long timeLevel) const;
    const std::vector<stTimeLevel>& GetTimeLevels() const { return m_TimeLevels; }
    const stLayerConfig& GetLayerConfig(int index) const { return m_Config[index ? 1 : 0]; }
    CLayerList& GetLayerList() { return m_Layers; }
    const stSelectedLayer& GetSelectedLayer() const { return m_Selected; }
    CTessGridWnd* GetGrid() const { return m_pGrid; }
    // The grid row of the layer whose period holds the server's date (0 when none).
    ROWCOL GetCurrentLayerRow() const { return m_nCurrentLayerRow; }

    // Writes the new layers and deletes the removed ones; FALSE with an empty list or after a
    // reported database error.
    BOOL SaveLayers();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

    afx_msg void OnAddLayer();
    afx_msg void OnRemoveLayer();
    afx_msg void OnCopyLayers();
    afx_msg void OnApply();
    afx_msg LRESULT OnGridSelect(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void InitGrid();
    BOOL LoadTimeLevels();
    BOOL LoadLayerConfig();
    void BuildLayerQuery();
    BOOL LoadLayers();
    // Appends a row per record (all) or per new or restored record; FALSE with no records.
    BOOL FillGrid(BOOL bAll);
    // The first row selected whole; 0 when none.
    ROWCOL FirstSelectedRow();
    stTimeLayers* RowLayer(ROWCOL nRow);
    // The number of planogram sections on the layer; FALSE after a reported error.
    BOOL CountLayerSections(long layerId, long& count);
    // A new layer id from the table's key counter (raises CDBException); 0 without a map.
    long GetNextLayerId();
    void RememberSelectedLayer(ROWCOL nRow);
    void EnableButton(UINT nID, BOOL bEnable);

    CTessGridWnd* m_pGrid = nullptr;  // the window of control 547; deletes itself
    std::vector<stTimeLevel> m_TimeLevels;
    stLayerConfig m_Config[2];
    CLayerList m_Layers;
    CString m_strLayerQuery;
    stSelectedLayer m_Selected;
    long m_lCurrentLayer = -1;
    ROWCOL m_nCurrentLayerRow = 0;
};

// A candidate period of the new layer dialog.
struct stNewLayers {
    BOOL m_bFuture = FALSE;
    long m_lCycleId = 0;
    long m_lTimeId = 0;
    CString m_strName;
    CString m_strStartDate;
    CString m_strEndDate;
};

class CAddNewLayersDlg : public CDialog {
public:
    enum { IDD = 487 };

    explicit CAddNewLayersDlg(CManageLayersDlg* pParent);
    ~CAddNewLayersDlg() override;

    const std::vector<std::unique_ptr<stNewLayers>>& GetCandidates() const { return m_Candidates; }
    // The proposed layer name of a candidate: its name cut to 15 characters, a blank and the
    // first four digits of its cycle.
    static CString ProposedName(const stNewLayers& candidate);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    afx_msg void OnTimeLevelChange();
    afx_msg void OnPeriodChange();
    afx_msg void OnNameChange();
    DECLARE_MESSAGE_MAP()

private:
    void FillTimeLevels();
    BOOL LoadCandidatePeriods();
    void FillPeriodList(long timeLevel);
    CString FormatPeriodEntry(const stNewLayers& candidate);
    BOOL RestoreRemovedLayer(long timeLevel, long merchLevel, const stNewLayers& candidate);
    long ChosenTimeLevel();

    CManageLayersDlg* m_pLayers;
    std::vector<std::unique_ptr<stNewLayers>> m_Candidates;
    int m_nTimeLevelIndex = 0;
    long m_lSeasonLevel = 0;
    long m_lSeasonMerchLevel = 0;
    long m_lPeriodLevel = 0;
    long m_lPeriodMerchLevel = 0;
    CComboBox m_timeLevelBox;
    CListBox m_periodList;
    CEdit m_layerName;
};

// A target layer of the copy dialog.
struct Layer {
    long m_lLayerId = 0;
    CString m_strLayerName;
    long m_lTimeLevel = 0;
    long m_lTimeId = 0;
    CString m_strStartDate;
    CString m_strEndDate;
};

class CopyMLPDialog : public CDialog {
public:
    enum { IDD = 488 };

    explicit CopyMLPDialog(CManageLayersDlg* pParent);

    long GetTargetLayerId() const { return m_lTargetLayerId; }
    long GetTargetTimeId() const { return m_lTargetTimeId; }
    // Runs the copy on the server; FALSE after a reported error.
    BOOL CopyLayer();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    afx_msg void OnTargetChange();
    DECLARE_MESSAGE_MAP()

private:
    void ShowSourceLayer();
    BOOL LoadTargetLayers();
    void FillTargetList();
    CString FormatTargetEntry(const Layer& layer);

    CManageLayersDlg* m_pLayers;
    std::map<int, Layer> m_Targets;
    long m_lTargetLayerId = 0;
    long m_lTargetTimeId = 0;
    long m_lSourceLayerId = 0;
    CListBox m_targetList;
};

class CStringArray;

class CLorvantiDb;

namespace layerdb {
// The application's connection; null without one.
CLorvantiDb* Connection();
// Runs a query forward-only on the application's connection and hands over each row's texts.
// Raises CDBException.
void ForEachRow(const CString& sql, int nColumns, const std::function<void(const CStringArray&)>& onRow);
// A stored date as the dialogs show it: the date alone in the user's locale.
CString DateText(const CString& stored);
// Shortens text one character at a time while its width in the window's font is at least
// limit pixels.
CString FitText(CWnd& wnd, CString text, int limit);
}  // namespace layerdb
