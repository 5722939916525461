// CPOGMaintenanceWizard: the five-page wizard in which a planner defines one planogram
// maintenance job (options, products, planograms, store locations, summary). It only defines
// the job: Finish writes the job, its product pairs, its planograms, its dated assignments and
// the request that asks for the run, in one transaction. The pages read one another's choices
// through its accessors; the caller reads them after ID_WIZFINISH.
#pragma once

#include "lifecycle/MaintenanceChoices.h"
#include "lifecycle/MaintenanceJobs.h"

#include "afxdlgs.h"

#include <vector>

class CLorvantiDb;
class CPOGMaintenanceOptions;
class CPOGMaintenanceSelectProducts;
class CPOGMaintenanceSelectPlanograms;
class CPOGMaintenanceSelectLocations;
class CPOGMaintenanceSummary;

class CPOGMaintenanceWizard : public CPropertySheet {
    DECLARE_DYNAMIC(CPOGMaintenanceWizard)
public:
    CPOGMaintenanceWizard(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    CPOGMaintenanceWizard(CLorvantiDb* pDb, LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    ~CPOGMaintenanceWizard() override;

    // The sheet's Back (12323) and Next (12324) buttons, when they exist.
    void EnableBackButton(BOOL bEnable);
    void EnableNextButton(BOOL bEnable);

    CString GetName() const;
    maintenance::PM_TYPE GetType() const;
    BOOL GetAutoApprove() const;
    BOOL GetNewVersion() const;
    COleDateTime GetEffectiveDate() const;
    std::vector<stProduct> GetOutgoingProducts() const;
    std::vector<stProduct> GetIncomingProducts() const;
    // The included planograms, as the planograms page's Next took them.
    std::vector<stPlanogram> GetPlanograms() const;
    // The included assignments, as the locations page's Next took them.
    std::vector<stAssignment> GetAssignments() const;
    // The assignments with their effective dates, as Finish took them.
    std::vector<stAssignment> GetDatedAssignments() const;
    BOOL IsRunNow() const;
    // The job written by the last Save.
    long GetJobID() const { return m_lJobId; }

    // Every statement of the wizard and its pages goes to the SQL trace first.
    void SaveSQL(const CString& sql) const;
    // TRUE, after message 4058 with the busy planograms, when an included planogram takes part
    // in another unfinished job (and after a reported database error); FALSE when the job may
    // go on.
    BOOL PlanogramInExistingJob(const std::vector<stPlanogram>& planograms);
    // Writes job, products, job items, assignments and request in one transaction; a database
    // error is reported, rolled back, and FALSE comes back.
    BOOL Save();

    CPOGMaintenanceOptions* m_pOptions = nullptr;
    CPOGMaintenanceSelectProducts* m_pProducts = nullptr;
    CPOGMaintenanceSelectPlanograms* m_pPlanograms = nullptr;
    CPOGMaintenanceSelectLocations* m_pLocations = nullptr;
    CPOGMaintenanceSummary* m_pSummary = nullptr;

protected:
    BOOL OnInitDialog() override;
    DECLARE_MESSAGE_MAP()

private:
    void Initialize() {}
    // The five pages on the wizard's database, without Help, and the wizard mode.
    void Construct();
    void EnableSheetButton(int id, BOOL bEnable);
    // The statements of Save, in their order, inside its transaction.
    void WriteJob();

    CLorvantiDb* m_pDb = nullptr;
    long m_lJobId = 0;
};
