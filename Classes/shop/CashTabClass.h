// CashTabClass: the shop's cash packs ("ScrollView_cash", entries "list_cash1".."list_cash10").
// Depends on: PackTabClass.
#pragma once

#include "shop/PackTabClass.h"

class CashTabClass : public PackTabClass {
public:
    CashTabClass()
        : PackTabClass("ScrollView_cash", "list_cash", 50,
                       {10, 30, 50, 100, 200, 300, 500, 1000, 2000, 5000}) {}
};
