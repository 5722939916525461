// How many times a calculated field took a new expression (CMapCalculation::SetCalculation)
// in this process; it only grows. What was kept of calculated values is good while it stands.
#pragma once

unsigned long MapCalculationChanges();
