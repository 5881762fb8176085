#include "listen/options.h"

#include <cmath>
#include <cstdlib>

namespace pellomar::listen {

const char* const usage =
    "usage: pellomar-listen [--models DIR] [--data DIR] [--reset] FILE...\n"
    "       pellomar-listen [--models DIR] [--data DIR] [--reset] --enroll CLIP... "
    "--threshold T [FILE...]\n"
    "\n"
    "Runs sound files through the speech pipeline as the app does with a fed file, and prints\n"
    "one JSON line per engine event on standard output; results carry \"spans\", the owner\n"
    "stretches as [start, end] seconds from the segment's start.\n"
    "\n"
    "  --models DIR   the speech models (default: $PELLOMAR_ROOT/Models when set, else the\n"
    "                 installed share/pellomar/Models)\n"
    "  --data DIR     where voiceprint.json and gate.jsonl live (default: the data folder,\n"
    "                 $XDG_DATA_HOME/pellomar or ~/.local/share/pellomar)\n"
    "  --reset        forget the stored voice first\n"
    "  --enroll CLIP... --threshold T\n"
    "                 store a settled voiceprint made from the clips, owner threshold T\n"
    "\n"
    "Exit status: 0 when every file was read, 1 when a file could not be read or enrolment\n"
    "failed, 2 for a bad command line, models that cannot be loaded or no data folder.\n";

Parsed parseOptions(const std::vector<std::string>& args) {
  Options o;
  auto fail = [](std::string why) { return Parsed{std::nullopt, std::move(why)}; };
  bool enrolling = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "-h" || a == "--help") {
      o.help = true;
    } else if (a == "--models") {
      if (!value(v)) return fail("--models needs a folder");
      o.models = v;
    } else if (a == "--data") {
      if (!value(v)) return fail("--data needs a folder");
      o.data = v;
    } else if (a == "--reset") {
      o.reset = true;
    } else if (a == "--enroll") {
      enrolling = true;
    } else if (a == "--threshold") {
      if (!value(v)) return fail("--threshold needs a number");
      char* end = nullptr;
      float t = std::strtof(v.c_str(), &end);
      // A score is a cosine similarity: a threshold beyond its range accepts or rejects all.
      if (v.empty() || *end != '\0' || !std::isfinite(t) || t < -1.0f || t > 1.0f)
        return fail("--threshold needs a number from -1 to 1, not \"" + v + "\"");
      o.threshold = t;
      enrolling = false;
    } else if (a == "--") {
      for (++i; i < args.size(); ++i) (enrolling ? o.enroll : o.files).emplace_back(args[i]);
    } else if (a.size() > 1 && a[0] == '-') {
      return fail("unknown option " + a);
    } else {
      (enrolling ? o.enroll : o.files).emplace_back(a);
    }
  }
  if (o.help) return {o, {}};
  if (!o.enroll.empty() && !o.threshold) return fail("--enroll needs --threshold T");
  if (o.threshold && o.enroll.empty()) return fail("--threshold goes with --enroll CLIP...");
  if (o.enroll.empty() && o.files.empty() && !o.reset) return fail("no sound file given");
  return {o, {}};
}

}  // namespace pellomar::listen
