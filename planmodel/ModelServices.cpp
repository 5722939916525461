#include "ModelServices.h"

#include "afxwin.h"

CModelServices* CModelServices::FromApp()
{
    return dynamic_cast<CModelServices*>(AfxGetApp());
}

CCubeDoc* CModelServices::GlobalDocument()
{
    CModelServices* pServices = FromApp();
    return pServices ? pServices->GetGlobalDocument() : nullptr;
}
