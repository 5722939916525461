// CSLGridView: the model products editor, the database editor restricted to model products
// (level 10), titled "Model Products Editor".
#pragma once

#include "dbviews/DbGridView.h"

class CSLGridView : public CDbGridView {
    DECLARE_DYNCREATE(CSLGridView)
public:
    CSLGridView();
    ~CSLGridView() override;

    // The editor's frame reading, the caption, the bar state "SLToolbars".
    void OnInitialUpdate() override;
    // The bar state saved.
    void OnClose() override;
    // The document's title empty, the frame's caption "Model Products Editor".
    void SetModelProductsTitle();

protected:
    DECLARE_MESSAGE_MAP()
};
