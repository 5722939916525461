// The application's services to the publish library's dialogs.
#include "shell/PublishServicesImpl.h"

#include "dbviews/FilterDlg.h"
#include "reportpages/MultiPaneManager.h"
#include "shell/RivletApp.h"
#include "viewcfg/Bookmark.h"
#include "viewcfg/CfgDlg.h"

#include "PublishServices.h"
#include "run/BatchData.h"
#include "SavedFilter.h"

namespace {

class CAppPublishServices : public CPublishServices {
public:
    CCfgMgr* GetCfgMgr() override
    {
        auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
        return pApp ? pApp->GetCfgMgr() : nullptr;
    }
    void GetReportPageNames(CStringArray& names) override
    {
        CBookmark lister(nullptr, 0);
        CObList found;
        lister.GetAllBookmarks(found, 7, TSVFVIEW_REPORT_PAGE, TRUE);
        for (POSITION pos = found.GetHeadPosition(); pos;) {
            auto* pSaved = static_cast<CSavedBookmarks*>(found.GetNext(pos));
            names.Add(pSaved->GetName());
            delete pSaved;
        }
    }
    void ShowHelp() override
    {
        if (auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp()))
            pApp->OnHelp();
    }
    bool CanEditReportPages() override { return true; }
    bool EditReportPage(CWnd* pParent, CReportPageChoice& choice) override
    {
        CMultiPaneManager dialog(pParent);
        dialog.SetReportName(choice.strReportName);
        if (choice.nOrientation == 1 || choice.nOrientation == 2)
            dialog.SetPageOrientation(choice.nOrientation);
        if (choice.nPrintOption >= 0 && choice.nPrintOption <= 2)
            dialog.SetPrintOption(static_cast<CMultiPaneManager::PRINT_OPTION>(choice.nPrintOption));
        if (dialog.DoModal() != IDOK)
            return false;
        choice.lReportId = dialog.GetReportID();
        choice.strReportName = dialog.GetReportName();
        choice.nOrientation = dialog.GetPageOrientation();
        choice.nPrintOption = dialog.GetPrintOption();
        return true;
    }
    CSavedFilter* EditFilter(CSavedFilter* pCopy, int level, unsigned long entity, CWnd* pParent) override
    {
        CFilterDlg dialog(pCopy, nullptr, nullptr, static_cast<HL_TYPE>(level), pParent);
        dialog.m_dwEntityMask = entity;
        dialog.m_bUseEntityMask = 1;
        if (dialog.DoModal() == IDOK)
            return dialog.m_pSavedFilter;
        delete dialog.m_pSavedFilter;
        return nullptr;
    }
    bool SelectFields(CGridCfg* pCfg, int level, CWnd* pParent, CFldList* pFields) override
    {
        CCfgDlg dialog(pCfg, static_cast<HL_TYPE>(level), HL_NONE, pParent, pFields, 1);
        return dialog.DoModal() == IDOK;
    }
    CFldList* CreateFieldList(int level, int flag) override
    {
        auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
        return pApp ? pApp->CreateFieldList(static_cast<HL_TYPE>(level), flag) : nullptr;
    }
    void GetHeaderAndFooter(const CBatchData* pEntry, CString& title, CString& storeText, CString& setDateText,
                            CString& pageText) override
    {
        auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
        if (!pApp)
            return;
        // The entry's page, as a printed view of the run sets it up.
        CDistrPageRecord record;
        if (pEntry) {
            record.level = static_cast<HL_TYPE>(pEntry->m_nLevel);
            record.code1 = pEntry->m_strUserId;
            record.code2 = pEntry->m_strName;
            record.setDate = pEntry->m_strDate;
            record.pageNumber = pEntry->m_nFileGroup;
        }
        CDistrPageRecord* pSavedPage = pApp->m_pDistrPage;
        const CString savedTitle = pApp->m_strDistrTitle;
        const int savedCount = pApp->m_nDistrPageCount;
        if (pEntry) {
            pApp->m_pDistrPage = &record;
            pApp->m_strDistrTitle = pEntry->m_strViewName;
            pApp->m_nDistrPageCount = 0;
        }
        pApp->GetHeaderAndFooter(title, storeText, setDateText, pageText);
        pApp->m_pDistrPage = pSavedPage;
        pApp->m_strDistrTitle = savedTitle;
        pApp->m_nDistrPageCount = savedCount;
    }
};

}  // namespace

void InstallPublishServices()
{
    static CAppPublishServices services;
    SetPublishServices(&services);
}
