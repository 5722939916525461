// The kit's export table and its entries: the designer, the runs kept by handle, the forms
// folder.
#include "ReportKit.h"

#include "RkDesigner.h"
#include "RkForm.h"
#include "RkRun.h"

#include <cstring>
#include <map>
#include <memory>

namespace {

struct RkRuns {
    std::map<long, std::unique_ptr<CRkRun>> runs;
    long lastHandle = 0;
};

RkRuns& KitRuns()
{
    static RkRuns runs;
    return runs;
}

int RkDesign(RkDesignBlock* pBlock)
{
    if (!pBlock)
        return 0;
    CRkDesigner designer(pBlock);
    return designer.DoModal() == IDOK ? 1 : 0;
}

int RkStartReport(RkRunBlock* pBlock)
{
    if (!pBlock)
        return CRkForm::Unreadable;
    const size_t length = strnlen(pBlock->formFile, sizeof pBlock->formFile - 1);
    CRkForm form;
    const CRkForm::Result result = form.Read(std::string(pBlock->formFile, length));
    if (result != CRkForm::Ok)
        return result;
    // One report at a time: a report still shown from the last run goes.
    KitRuns().runs.clear();
    const long handle = ++KitRuns().lastHandle;
    auto run = std::make_unique<CRkRun>(std::move(form), *pBlock, handle);
    pBlock->fields = run->Fields().data();
    pBlock->fieldCount = int(run->Fields().size());
    pBlock->sorts = run->Sorts().data();
    pBlock->sortCount = int(run->Sorts().size());
    pBlock->handle = handle;
    KitRuns().runs[handle] = std::move(run);
    return CRkForm::Ok;
}

int RkPutRow(long handle)
{
    CRkRun* pRun = RkFindRun(handle);
    return pRun ? int(pRun->TakeRow()) : 1;
}

int RkEndReport(long handle)
{
    CRkRun* pRun = RkFindRun(handle);
    if (!pRun)
        return -1;
    pRun->Show();
    if (!pRun->Frame())
        KitRuns().runs.erase(handle);
    return 0;
}

int RkSetFormsFolder(const char* folder)
{
    RkFormsFolder() = folder ? folder : "";
    return 1;
}

const char* RkGetFormsFolder() { return RkFormsFolder().c_str(); }

template <class Entry>
FARPROC RkProc(Entry entry)
{
    return reinterpret_cast<FARPROC>(entry);
}

}  // namespace

std::string& RkFormsFolder()
{
    static std::string folder;
    return folder;
}

void RkForgetRun(long handle) { KitRuns().runs.erase(handle); }

CRkRun* RkFindRun(long handle)
{
    auto& runs = KitRuns().runs;
    auto it = runs.find(handle);
    return it == runs.end() ? nullptr : it->second.get();
}

FARPROC RkGetProcAddress(int ordinal)
{
    switch (ordinal) {
    case 2: return RkProc(&RkDesign);
    case 3: return RkProc(&RkStartReport);
    case 4: return RkProc(&RkPutRow);
    case 5: return RkProc(&RkEndReport);
    case 68: return RkProc(&RkSetFormsFolder);
    case 69: return RkProc(&RkGetFormsFolder);
    default: return nullptr;
    }
}
