/*
 * Checks free space and fixed-disk detection against real paths.
 */
#include "platform/disk_space.h"

#include <gtest/gtest.h>

#include "support/paths.h"

namespace zn::platform {
namespace {

TEST(DiskSpaceTest, FreeSpaceIsAskedOfTheFolderItself) {
  zn::testing::TempDir dir;
  const auto free = DiskFreeBytes(dir.path());
  ASSERT_TRUE(free.has_value());
  EXPECT_GT(*free, 0u);
  // A missing child gives an empty result, not the figure of the existing folder above it.
  EXPECT_FALSE(DiskFreeBytes(dir / "nowhere").has_value());
}

TEST(DiskSpaceTest, FoldersOffRemovableDevicesAreFixedDisks) {
  EXPECT_TRUE(IsFixedDisk("/proc"));  // no block device at all
  EXPECT_TRUE(IsFixedDisk("/nowhere/at/all"));
}

}  // namespace
}  // namespace zn::platform
