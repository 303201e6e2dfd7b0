// The list of pointers the program keeps its measurements and diagrams in.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "platform/WVector.h"

namespace {

// Room grows by a factor, not by a step: a list of a million entries moves a
// few dozen times, not a hundred thousand.
TEST(Vector, RoomGrowsGeometrically)
{
    constexpr int Entries = 1000000;
    std::vector<std::unique_ptr<int>> owned;
    owned.reserve(Entries);
    WVector<int> list;
    std::set<std::size_t> rooms;
    for (int i = 0; i < Entries; ++i) {
        owned.push_back(std::make_unique<int>(i));
        ASSERT_TRUE(list.Add(owned.back().get()));
        rooms.insert(list.Capacity());
    }
    EXPECT_EQ(list.Count(), static_cast<std::size_t>(Entries));
    EXPECT_LE(rooms.size(), 40u);
    EXPECT_EQ(*list[Entries - 1], Entries - 1);
}

TEST(Vector, RemovalKeepsTheOrderOfTheRest)
{
    WVector<int> list;
    int a = 1, b = 2, c = 3, d = 4;
    for (int* item : {&a, &b, &c, &d}) list.Add(item);
    EXPECT_FALSE(list.Add(nullptr));
    EXPECT_EQ(list.Remove(1), &b);
    EXPECT_TRUE(list.RemoveItem(&d));
    EXPECT_FALSE(list.RemoveItem(&d));
    EXPECT_EQ(std::vector<int*>(list.begin(), list.end()), (std::vector<int*>{&a, &c}));
    EXPECT_EQ(list.Find(&c), 1);
    EXPECT_EQ(list.Find(&b), -1);
    EXPECT_EQ(list[2], nullptr);
}

}  // namespace
