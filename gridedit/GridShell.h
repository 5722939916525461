// CGridShell: what the grid views ask of the application shell: the configuration-set
// manager, the user's module rights and the currency symbol. CGridDocument: what they ask of
// the document whose records they show. The shell's application class and its database
// document implement them; the views find them through the current application object and
// their document, so that this library needs none of the shell's code.
#pragma once

#include "HierarchyLevel.h"

#include "core/String.h"
#include "core/Types.h"

class CCfgMgr;
class CCmdUI;
class CFilterExp;

// The pound sign as the shell writes the currency symbol.
inline constexpr const char* kPoundSignUtf8 = "\xc2\xa3";

class CGridShell {
public:
    virtual ~CGridShell() = default;

    // The shared configuration-set manager; null without a connection.
    virtual CCfgMgr* GetCfgMgr() = 0;
    // The main frame's module rights (CTSAccess::GetModuleRights) for the two values;
    // non-zero when the right is withheld.
    virtual int GetModuleRights(HL_TYPE level, int right) = 0;
    // The currency symbol numbers are shown with: "$", or the pound sign.
    virtual CString GetCurrencySymbol() const = 0;
    // Whether the main frame is applying a batch of changes: the layout editor follows no
    // single request meanwhile and reloads once on the batch's closing hint.
    virtual BOOL IsBatchChange() const = 0;
    // The application's Headers/Footers command (33040), which the layout editor forwards:
    // the header/footer manager; the chosen set's id, or -1. Its update handler enables it
    // where there is a manager to open.
    virtual long OnHeaderFooterSubMenuCfgMgr() { return -1; }
    virtual void OnUpdateToolsCfgMgr(CCmdUI* pCmdUI);

    // The services of the current application object; null when it offers none.
    static CGridShell* FromApp();
};

class CGridDocument {
public:
    // The hierarchy level whose records the document lists.
    virtual void SetLevel(HL_TYPE level) = 0;
    // The filter the next selection of records applies.
    virtual void SetFilter(CFilterExp& filter) = 0;

protected:
    ~CGridDocument() = default;
};
