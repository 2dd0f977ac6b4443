// When the recovery copy is taken.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recovery/recovery_schedule.h"

namespace toburi::recovery {
namespace {

// Events at given milliseconds: 'c' a change, 'x' nothing unsaved left, 'f' the last write
// failed; then the times at which a copy is taken when the clock is looked at every 100 ms.
struct ScheduleCase {
  const char *name;
  std::vector<std::pair<Millis, char>> events;
  Millis until;
  std::vector<Millis> copies;
};

class Schedule : public testing::TestWithParam<ScheduleCase> {};

TEST_P(Schedule, TakesCopiesAt) {
  const ScheduleCase &c = GetParam();
  RecoverySchedule schedule;
  std::vector<Millis> taken;
  std::size_t next = 0;
  // Events due at a tick are applied before Take is asked, so a change made at the very moment of
  // a copy belongs to that copy. `next` runs on across ticks, so the events must be in order of
  // time.
  for (Millis now = 0; now <= c.until; now += 100) {
    for (; next < c.events.size() && c.events[next].first <= now; ++next) {
      switch (c.events[next].second) {
        case 'c':
          schedule.Changed(now);
          break;
        case 'x':
          schedule.Cleared();
          break;
        case 'f':
          schedule.Failed(now);
          break;
      }
    }
    if (schedule.Take(now)) taken.push_back(now);
  }
  EXPECT_EQ(taken, c.copies);
}

// Changes every 500 ms from 0 to end.
std::vector<std::pair<Millis, char>> Typing(Millis end) {
  std::vector<std::pair<Millis, char>> events;
  for (Millis t = 0; t <= end; t += 500)
    events.push_back({t, 'c'});
  return events;
}

// A copy is taken 1 s after the last change, or 10 s after the first one not yet copied. Typing
// from 0 to 25000 never pauses, so copies come at 10000 and, counted from the change at 10500, at
// 20500; the last change at 25000 gives 26000. A failure at 1100 is tried again 10 s later, at
// 11100, unless a new change at 2000 brings it forward to 3000.
INSTANTIATE_TEST_SUITE_P(
    Cases, Schedule,
    testing::Values(
        ScheduleCase{"nothing_changed", {}, 20000, {}},
        ScheduleCase{"one_change_then_a_pause", {{300, 'c'}}, 5000, {1300}},
        ScheduleCase{"a_pause_after_a_burst", {{0, 'c'}, {400, 'c'}, {800, 'c'}}, 5000, {1800}},
        ScheduleCase{
            "typing_on_is_copied_every_ten_seconds", Typing(25000), 27000, {10000, 20500, 26000}},
        ScheduleCase{"saved_before_the_pause", {{0, 'c'}, {500, 'x'}}, 5000, {}},
        ScheduleCase{
            "a_failed_write_is_tried_again", {{0, 'c'}, {1100, 'f'}}, 25000, {1000, 11100}},
        ScheduleCase{"a_change_after_a_failure_comes_first",
                     {{0, 'c'}, {1100, 'f'}, {2000, 'c'}},
                     25000,
                     {1000, 3000}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Schedule, DueFollowsThePauseAndTheLongestWait) {
  RecoverySchedule schedule({200, 1000, 5000});
  EXPECT_EQ(schedule.Due(), std::nullopt);
  schedule.Changed(0);
  EXPECT_EQ(schedule.Due(), 200);
  schedule.Changed(150);
  EXPECT_EQ(schedule.Due(), 350);
  // The pause alone would give 900 + 200 = 1100, but the longest wait of 1000 from the first
  // change at 0 comes sooner.
  schedule.Changed(900);
  EXPECT_EQ(schedule.Due(), 1000);
  EXPECT_FALSE(schedule.Take(999));
  EXPECT_TRUE(schedule.Take(1000));
  // A successful Take clears the schedule, so nothing is due until the next change.
  EXPECT_EQ(schedule.Due(), std::nullopt);
}

}  // namespace
}  // namespace toburi::recovery
