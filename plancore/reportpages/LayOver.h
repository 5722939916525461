// CLayOver: the holder of a layout view's overlay, converting between the live overlay (the
// decorations' FOverlay) and its saved form (a saved overlay of type 17): opening, saving
// under a name, appending header/footer texts and taking the print-only texts out and back.
#pragma once

#include "LayoutOverlayLink.h"

#include "afx.h"

class CSavedOverlay;
class CSavedOverlayItemInfo;
class FOverlayItem;

class CLayOver : public CObject, public CLayoutOverlayHolder {
public:
    explicit CLayOver(CLayout* pLayout = nullptr) : m_pLayout(pLayout) {}
    ~CLayOver() override;
    CLayOver(const CLayOver&) = delete;
    CLayOver& operator=(const CLayOver&) = delete;

    FOverlay* GetOverlay() const override { return m_pOverlay; }
    FOverlay* CreateOverlay() override;
    int IsModified() const override { return m_bModified; }
    void SetModified(int modified) override { m_bModified = modified; }
    long GetSavedOverlayId() const override;
    int LoadOverlay(long id) override;
    int SaveOverlay() override;
    int DeleteOverlay() override;
    unsigned StripHFTextItems(int countOnly) override;
    int CountHFTextItems() override { return static_cast<int>(StripHFTextItems(1)); }
    int CreateSavedFromOverlay(int printOnly) override;
    int CreateOverlayFromSaved(int append, CPtrArray* pItems) override;

    CSavedOverlay* GetSavedOverlay() const { return m_pSavedOverlay; }
    void SetLayout(CLayout* pLayout) { m_pLayout = pLayout; }
    // The saved item of a live one; FALSE for an item of another kind.
    static BOOL SavedItemOf(const FOverlayItem& item, CSavedOverlayItemInfo& saved);
    // A live item of a saved one for the view (its conversion, root and client DC).
    FOverlayItem* LiveItemOf(const CSavedOverlayItemInfo& saved) const;

private:
    void TakeOffView(const FOverlayItem& item) const;
    void TakeAllOffView() const;

    FOverlay* m_pOverlay = nullptr;           // owned
    CSavedOverlay* m_pSavedOverlay = nullptr;  // owned
    int m_bModified = 0;
    CLayout* m_pLayout = nullptr;
};

// Registers the report pages' overlay services with the layout view.
void RegisterLayoutOverlayLink();
