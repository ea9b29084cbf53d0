/*
 * Checks a progress bar of 60 steps drawn across 61 screen columns, both by the count it reports
 * and by the characters it leaves on the screen. The fixture builds the expected row for a given
 * number of shaded columns; the tests draw the bar, advance it and compare. Once advancing has
 * begun the shading runs one column ahead of the count, so the two numbers are stated separately.
 */
#include "transfer/transfer_progress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "transfer/transfer_fixture.h"

namespace zn::transfer {
namespace {

constexpr int kBarRow = 14;  // body rows
constexpr int kLabelRow = 13;
constexpr char kShade = '\xB1';

class TransferProgressTest : public testing::TransferTest {
 protected:
  // Body columns 9 to 69 of the bar row.
  std::string Bar() const { return testing::BodyText(screen, kBarRow, 10, 70); }
  // The quarter marks stand at columns 0, 15, 30, 45 and 60, and the shading is laid over them
  // last, so a mark it reaches is hidden. The string has 61 characters, so cells may run from 0 to
  // 61.
  std::string Shaded(int cells) const {
    std::string bar = std::string(60, '\xC4') + ' ';
    for (int column : {0, 15, 30, 45, 60}) bar[static_cast<std::size_t>(column)] = '\xB3';
    for (int i = 0; i < cells; ++i) bar[static_cast<std::size_t>(i)] = kShade;
    return bar;
  }

  TransferProgress progress{rs};
};

TEST_F(TransferProgressTest, DrawShowsTheEmptyBarWithItsLabels) {
  progress.Draw();
  EXPECT_EQ(Bar(), Shaded(0));
  EXPECT_EQ(testing::BodyText(screen, kLabelRow, 10, 72),
            "0%            25%            50%            75%            100%");
  EXPECT_EQ(progress.filled(), 0);
}

struct AdvanceCase {
  int current;
  int total;
  int filled;
  int shaded_columns;  // from column 9 on
};

class AdvanceTest : public TransferProgressTest,
                    public ::testing::WithParamInterface<AdvanceCase> {};

TEST_P(AdvanceTest, FillsUpToCurrentOfTotal) {
  const AdvanceCase c = GetParam();
  progress.Draw();
  progress.Advance(c.current, c.total);
  EXPECT_EQ(progress.filled(), c.filled);
  EXPECT_EQ(Bar(), Shaded(c.shaded_columns));
}

// The count is current * 60 / total rounded down: 6 of 320 is 1.125, giving 1, and 319 of 320 is
// 59.8, giving 59.
INSTANTIATE_TEST_SUITE_P(Cases, AdvanceTest,
                         ::testing::Values(AdvanceCase{1, 320, 0, 1},  // the first cell at once
                                           AdvanceCase{6, 320, 1, 2}, AdvanceCase{160, 320, 30, 31},
                                           AdvanceCase{319, 320, 59, 60},
                                           AdvanceCase{320, 320, 60, 61},  // the closing mark too
                                           AdvanceCase{3, 4, 45, 46}));

TEST_F(TransferProgressTest, StepsNeverGoBack) {
  progress.Draw();
  progress.Advance(200, 320);
  progress.Advance(10, 320);
  // 200 of 320 is 37.5 steps, giving 37; the later call would give 1 and must change nothing.
  EXPECT_EQ(progress.filled(), 37);
  EXPECT_EQ(Bar(), Shaded(38));
}

TEST_F(TransferProgressTest, ShowsTheScreenOnlyWhenCellsAreAdded) {
  progress.Draw();
  const int before = display.presents();
  for (int block = 1; block <= 320; ++block) progress.Advance(block, 320);
  // The first shaded cell and the 60 that follow it, one present each.
  EXPECT_EQ(display.presents() - before, 61);
}

TEST_F(TransferProgressTest, AOneBlockTransferRunsTheWholeBarInTenSteps) {
  std::vector<int> seen;
  // The count is sampled at each present, because the steps in between can't be seen once Advance
  // has returned with a full bar.
  display.on_present = [&](const platform::Screen&) { seen.push_back(progress.filled()); };
  progress.Draw();
  const auto start = clock.Now();
  progress.Advance(1, 1);
  EXPECT_EQ(progress.filled(), 60);
  EXPECT_EQ(Bar(), Shaded(61));
  EXPECT_GE(clock.Now() - start, std::chrono::milliseconds(200));
  for (int step = 1; step <= 10; ++step) {
    EXPECT_NE(std::find(seen.begin(), seen.end(), 6 * step), seen.end()) << step;
  }
}

}  // namespace
}  // namespace zn::transfer
