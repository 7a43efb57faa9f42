#include "platform/classlib/GrowArray.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace classlib {
namespace {

TEST(GrowArray, InsertRemoveAndCheckedPositions) {
  CGrowArray<int> a;
  a.Add(1);
  a.Add(3);
  a.InsertAt(1, 2);
  a.InsertAt(3, 4);  // at the size: appends
  ASSERT_EQ(a.GetSize(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(a[i], i + 1);
  a.RemoveAt(0);
  EXPECT_EQ(a[0], 2);
  EXPECT_EQ(a.GetSize(), 3);
  EXPECT_THROW(a.GetAt(3), CInvalidArgError);
  EXPECT_THROW(a.GetAt(-1), CInvalidArgError);
  EXPECT_THROW(a.InsertAt(5, 0), CInvalidArgError);
  EXPECT_THROW(a.RemoveAt(3), CInvalidArgError);
  a.RemoveAll();
  EXPECT_TRUE(a.IsEmpty());
  EXPECT_THROW(a.GetAt(0), CInvalidArgError);
}

// Room follows the items: never more than one step of kMostGrowth ahead of them.
TEST(GrowArray, RoomGrowsInBoundedStepsAsItemsArrive) {
  CGrowArray<int> a;
  EXPECT_EQ(a.GetCapacity(), 0u);
  for (int i = 0; i < 300000; ++i) {
    if (i % 2) {
      a.Add(i);
    } else {
      a.AddNew() = i;
    }
    const size_t size = static_cast<size_t>(a.GetSize());
    ASSERT_LE(a.GetCapacity() - size, std::max<size_t>(size, 4)) << i;
    ASSERT_LT(a.GetCapacity() - size, CGrowArray<int>::kMostGrowth) << i;
  }
  EXPECT_EQ(a[299999], 299999);
  while (a.GetCapacity() > static_cast<size_t>(a.GetSize())) a.Add(1);
  a.Add(a[0]);  // an item of the array itself, while the array grows
  EXPECT_EQ(a[a.GetSize() - 1], 0);
}

}  // namespace
}  // namespace classlib
