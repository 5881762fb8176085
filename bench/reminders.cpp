// Not a Google Benchmark: the main thread's pauses while the page schedules 10,000 reminders,
// one call at a time, as the page's messages arrive. Prints the longest, the 99th percentile,
// the median and the total, then what quitting took.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "desktop/reminder_scheduler.h"

namespace {

using pellomar::Timers;

// The app's timers, none of which fires while the burst lasts.
struct IdleTimers : Timers {
  Id next = 1;
  Id after(double, std::function<void()>) override { return next++; }
  void cancel(Id) override {}
};

double millis(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

}  // namespace

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::atoi(argv[1]) : 10000;
  std::string pattern = (std::filesystem::temp_directory_path() / "pellomar-bench-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) return 1;
  const std::filesystem::path folder = pattern;
  IdleTimers timers;
  std::vector<double> pauses;
  std::chrono::steady_clock::duration quit{};
  {
    std::optional<pellomar::ReminderScheduler> scheduler;
    scheduler.emplace(
        folder / "reminders.json", timers, [] { return 1750239000.0; },
        [](const auto&, const auto&) {});
    for (int k = 0; k < count; ++k) {
      auto start = std::chrono::steady_clock::now();
      scheduler->schedule({"thought-" + std::to_string(k) + "-1",
                           "call the plumber about the kitchen tap, number " + std::to_string(k)},
                          std::string("2025-06-19T09:30:00Z"));
      pauses.push_back(millis(std::chrono::steady_clock::now() - start));
    }
    auto start = std::chrono::steady_clock::now();
    scheduler.reset();
    quit = std::chrono::steady_clock::now() - start;
  }
  std::vector<double> sorted = pauses;
  std::sort(sorted.begin(), sorted.end());
  double total = 0;
  for (double p : pauses) total += p;
  std::error_code ignored;
  uintmax_t size = std::filesystem::file_size(folder / "reminders.json", ignored);
  std::printf("scheduling %d reminders, main-thread pause per schedule:\n", count);
  std::printf("  longest %.2f ms, 99th percentile %.3f ms, median %.3f ms, total %.0f ms\n",
              sorted.back(), sorted[sorted.size() * 99 / 100], sorted[sorted.size() / 2], total);
  std::printf("  quitting (the list made whole): %.1f ms; reminders.json %ju bytes\n", millis(quit),
              size);
  std::filesystem::remove_all(folder, ignored);
  return 0;
}
