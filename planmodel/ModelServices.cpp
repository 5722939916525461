/*
 * Finds the services by a dynamic cast of the MFC application object; without them, the shortcuts
 * return null or default switches.
 */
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

CModelContext CModelServices::Context()
{
    CModelServices* pServices = FromApp();
    return pServices ? pServices->GetModelContext() : CModelContext();
}
