// CBPTView: the BPT manager, the planogram manager in its BPT mode, listing sections of type
// "T".
#pragma once

#include "managers/POGView.h"

class CBPTView : public CPOGView {
    DECLARE_DYNCREATE(CBPTView)
public:
    CBPTView();
    ~CBPTView() override;

    CString GetPogTypeCondition() const override;

protected:
    DECLARE_MESSAGE_MAP()
};
