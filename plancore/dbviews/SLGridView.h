// CSLGridView: the model products editor, the database editor restricted to model products
// (level 10), titled "Model Products Editor".
#pragma once

#include "dbviews/DbGridView.h"

class CSLGridView : public CDbGridView {
    DECLARE_DYNCREATE(CSLGridView)
public:
    CSLGridView();
    ~CSLGridView() override;

    // The editor's frame reading and the caption.
    void OnInitialUpdate() override;
    UINT GetCaptionId() const override { return 4031; }
    UINT GetToolBarTextId() const override { return 4031; }
    const char* GetBarStateKey() const override { return "SLToolbars"; }
    // The document's title empty, the frame's caption "Model Products Editor".
    void SetModelProductsTitle();

protected:
    DECLARE_MESSAGE_MAP()
};
