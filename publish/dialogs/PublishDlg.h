// CPublishDlg: the Distribute Package dialog. The user picks a location, a distribution
// package, a destination set, for non-web sets the planograms' status and set dates, and
// whether the distribution runs now or later in batch. OK checks the choice, asks for
// confirmation, writes one row of tsydata.request and closes; the opener then calls
// Printviews, which runs a "Now" distribution at once. Openers construct it without parent,
// set the public fields, run it modally and keep the object until Printviews returned.
#pragma once

#include "afxcmn.h"
#include "afxwin.h"

#include <functional>
#include <memory>
#include <vector>

class CLocDataExtractor;
class CLorvantiDb;
class CRecordset;

// The kind of a destination set: what its rows deliver to; -1 for a set without rows.
enum DESTINATION_TYPE : int {
    DEST_NONE = -1,
    DEST_PRINTER = 0,
    DEST_FILE = 1,
    DEST_EMAIL = 2,
    DEST_WEB = 3,
};

class CPublishDlg : public CDialog {
public:
    enum { IDD = 1001 };

    explicit CPublishDlg(CWnd* pParent = nullptr);
    ~CPublishDlg() override;

    // Set by openers before DoModal.
    int m_nLevel;                 // location level 1 to 7; -1 when none is chosen
    long m_lLocationId;           // the location at that level
    CString m_strLocationName;    // shown after the level's name; empty when none
    BYTE m_bSkipFileLevelCheck;   // nonzero: OK skips the file level's template check
    CTime m_tmRequest;            // when the request was asked for; 0: when OK writes it
    BYTE m_bPlanogram = 0;        // the location is a model planogram's section (kind "M")

    void SetPogMasterId(long lPogMasterId) { m_lPogMasterId = lPogMasterId; }
    long GetPogMasterId() const { return m_lPogMasterId; }

    // After DoModal returned IDOK: runs the distribution at once when "Now" was chosen.
    void Printviews();
    // Writes the request row of the choice (called by OK); false without a package.
    bool AddRequest();
    // False, after saying so, when a user without print privilege distributes above stores.
    bool CheckPriveleges();
    // Lets the database flag the planograms that changed in the chosen period and location.
    bool Call_p_flag_changed_plans();
    // The type of the selected destination set, with the file type and the two parameters
    // of the row the reading stopped at (its first web row, else its last row).
    DESTINATION_TYPE GetDestType(CString& strFileType, CString& strParam1, CString& strParam2);

    // List fillers: the packages and the destination sets of a scope code (0 to 7), and both
    // lists again, without scope, after the package or destination dialog.
    void PopulatePrintsetComboBox(int nScope);
    void PopulateDestinationCombobox(int nScope);
    void dlgrefresh();
    void desrefresh();
    // The user's default package and destination set names from the user preferences.
    void GetDefaultPrintSetName();
    void GetDefaultDestinationName();
    // The planogram status list and date pickers for the selected destination set.
    void UpdatePOGControls();
    void EnablePOGControls(bool bNonWeb);
    // The scope codes of the package and destination boxes, and the condition of a code on
    // a table aliased a.
    int GetButtonState();
    int GetButtonStateDestination();
    CString SetFilter(int nScope);
    // The Properties button of the package (destination) list: "Properties..." and disabled.
    void SetupChange();
    void SetupDestinationChange();
    static int GetNoDaysInMth(int nMonth, int nYear);
    static bool ValidateFormatMask(const CString& strText);
    void ShowPrintSetNameInCombo() {}

    // State read by the opener and by tests.
    int m_nJobId;                       // the job of the written request; -1 before OK
    CString m_strRunMode;               // "1" now, "2" later (batch)
    CString m_strPogStatusType;         // the planogram status type code of the request
    CString m_strPrintsetId;
    CString m_strDestinationSetId;      // empty for the store default entry
    CTime m_tmFrom, m_tmTo;             // the set-date range

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    afx_msg void OnButtonLocation();
    afx_msg void OnButtonSetup();
    afx_msg void OnSetfocusPackage();
    afx_msg void OnSelchangePackage();
    afx_msg void OnKillfocusPackage();
    afx_msg void OnLogonUser();
    afx_msg void OnLogonGroup();
    afx_msg void OnLogonGlobal();
    afx_msg void OnSetfocusDestination();
    afx_msg void OnSelchangeDestination();
    afx_msg void OnKillfocusDestination();
    afx_msg void OnDestinationUser();
    afx_msg void OnDestinationGroup();
    afx_msg void OnDestinationGlobal();
    afx_msg void OnButtonDestinationSetup();
    afx_msg void OnSetfocusComboDatetype();
    afx_msg void OnSelchangeComboDatetype();
    afx_msg void OnRadioNow();
    afx_msg void OnRadioBatch();
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    // A destination set entry: its name and id.
    struct DestinationEntry {
        CString name;
        CString id;
    };
    // The store of a location at level 4 to 7.
    struct StoreRow {
        CTime lastSetDate;
        CTime newSetDate;
        long destinationSetId = 0;
    };

    void Initialize();
    bool ReadStore(StoreRow& store);
    std::vector<DestinationEntry> StoreDestinationSets(long lSetId);
    std::vector<DestinationEntry> DestinationSets(const CString& condition);
    std::vector<DestinationEntry> ReadDestinationEntries(LPCTSTR lpszSQL);
    // Hands each row of the statement to onRow until it returns false; a database error is
    // shown and ends the walk.
    void ForEachRow(LPCTSTR lpszSQL, const std::function<bool(CRecordset&)>& onRow);
    void AddDestination(const DestinationEntry& entry);
    void AddPackages(LPCTSTR lpszSQL);
    void ClearPackages();
    void ClearDestinations();
    CString DefaultName(LPCTSTR lpszKey, const CString& current);
    bool PackageHasContentFrom(int nLevel);
    bool PackageHasContentAt(int nLevel);
    bool SetHasNoDestination();
    int SelectedStatusItem();
    CString FirstValue(LPCTSTR lpszSQL, LPCTSTR lpszField);
    static CString StatusCode(int nItem, bool bWeb);
    static CString LevelName(int nLevel);
    CLorvantiDb* Db() const;

    long m_lPogMasterId;

    CComboBox m_ctlPackage;
    CComboBox m_ctlDestination;
    CComboBox m_ctlStatus;
    CDateTimeCtrl m_ctlFrom;
    CDateTimeCtrl m_ctlTo;

    std::vector<CString> m_astrPrintsetIds;
    std::vector<CString> m_astrDestinationSetIds;
    CTime m_tmDefaultFrom, m_tmDefaultTo;
    CString m_strDefaultPrintSetName;
    CString m_strDefaultDestinationName;
    CString m_strReturnedPrintsetId;
    // The location picker's data, made at the first pick and kept until the window goes.
    std::unique_ptr<CLocDataExtractor> m_pLocDataExtractor;
    int m_nFocusMark;

    // Exchanged values.
    CString m_strPackage;
    CString m_strDestination;
    int m_nRunRadio;
    int m_nStatusIndex;
    CString m_strLocation;
};
