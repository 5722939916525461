#include "AssortmentDoc.h"

IMPLEMENT_DYNCREATE(CAssortmentDoc, CDatabaseDoc)

CAssortmentDoc::CAssortmentDoc() = default;

CAssortmentDoc::~CAssortmentDoc() = default;
