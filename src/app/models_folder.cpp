#include "app/models_folder.h"

#include <cstdlib>
#include <system_error>

namespace pellomar {

std::filesystem::path defaultModelsFolder() {
  namespace fs = std::filesystem;
  if (const char* root = std::getenv("PELLOMAR_ROOT")) return fs::path(root) / "Models";
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  fs::path bin = ec ? fs::current_path(ec) : self.parent_path();
  return bin.parent_path() / "share" / "pellomar" / "Models";
}

}  // namespace pellomar
