// AtlasPacker on its own (no GL): items run left to right along a shelf, a
// new shelf starts below the tallest item of the last one, and an item that
// fits neither the page nor what is left of it gets no place.
#include "platform/sdl/AtlasPacker.h"

#include <gtest/gtest.h>

namespace {

struct Spot {
    int x;
    int y;
    bool operator==(const Spot&) const = default;
};

Spot Insert(qh::AtlasPacker& packer, int w, int h) {
    const auto place = packer.insert(w, h);
    return place ? Spot{place->x, place->y} : Spot{-1, -1};
}

TEST(AtlasPackerTest, ShelvesRunAlongThePageAndStartBelowTheirTallestItem) {
    qh::AtlasPacker packer(100, 100, 2);
    EXPECT_EQ(Insert(packer, 30, 10), (Spot{0, 0}));
    EXPECT_EQ(Insert(packer, 30, 20), (Spot{32, 0}));
    EXPECT_EQ(Insert(packer, 30, 5), (Spot{64, 0}));
    EXPECT_EQ(Insert(packer, 10, 10), (Spot{0, 22})) << "96 + 12 passes the edge: below the 20-high item";
    EXPECT_EQ(Insert(packer, 98, 40), (Spot{0, 34})) << "wider than the rest of the shelf";
    EXPECT_EQ(Insert(packer, 98, 30), (Spot{-1, -1})) << "76 + 32 passes the bottom";
    EXPECT_EQ(Insert(packer, 101, 1), (Spot{-1, -1})) << "wider than the page";
    EXPECT_EQ(Insert(packer, 50, 20), (Spot{0, 76}))
        << "the shelf a refused item opened is the next one filled";
}

}  // namespace
