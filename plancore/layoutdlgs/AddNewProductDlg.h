// CAddNewProductDlg: the modeless "Add Product" dialog of a layout view (template 103). The
// planner types a product's values into the item editor's record grid; OK or Apply adds the
// product at the insertion point as one undoable command, and the next insertion point moves
// to the right of the product just added, so that products go one after another along a
// shelf. Cancel hides it until the layout's next add.
#pragma once

#include "managers/IEAddDlg.h"

#include "LayoutDialogs.h"

#include "afxcoll.h"

#include <map>

class CDV;
class CLayout;

class CAddNewProductDlg : public CIEAddDlg, public CAddProductWindow {
public:
    enum { IDD = 103 };

    // The request (owned from now on) holds one add item of the level under its root
    // container. With createLater 0 the window is made and shown at once.
    CAddNewProductDlg(CRequest* pRequest = nullptr, IEADD_MODES mode = IEADD_DBVIEW, HL_TYPE level = HL_PRODUCT,
                      CDocument* pDoc = nullptr, int createLater = 1, unsigned long entity = 1,
                      CWnd* pParent = nullptr, bool bPresetType = true);
    ~CAddNewProductDlg() override;

    void SetInsertionPoint(double x, double y, double z) override;
    void CalcNextInsertionPt() override;
    void ResetGrid(bool restart) override;
    void SetRootContainer(const CCubeCell* pCell) override;
    CWnd* GetWindow() override { return this; }

    double GetInsertionX() const { return m_dInsertX; }
    double GetInsertionY() const { return m_dInsertY; }
    double GetInsertionZ() const { return m_dInsertZ; }
    const CCubeCell* GetRootContainer() const { return m_pRootContainer; }
    CRequest* GetRequest() const { return m_pAddRequest; }
    bool IsMatchRequired() const { return m_bMatchRequired; }
    bool IsUpcKey() const { return m_bUpcIsKey; }
    bool IsOrderCodeKey() const { return m_bOrderCodeIsKey; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    afx_msg void OnApply();
    void OnCancel() override;
    // The close box cancels.
    afx_msg void OnClose();
    DECLARE_MESSAGE_MAP()

private:
    // A UPC or order code that is a key field of the product master is empty.
    bool IsKeyNull() const;
    // Item 0's values of the grid's fields (the first definition skipped) by field id.
    void SaveRequestData(std::map<WORD, CDV>& values) const;
    void SetRequestData(const std::map<WORD, CDV>& values);
    // OK's and Apply's add; true when the dialog is done (the product added, or nothing to add).
    bool AddProduct();
    // The layout view that made the dialog is told that it closed.
    void TellLayoutClosed();

    double m_dInsertX = 0.0;
    double m_dInsertY = 0.0;
    double m_dInsertZ = 0.0;
    const CCubeCell* m_pRootContainer = nullptr;
    CLayout* m_pLayout = nullptr;
    bool m_bMatchRequired = false;
    bool m_bUpcIsKey = false;
    bool m_bOrderCodeIsKey = false;
    CRequest* m_pAddRequest = nullptr;  // owned
};
