// Sine and cosine of angles in degrees for the physical model. Whole degrees come from tables
// that InitSinCos fills, exact at the quarter turns (a fixture turned 90 degrees gets a
// cosine of exactly 0, so its corners stay on whole coordinates); other angles are computed.
#pragma once

// Fills the tables; the application calls it once at start-up. Later calls change nothing;
// MSin and MCos fill them on first use when it was not called.
void InitSinCos();

// The sine and cosine of the angle in degrees, of any sign and size.
float MSin(float degrees);
float MCos(float degrees);
