// PSystem: the placement rule system. One is made for each change it checks and deleted after.
#pragma once

class CCubeCell;
class CRequest;

class PSystem {
public:
    PSystem();
    virtual ~PSystem();
    PSystem(const PSystem&) = delete;
    PSystem& operator=(const PSystem&) = delete;

    // Applies the placement rules to the request's items and disapproves every item that
    // breaks one: a fixture, sub-fixture or product (levels 8 to 10) cannot be given a
    // negative width, height or depth. Returns 1 when every item passed.
    virtual int HandleRequest(CRequest& request);
    // The whole number of the application field as the physical model sees the cell: its
    // physical object's value when it has one, else the cell's own for its level; 0 when
    // neither gives a number.
    static int SmartGetInt(unsigned short field, const CCubeCell* pCell);
    // The number of the application field as the physical model sees the cell, in the same
    // order (metres for lengths); 0 when neither gives a number.
    static float SmartGetFloat(unsigned short field, const CCubeCell* pCell);
};
