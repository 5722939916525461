// "Display Model Planograms and Segment Templates": the wizard page of a location-specific
// instance. For each chosen merchandise x store combination it lists, read-only, the sections
// of the store that hold the member on the automation layer with the current model planogram
// of each and its segment template, and records the sections in the sheet, from which the
// save writes the instance's target planograms. A section with two planograms of one start
// date stops the page: the instance stays incomplete.
#pragma once

#include "ModelingRecords.h"

#include "afxdlgs.h"

#include <memory>
#include <vector>

class CDatabase;
class CGXGridWnd;
class CModelingWizardSheet;

class CMLPDisplayPage : public CPropertyPage {
    DECLARE_DYNCREATE(CMLPDisplayPage)
public:
    enum { IDD = 499 };
    CMLPDisplayPage();
    explicit CMLPDisplayPage(CDatabase* pDatabase);
    ~CMLPDisplayPage() override;

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
    LRESULT OnWizardBack() override;

    // The grid over control 600: seven captioned columns, read-only; 0 when anything threw.
    int InitMLPGrid();
    // Rebuilds the rows and the sheet's sections for every combination; 0 without a
    // combination or cycle settings, or when a section's planograms overlap.
    int BuildQuery();
    // One combination's rows and sections from the formatted query; 0 after a database error
    // (shown), the rows read so far kept.
    int ExecuteQuery(const CString& sql, stSelMerchLoc& combination, std::vector<SectionInstance>& sections);
    // true when no section of the combination has two planograms with one start date; false
    // (told) when one has, or after a database error.
    bool CheckOverlapPOGs(long lStoreId, long lMerchId, long lMerchLevel, long lLayer, long lPeriodId);
    // 1 when the sheet already holds the section.
    int IsExisting(const SectionInstance& section) const;

    void EnableNextButton(int bEnable);
    void EnableBackButton(int bEnable);

    std::unique_ptr<CGXGridWnd> m_gridMLP;

private:
    CModelingWizardSheet* Sheet() const;

    CDatabase* m_pDb = nullptr;
};
