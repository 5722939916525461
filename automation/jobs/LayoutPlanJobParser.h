// The outside layout job parser's interface, as the job manager calls it: the server is created
// by its class id and given the logon before it parses a layout job into the job's items.
#pragma once

#include "ComBase.h"

// {F1313F40-5EA6-11D5-8482-00010238A72A}
inline constexpr CLSID CLSID_LayoutPlanJobParser = {0xF1313F40, 0x5EA6, 0x11D5, {0x84, 0x82, 0x00, 0x01, 0x02, 0x38, 0xA7, 0x2A}};
// {F1313F69-5EA6-11D5-8482-00010238A72A}
inline constexpr IID IID_ILayoutPlanJobParser = {0xF1313F69, 0x5EA6, 0x11D5, {0x84, 0x82, 0x00, 0x01, 0x02, 0x38, 0xA7, 0x2A}};

struct ILayoutPlanJobParser : IUnknown {
    // The data source, login user and password, and the locale id of the messages.
    virtual HRESULT SetProperties(BSTR dataSource, BSTR user, BSTR password, long localeId) = 0;
    virtual HRESULT ParseMLPJob(long jobId, long priority) = 0;
    // The text of the last parse's error; the caller frees it.
    virtual HRESULT GetErrorText(BSTR* pText) = 0;
};
