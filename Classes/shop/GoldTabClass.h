// GoldTabClass: the shop's gold packs ("ScrollView_gold", entries "list_gold1".."list_gold10").
// Depends on: PackTabClass.
#pragma once

#include "shop/PackTabClass.h"

class GoldTabClass : public PackTabClass {
public:
    GoldTabClass() : PackTabClass("ScrollView_gold", "list_gold") {}
};
