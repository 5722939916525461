// Entity bits: each bit names one entity table family of the schema map. A cell accepts the
// rows of the entities in its set, a cursor joins the tables of its bits, and the level with
// the primary entity bit and the plane type chooses the cell class.
#pragma once

enum : unsigned int {
    ENTITY_MASTER = 0x1,                  // the level's own table (levels 1 to 10)
    ENTITY_LOCATION = 0x2,                // store-specific rows of an entity (1 to 20)
    ENTITY_MARKETING = 0x4,               // products' marketing rows (10)
    ENTITY_FINANCIAL = 0x10,              // financial rows (1 to 10)
    ENTITY_LOCATION_ROLL = 0x20,          // values rolled up per section (1 to 10)
    ENTITY_MARKET_ROLL = 0x40,            // marketing data of products and merchandise (1 to 10)
    ENTITY_MERCH_TREE = 0x80,             // merchandise tree node (11 to 20)
    ENTITY_TREE_NODE = 0x100,             // tree node; the synthetic root (11 to 20, 70)
    ENTITY_MOVEMENT = 0x200,              // movement (1 to 10)
    ENTITY_HISTORY = 0x400,               // history (1 to 7)
    ENTITY_PLAN = 0x800,                  // plan (1 to 7)
    ENTITY_POGMASTER = 0x1000,            // planogram master (1 to 7)
    ENTITY_MASTER_ASSORTMENT = 0x10000,   // master assortment (10)
    ENTITY_SUBASSORTMENT = 0x20000,       // sub-assortment (10)
    ENTITY_SUBASSORTMENT_PERIOD = 0x40000,  // sub-assortment by period (10)
    ENTITY_ASSORTMENT_PERIOD = 0x80000,   // assortment by period (10)
    ENTITY_ASSORTMENT = 0x100000,         // assortment (10; 11 to 20 with plane type 22)
    ENTITY_MARKET_FINANCIALS = 0x200000,  // history and plan merged (1 to 7, plane type 12 only)
    ENTITY_TIME = 0x400000,               // time (50, 51)
    ENTITY_PRODUCT_MERCH = 0x800000,      // the product's merchandise attributes (10)
    ENTITY_ITEM_ANALYSIS = 0x1000000,     // item analysis (1 to 7)
    ENTITY_ADJUSTMENT = 0x2000000,        // adjustment (1 to 7)
    ENTITY_BPT = 0x4000000,               // BPT records (1 to 7)
    ENTITY_AUTOMATION_RESULTS = 0x8000000,  // automation results (1 to 7)
    ENTITY_AUTOMODELING = 0x10000000,     // auto-modeling (1 to 7)
    ENTITY_POG_MAINTENANCE = 0x20000000   // planogram maintenance (1 to 7)
};
