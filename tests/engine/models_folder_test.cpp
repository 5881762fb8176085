// Which models folder the programs use when none is named, and the command the page shows to
// fetch the models.
#include "engine/models_folder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_folder.h"

namespace pellomar {
namespace {

namespace fs = std::filesystem;

void touch(const fs::path& file) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << "x";
}

TEST(ModelsFolder, TheUsersFolderFirstWhenItHoldsModels) {
  testing::TempFolder temp;
  const fs::path user = temp / "data/Models";
  const fs::path bin = temp / "opt/bin";
  const fs::path installed = temp / "opt/share/pellomar/Models";
  struct Case {
    const char* what;
    std::vector<std::string> userFiles;  // what the user's folder holds
    bool root;
    fs::path expected;
  };
  const std::vector<Case> cases = {
      {"no user folder", {}, false, installed},
      {"an empty user folder", {"."}, false, installed},
      {"a user folder without the voice-activity model",
       {"nemo_en_titanet_small.onnx", "sherpa-onnx-nemo-parakeet-tdt-0.6b-v3-int8/tokens.txt"},
       false,
       installed},
      {"the voice-activity model as a folder", {"silero_vad.onnx/x"}, false, installed},
      {"a user folder with models", {"silero_vad.onnx"}, false, user},
      {"a development root wins over models in the user's folder",
       {"silero_vad.onnx"},
       true,
       temp / "src/Models"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(temp / "data");
    for (const std::string& file : c.userFiles)
      file == "." ? (void)fs::create_directories(user) : touch(user / file);
    std::optional<fs::path> root;
    if (c.root) root = temp / "src";
    EXPECT_EQ(defaultModelsFolder(root, bin, user), c.expected);
    if (!c.root) {
      EXPECT_EQ(holdsModels(user), c.expected == user);
    }
  }
  EXPECT_EQ(userModelsFolder("/home/o/.local/share/pellomar"),
            "/home/o/.local/share/pellomar/Models");
}

TEST(ModelsFolder, TheFetchCommandIsTheOneToRun) {
  testing::TempFolder temp;
  const fs::path bin = temp / "usr/bin";
  const fs::path other = temp / "other";
  fs::create_directories(other);
  // Without a fetch program beside it, the program's name is all there is to say.
  EXPECT_EQ(fetchModelsCommand(std::nullopt, bin, bin.string()), "pellomar-fetch-models");

  touch(bin / "pellomar-fetch-models");
  struct Case {
    std::string searchPath;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {bin.string(), "pellomar-fetch-models"},
      {"/nowhere::" + bin.string() + "/", "pellomar-fetch-models"},
      {"", (bin / "pellomar-fetch-models").string()},
      {other.string(), (bin / "pellomar-fetch-models").string()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.searchPath);
    EXPECT_EQ(fetchModelsCommand(std::nullopt, bin, c.searchPath), c.expected);
  }
  // Another pellomar-fetch-models first on the path is not this install's.
  touch(other / "pellomar-fetch-models");
  EXPECT_EQ(fetchModelsCommand(std::nullopt, bin, other.string()),
            (bin / "pellomar-fetch-models").string());

  // A build tree links to the source tree's script: the command names the script itself.
  const fs::path build = temp / "my build/bin";
  touch(temp / "src/scripts/fetch-models");
  fs::create_directories(build);
  fs::create_symlink(temp / "src/scripts/fetch-models", build / "pellomar-fetch-models");
  EXPECT_EQ(fetchModelsCommand(std::nullopt, build, build.string()), "pellomar-fetch-models");
  EXPECT_EQ(fetchModelsCommand(std::nullopt, build, ""),
            (temp / "src/scripts/fetch-models").string());

  // A development root: its own script, into its own models folder, quoted for the shell.
  EXPECT_EQ(fetchModelsCommand(fs::path("/src/it's mine"), bin, bin.string()),
            "'/src/it'\\''s mine/scripts/fetch-models' '/src/it'\\''s mine/Models'");
}

}  // namespace
}  // namespace pellomar
