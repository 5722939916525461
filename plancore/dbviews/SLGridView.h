// CSLGridView: the Model Products Editor, the database editor restricted to the products marked
// as model products (application field 903 of level 10 holding "M"): its own grid set (type
// 22), caption and bar state; it opens without the filter dialog, keeps the model-product term
// in every filter, sorts by the layout's first sort key when it opens or filters, cannot change
// level, and gives new records the mark.
#pragma once

#include "dbviews/DbGridView.h"

class CSLGridView : public CDbGridView {
    DECLARE_DYNCREATE(CSLGridView)
public:
    CSLGridView();
    ~CSLGridView() override;

    // The editor's opening without the filter dialog, the caption, the level box disabled.
    void OnInitialUpdate() override;
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    UINT GetCaptionId() const override { return 4031; }
    UINT GetToolBarTextId() const override { return 4031; }
    const char* GetBarStateKey() const override { return "SLToolbars"; }
    DbGridCfgType GetCfgMgrType() const override { return 22; }
    BOOL AsksFilterAtOpening() const override { return FALSE; }
    int AddPresetType() const override { return 1; }
    // The saved filter's expression to the document, then with the model-product term, which
    // the expression keeps.
    void SetFilter(CFilterExp& filter) override;
    // The filter dialog on a type 22 copy (fields of entities 0x800005); OK selects the chosen
    // filter's model products again, Cancel leaves the editor as it is.
    void OnFilter() override;
    // The document's title empty, the frame's caption "Model Products Editor".
    virtual void SetModelProductsTitle();

    // The model-product term's field: application field 903 of level 10, entity 1.
    static WORD ModelField();

protected:
    // The level's saved filter is the editor's kind (type 7).
    void InitLevelFilter() override;
    // A new record is a model product.
    void PresetNewRecord(CRequest& request) override;
    UINT LookupComboWindowId() const override;
    DECLARE_MESSAGE_MAP()
};
