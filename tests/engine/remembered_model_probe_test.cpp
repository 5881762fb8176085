/*
 * Checks that a model which passed its check is not checked again at a later start, as long as
 * nothing about it changed. RememberedModelProbe wraps an inner probe and keeps what passed in a
 * JSON file; here the inner probe only counts its calls, so a call means a miss and no call means
 * a hit. A start is a new RememberedModelProbe over the same file and the same counter, so only
 * the file carries knowledge from one start to the next.
 */
#include "engine/remembered_model_probe.h"

#include <gtest/gtest.h>

#include <fstream>

#include "common/files.h"
#include "support/temp_folder.h"

namespace pellomar {
namespace {

namespace fs = std::filesystem;

// Counts the checks it is asked for, and fails the files it is told to.
struct CountingProbe : ModelProbe {
  // Mutable because probe() is const. A call that fails is counted too.
  mutable int calls = 0;
  bool fails = false;
  std::optional<std::string> probe(ModelKind, const Models&) const override {
    ++calls;
    if (fails) return "the model is malformed";
    return std::nullopt;
  }
};

struct Remembering : ::testing::Test {
  testing::TempFolder folder;
  Models models{folder.path()};
  fs::path memory = folder / "cache" / "model-checks.json";
  CountingProbe inner;

  void SetUp() override { std::ofstream(models.speaker) << "a speaker model"; }
  // A new start: a fresh probe over the same file.
  int checksAfterStart(const std::string& version = "1.13.4") {
    RememberedModelProbe probe(inner, memory, version);
    // The counter runs on through the whole test, so the difference gives this start's checks
    // alone: 1 for a miss, 0 for a hit.
    int before = inner.calls;
    probe.probe(ModelKind::speaker, models);
    return inner.calls - before;
  }
};

TEST_F(Remembering, APassedModelIsNotCheckedAgainAtTheNextStart) {
  EXPECT_EQ(checksAfterStart(), 1);
  EXPECT_EQ(checksAfterStart(), 0);
  // Another kind of model from the same file is its own check.
  RememberedModelProbe probe(inner, memory, "1.13.4");
  // The same file now stands under two kinds. The two starts above made 1 + 0 checks, and this one
  // brings the total to 2.
  Models asVad = models;
  asVad.vad = models.speaker;
  probe.probe(ModelKind::vad, asVad);
  EXPECT_EQ(inner.calls, 2);
}

TEST_F(Remembering, AChangedFileOrLibraryIsCheckedAgain) {
  EXPECT_EQ(checksAfterStart(), 1);
  // Moves only the time and leaves the content alone. Setting it a full second ahead makes the
  // change visible however coarse the file system's clock is.
  fs::last_write_time(models.speaker,
                      fs::last_write_time(models.speaker) + std::chrono::seconds(1));
  EXPECT_EQ(checksAfterStart(), 1);
  std::ofstream(models.speaker, std::ios::app) << "longer";
  EXPECT_EQ(checksAfterStart(), 1);
  EXPECT_EQ(checksAfterStart("1.14.0"), 1);
  EXPECT_EQ(checksAfterStart("1.14.0"), 0);
}

TEST_F(Remembering, AFailureIsNeverRememberedAndABadMemoryIsJustAMiss) {
  inner.fails = true;
  {
    RememberedModelProbe probe(inner, memory, "1.13.4");
    EXPECT_EQ(probe.probe(ModelKind::speaker, models), "the model is malformed");
  }
  // Still failing: the failure above left nothing behind that would spare this check.
  EXPECT_EQ(checksAfterStart(), 1);
  inner.fails = false;
  // Empty, not JSON, an entry without files, and files of the wrong type. The first start checks
  // again and writes a good memory over the bad one, so the second start makes no check.
  for (const char* garbage : {"", "not json", R"({"version":"1.13.4","passed":[{"kind":"x"}]})",
                              R"({"version":"1.13.4","passed":[{"kind":"speaker","files":7}]})"}) {
    SCOPED_TRACE(garbage);
    fs::create_directories(memory.parent_path());
    ASSERT_TRUE(replaceFile(memory, garbage));
    EXPECT_EQ(checksAfterStart(), 1);
    EXPECT_EQ(checksAfterStart(), 0);
  }
}

TEST_F(Remembering, ForgetsTheOldestBeyondItsLimit) {
  RememberedModelProbe probe(inner, memory, "1.13.4");
  // The <= makes one set more than the limit, set0 up to set maxEntries, so exactly one has to go.
  for (size_t i = 0; i <= RememberedModelProbe::maxEntries; ++i) {
    Models other(folder / ("set" + std::to_string(i)));
    fs::create_directories(folder / ("set" + std::to_string(i)));
    std::ofstream(other.speaker) << "model";
    probe.probe(ModelKind::speaker, other);
  }
  const int made = inner.calls;
  RememberedModelProbe next(inner, memory, "1.13.4");
  // The order matters: set0 is a miss that gets remembered again, which would push out set1 if it
  // were asked first.
  next.probe(ModelKind::speaker, Models(folder / "set1"));  // still remembered
  next.probe(ModelKind::speaker, Models(folder / "set0"));  // the oldest: forgotten
  EXPECT_EQ(inner.calls, made + 1);
}

}  // namespace
}  // namespace pellomar
