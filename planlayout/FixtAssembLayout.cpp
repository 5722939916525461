/*
 * Sets one flag on the base layout view and adds no commands.
 */
#include "FixtAssembLayout.h"

IMPLEMENT_DYNCREATE(CFixtAssembLayout, CLayout)

BEGIN_MESSAGE_MAP(CFixtAssembLayout, CLayout)
END_MESSAGE_MAP()

CFixtAssembLayout::CFixtAssembLayout() { m_bFixtureAssembly = 1; }

CFixtAssembLayout::~CFixtAssembLayout() = default;
