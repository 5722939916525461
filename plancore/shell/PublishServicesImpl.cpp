// The application's services to the publish library's dialogs.
#include "shell/PublishServicesImpl.h"

#include "shell/RivletApp.h"
#include "viewcfg/Bookmark.h"

#include "PublishServices.h"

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
    // The report page composer's dialog is not part of this program yet.
    bool CanEditReportPages() override { return false; }
    bool EditReportPage(CWnd*, CReportPageChoice&) override { return false; }
};

}  // namespace

void InstallPublishServices()
{
    static CAppPublishServices services;
    SetPublishServices(&services);
}
