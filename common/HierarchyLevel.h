// HL_TYPE: the hierarchy level of an entity, passed by value wherever a level is meant.
// Which hierarchy holds a level, its place in it and its names come from the schema map.
#pragma once

enum HL_TYPE : int {
    HL_NONE = 0,
    // Location levels 1 to 7.
    HL_LOCATION1 = 1,
    HL_LOCATION2 = 2,
    HL_LOCATION3 = 3,
    HL_STORE = 4,
    HL_LOCATION5 = 5,
    HL_LOCATION6 = 6,
    HL_SECTION = 7,  // the planogram section (planogram)
    HL_FIXTURE = 8,
    HL_SUBFIXTURE = 9,  // a fixture inside a fixture
    HL_PRODUCT = 10,
    // Merchandise levels 11 (the highest) to 20.
    HL_MERCH1 = 11,
    HL_MERCH10 = 20,
    HL_POGMASTER = 23,  // the planogram master rows
    // Time levels 50 to 55.
    HL_TIME1 = 50,
    HL_TIME6 = 55,
    HL_MERCH_ROOT = 70  // the synthetic root of the merchandise tree
};
