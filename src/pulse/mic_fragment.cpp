/*
 * Lists the fragment folders without duplicates, then narrows such a list to those holding the
 * file, keeping the order and touching the disk only in the second step.
 */
#include "pulse/mic_fragment.h"

#include <algorithm>
#include <system_error>

namespace pellomar {

namespace fs = std::filesystem;

std::vector<fs::path> micFragmentFolders(const fs::path& userFolder,
                                         const fs::path& programFolder) {
  std::error_code ignored;
  const fs::path share = fs::absolute(programFolder, ignored).parent_path() / "share";
  std::vector<fs::path> folders;
  for (fs::path folder :
       {userFolder, fs::path("/etc/pipewire/pipewire.conf.d"),
        share / "pipewire" / "pipewire.conf.d", fs::path("/usr/share/pipewire/pipewire.conf.d")}) {
    folder = folder.lexically_normal();
    // With the program in /usr/bin, share is /usr/share, so the third and fourth candidates are
    // equal and the later one is dropped.
    if (std::find(folders.begin(), folders.end(), folder) == folders.end())
      folders.push_back(folder);
  }
  return folders;
}

std::vector<fs::path> micFragmentCopies(const std::vector<fs::path>& folders) {
  std::vector<fs::path> copies;
  std::error_code ignored;
  // A missing or unreadable folder yields false through the error code instead of throwing, so it
  // is skipped.
  for (const fs::path& folder : folders)
    if (fs::is_regular_file(folder / micFragmentName, ignored)) copies.push_back(folder);
  return copies;
}

}  // namespace pellomar
