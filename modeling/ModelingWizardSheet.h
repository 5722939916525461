// The modeling wizard: the property sheet, in wizard mode, with which a planner sets up a new
// modeling instance or edits a stored one. It owns every selection the pages make (the pages
// reach it as their parent and read and write its members directly) and loads a stored
// instance into them.
#pragma once

#include "ModelingRecords.h"

#include "dialog/PropertySheet.h"

#include <array>
#include <list>
#include <map>
#include <memory>
#include <utility>

class CDatabase;

class CModelingWizardSheet : public CPropertySheet {
    DECLARE_DYNAMIC(CModelingWizardSheet)
public:
    // Reads the automation cycle's layer and period from the configuration; a database error
    // is reported and the defaults (period 0, layer -1) stay.
    CModelingWizardSheet(CDatabase* pDatabase, LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    ~CModelingWizardSheet() override;

    void SetModelingWizardMode(WizardSheet_Mode mode) { m_eWizardMode = mode; }
    WizardSheet_Mode GetModelingWizardMode() const { return m_eWizardMode; }

    // Fills every selection from the stored instance: its rows, their member BPTs, the header,
    // the cycle settings, the master assortment versions, the sections and the combinations.
    // 0 when a step fails (its message shown): a location-specific row without its automation
    // result shows 51939.
    BOOL Load(long lInstanceId);

    // Writes the selections as a stored instance: the instance row, one result row per
    // combination with its merchandise names and member BPTs, the aggregate assortments of a
    // location-independent instance, in one transaction (an edited instance replaced inside
    // it); then the sections' target rows with the section copy and the recommended facings.
    // Every outcome is told by a message; 1 when the instance was saved.
    BOOL Save();

    // Frees the chosen master assortment versions and combinations.
    void CleanLists();

    // The wizard's Back and Next buttons, when the sheet has them.
    void EnableBackButton(int bEnable);
    void EnableNextButton(int bEnable);

    // Setting it also makes the modeling options page reload.
    void SetMastAsstChangedFlag(int bChanged);
    int GetMastAsstChangedFlag() const { return m_bMastAsstChanged; }
    void SetUserChangedModelingMode(int bChanged) { m_bUserChangedModelingMode = bChanged; }
    int GetUserChangedModelingMode() const { return m_bUserChangedModelingMode; }
    void SetTreeNodeChecked(int bChecked) { m_bTreeNodeChecked = bChecked; }
    int GetTreeNodeChecked() const { return m_bTreeNodeChecked; }

    MastAsstMap& GetSelectedMasterAssortments() { return m_mapSelectedMastAssts; }
    // 1 when a chosen version is of the assortment.
    int IsMasterAssortmentSelected(long lAssortmentId) const;

    // Location-independent instances: the master assortments of the store that cover the
    // merchandise node, by assortment code, into out. The entries of out, or -1 on a database
    // error or for a location-specific instance.
    int GetMasterAssortmentsForStoreMerch(long lMerchId, int nMerchLevel, long lStoreId, MastAsstMap& out);
    // The plain assortments an aggregate assortment is made of, appended to out. The count of
    // out, or -1 on a database error.
    int GetMasterAssortmentsOfAggregate(long lAggregateId, std::list<long>& out);
    // Location-specific instances: merchandise node -> component assortment of an aggregate.
    // The entries of out, or -1 on a database error or for a location-independent instance.
    int GetMerchComponentsOfAggregate(long lAggregateId, std::map<long, long>& out);

    // Fills the version, name, code and plan period dates of the record's assortment; the
    // last row read wins.
    BOOL ReadMastAsstVersion(stMastAsstData& data);

    // The lowest merchandise level of the master assortments (AUTO_MERCH_LEVEL_LOW).
    static unsigned LowestAssortmentLevel();

    CDatabase* m_pDatabase;
    std::unique_ptr<stInstanceHeader> m_pInstanceHeader;
    std::unique_ptr<stCycleSettings> m_pCycleSettings;
    std::unique_ptr<int> m_pnNavigateForward;
    std::list<std::unique_ptr<stMastAsstData>> m_lstMastAsst;
    std::list<std::unique_ptr<stSelMerchLoc>> m_lstSelMerchLoc;
    std::list<long> m_lstInstanceMastAsstIds;
    MastAsstMap m_mapSelectedMastAssts;
    std::vector<InstanceItems> m_vecInstanceItems;
    std::vector<SectionInstance> m_vecSections;
    std::vector<CPropertyPage*> m_arrLocSpecificPages;
    std::vector<CPropertyPage*> m_arrLocIndependentPages;
    long m_lEditInstanceId = 0;
    long m_lNewInstanceId = 0;
    int m_nInstanceType = kLocationSpecific;
    CString m_strInstanceName;
    WizardSheet_Mode m_eWizardMode = WizardMode_New;
    BYTE m_bIncomplete = 0;
    int m_bMerchLocChanged = 0;
    int m_bOptionsReload = 0;
    int m_bMastAsstChanged = 0;
    int m_bUserChangedModelingMode = 0;
    int m_bTreeNodeChecked = 0;

private:
    void Initialize();
    void ReadCycleSettings();
    BOOL LoadItems(long lInstanceId);
    BOOL LoadMemberBpts();
    BOOL LoadHeader(long lInstanceId);
    BOOL LoadInstanceMastAsstIds(long lInstanceId);
    void LoadSections(long lInstanceId);
    BOOL LoadCombinations();
    BOOL BuildInstanceItems();
    void ValidateInstanceItems();
    bool IsAggregateItem(const InstanceItems& item) const;
    bool SectionsComplete() const;
    BOOL WriteInstanceRows();
    BOOL DeleteEditedInstance();
    BOOL ResolveInstanceName();
    BOOL WriteResultRows();
    // The names of the node (level 2 to 9) and its ancestors, parent first after the node's
    // own; empty names for other levels. Each node is read once per save.
    const std::array<CString, 9>& MerchNames(long lLevel, long lMerchId);
    // The aggregate assortment of a location-independent aggregate row, made of the chosen
    // master assortments among its components: the row's assortment and store assortment;
    // the store assortment, or -1 (shown).
    long CreateAggregateAssortment(InstanceItems& item);
    long CallAggregateAssortment(InstanceItems& item, long lBatch);
    BOOL WriteTargetRows();
    // Opens the targets' transaction, writes the target rows and copies the sections; FALSE
    // (rolled back, nCopyFailed shown when the copy failed) otherwise.
    BOOL BeginTargets(UINT nCopyFailed);
    BOOL WriteSpecificTargets();
    BOOL WriteIndependentTargets();

    std::map<std::pair<long, long>, std::array<CString, 9>> m_mapMerchNames;
    void EnableWizardButton(int nId, int bEnable);
};
