// GoldTabClass: the shop's gold packs ("ScrollView_gold", entries "list_gold1".."list_gold10").
// Depends on: PackTabClass.
#pragma once

#include "shop/PackTabClass.h"

class GoldTabClass : public PackTabClass {
public:
    GoldTabClass()
        : PackTabClass("ScrollView_gold", "list_gold", 49,
                       {1000, 3000, 5000, 10000, 20000, 30000, 50000, 100000, 200000, 500000}) {}
};
