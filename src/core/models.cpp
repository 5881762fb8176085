#include "core/models.h"

namespace pellomar {
namespace {

std::string join(const std::filesystem::path& root, const char* name) {
  // A trailing slash on the folder gives an empty last component; drop it so both forms agree.
  std::filesystem::path folder = root;
  if (!folder.has_filename() && folder.has_parent_path() && folder != folder.root_path())
    folder = folder.parent_path();
  return (folder / name).string();
}

}  // namespace

Models::Models(const std::filesystem::path& root)
    : vad(join(root, "silero_vad.onnx")),
      speaker(join(root, "nemo_en_titanet_small.onnx")),
      asrDir(join(root, "sherpa-onnx-nemo-parakeet-tdt-0.6b-v3-int8")) {}

}  // namespace pellomar
