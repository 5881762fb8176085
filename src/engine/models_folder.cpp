/*
 * Settles which folder the models are loaded from, which files that folder lacks, and what to
 * paste into a terminal to fetch them. Nothing is remembered between calls, so each answer
 * reflects the disk at that moment. File checks report through error codes instead of throwing,
 * and a path that cannot be examined counts as absent.
 */
#include "engine/models_folder.h"

#include <cctype>
#include <system_error>

#include "core/models.h"

namespace pellomar {

namespace fs = std::filesystem;

namespace {

constexpr const char* fetchProgram = "pellomar-fetch-models";

// A word the shell reads back as it is: quoted only when it needs to be.
std::string shellWord(const std::string& word) {
  // An empty word has to be quoted, or the shell would drop the argument altogether.
  bool plain = !word.empty();
  for (char c : word)
    if (!(std::isalnum(static_cast<unsigned char>(c)) ||
          std::string_view("/._-+,:@%=").find(c) != std::string_view::npos))
      plain = false;
  if (plain) return word;
  std::string quoted = "'";
  // Nothing can be escaped inside single quotes, so a quote closes them, adds an escaped one and
  // reopens: it's becomes 'it'\''s'.
  for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Compares the files themselves, not their paths, so a link to the program in a PATH folder
// counts. A folder without the file only moves the search on.
bool foundOnPath(const fs::path& program, std::string_view searchPath) {
  std::error_code ec;
  while (true) {
    auto colon = searchPath.find(':');
    std::string_view folder = searchPath.substr(0, colon);
    // An empty entry is the working folder, which says nothing of where the program is.
    if (!folder.empty() && fs::equivalent(fs::path(folder) / fetchProgram, program, ec))
      return true;
    if (colon == std::string_view::npos) return false;
    searchPath.remove_prefix(colon + 1);
  }
}

}  // namespace

fs::path userModelsFolder(const fs::path& dataFolder) { return dataFolder / "Models"; }

bool holdsModels(const fs::path& folder) {
  std::error_code ec;
  return fs::is_regular_file(Models(folder).vad, ec);
}

std::vector<std::string> missingModelFiles(const fs::path& folder) {
  const Models models(folder);
  std::error_code ec;
  auto lacks = [&](const std::string& file) { return !fs::is_regular_file(file, ec); };
  auto inside = [&](const std::string& file) {
    // Works on the text of the paths alone, so it also serves files that do not exist.
    return fs::path(file).lexically_relative(folder).string();
  };
  std::vector<std::string> missing;
  for (const std::string& file : {models.vad, models.speaker})
    if (lacks(file)) missing.push_back(inside(file));
  std::vector<std::string> recognizer;
  for (const std::string& file :
       {models.encoder(), models.decoder(), models.joiner(), models.tokens()})
    if (lacks(file)) recognizer.push_back(inside(file));
  // The 4 must match the list above; with three lacking, those three are named one by one.
  if (recognizer.size() == 4)
    missing.push_back(inside(models.asrDir) + "/");
  else
    missing.insert(missing.end(), recognizer.begin(), recognizer.end());
  return missing;
}

fs::path defaultModelsFolder(const std::optional<fs::path>& root, const fs::path& programFolder,
                             const fs::path& userFolder) {
  if (root) return *root / "Models";
  if (holdsModels(userFolder)) return userFolder;
  // For a program in /usr/bin this gives /usr/share/pellomar/Models, whether or not it exists.
  return programFolder.parent_path() / "share" / "pellomar" / "Models";
}

std::string fetchModelsCommand(const std::optional<fs::path>& root, const fs::path& programFolder,
                               std::string_view searchPath) {
  std::error_code ec;
  if (root) {
    // Made absolute so that the pasted command works from any working folder.
    fs::path base = fs::absolute(*root, ec);
    return shellWord((base / "scripts" / "fetch-models").string()) + " " +
           shellWord((base / "Models").string());
  }
  fs::path beside = programFolder / fetchProgram;
  if (!fs::exists(beside, ec)) return fetchProgram;
  if (foundOnPath(beside, searchPath)) return fetchProgram;
  // Links are resolved here; if that fails, the path beside the program is given as it stands.
  fs::path real = fs::weakly_canonical(fs::absolute(beside, ec), ec);
  return shellWord((ec ? beside : real).string());
}

}  // namespace pellomar
