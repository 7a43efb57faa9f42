#include "platform/classlib/GrowArray.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace classlib
