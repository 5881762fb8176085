// The model probe as the programs make it: the checker beside this test program, as beside
// theirs, and its memory in the cache folder it is given.
#include "system/program_model_probe.h"

#include <gtest/gtest.h>

#include <fstream>

#include "test_paths.h"

namespace pellomar {
namespace {

namespace fs = std::filesystem;
using testing::ScratchDir;

TEST(ProgramModelProbe, WhatPassedAtOneStartIsNotCheckedAgainAtTheNext) {
  ScratchDir scratch;
  const fs::path cache = scratch.path / "cache";
  fs::copy(testing::testModels(), scratch.path / "models", fs::copy_options::recursive);
  Models models(scratch.path / "models");
  {
    ProgramModelProbe first(cache);
    ASSERT_NE(first.get(), nullptr);
    EXPECT_EQ(first.get()->probe(ModelKind::speaker, models), std::nullopt);
  }
  EXPECT_TRUE(fs::is_regular_file(cache / "model-checks.json"));

  // Garbage with the passed file's stamp shows which start looked at the file itself.
  const auto size = fs::file_size(models.speaker);
  const auto time = fs::last_write_time(models.speaker);
  std::ofstream(models.speaker, std::ios::binary | std::ios::trunc) << std::string(size, '\x07');
  fs::last_write_time(models.speaker, time);
  EXPECT_EQ(ProgramModelProbe(cache).get()->probe(ModelKind::speaker, models), std::nullopt);
  EXPECT_NE(ProgramModelProbe(scratch.path / "elsewhere").get()->probe(ModelKind::speaker, models),
            std::nullopt);
}

}  // namespace
}  // namespace pellomar
