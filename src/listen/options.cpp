/*
 * Holds the help text and turns the command line into Options in two stages. A single pass over
 * the arguments fills in the fields, with a flag that says whether a plain argument is an
 * enrolment clip or a sound file. Then the combinations are checked, since options may come in any
 * order and a conflict shows only once all are read. The first problem found ends the parse with a
 * message and no options, which main prints before the help text and exits with 2.
 */
#include "listen/options.h"

#include "common/decimal_number.h"

namespace pellomar::listen {

// main prints this to stdout for --help and to stderr after a bad command line. With --help it
// adds the fetch command as a last line, which the --models entry refers to. The ranges given
// here, 1 to 600 seconds and -1 to 1 for T, are enforced by parseOptions, so the two must change
// together.
const char* const usage =
    "usage: pellomar-listen [OPTION...] FILE...\n"
    "       pellomar-listen [OPTION...] --enroll CLIP... --threshold T [FILE...]\n"
    "       pellomar-listen [OPTION...] --enroll-mic SECONDS [--threshold T] [--mic]\n"
    "       pellomar-listen [OPTION...] --mic\n"
    "\n"
    "Runs sound files through the speech pipeline as the app does with a fed file. On a\n"
    "terminal it prints a transcript: a line per speech segment (its time in the stream,\n"
    "\"owner\" or \"other\", its score against the owner's voice, its text), the learning\n"
    "of the owner's voice, errors, and a summary. Otherwise, or with --json, it prints one\n"
    "JSON object per event and line, its kind under \"type\":\n"
    "\n"
    "  ready            the models loaded, or the voice was reset or enrolled: \"enrolled\",\n"
    "                   \"learned\" (seconds of the owner's voice learned so far)\n"
    "  heard            a segment kept as the owner's: \"text\", \"start\" and \"duration\"\n"
    "                   (seconds), \"score\" (absent before there is an owner), \"gate_ms\",\n"
    "                   \"asr_ms\", \"spans\" (the owner's stretches, [start, end] seconds\n"
    "                   from the segment's start)\n"
    "  rejected         a segment of another voice, not kept: the same, \"text\" empty\n"
    "  enroll_progress  while the voice is learned: \"seconds\" so far, \"needed\"; in\n"
    "                   strict mode, once the leader has them, \"leader\", \"rival\" and\n"
    "                   \"lead_needed\" (the leader's seconds its lead needs)\n"
    "  enrolled         the voice is learned and settled: \"windows\"; in strict mode\n"
    "                   \"again\" when it settles anew, on a voice that clearly leads\n"
    "  recording        with --enroll-mic, each half second: \"seconds\" recorded so far,\n"
    "                   \"needed\" (the SECONDS asked for)\n"
    "  dropped          strict mode: a held segment let go undecided: \"start\",\n"
    "                   \"duration\", \"reason\" (\"budget\": over the held audio's budget;\n"
    "                   \"unsettled\": the file or listening ended before the voice settled)\n"
    "  speech           the detector went into or out of speech: \"on\"\n"
    "  level            only with --levels: \"rms\" of each tenth of a second\n"
    "  listening        with --mic: capture started or stopped (around each restart): \"on\"\n"
    "  error            something failed: \"text\"\n"
    "\n"
    "  --models DIR     the speech models (default: $PELLOMAR_ROOT/Models when set, else the\n"
    "                   user's models folder, $XDG_DATA_HOME/pellomar/Models or\n"
    "                   ~/.local/share/pellomar/Models, when it holds them, else the\n"
    "                   installed share/pellomar/Models; the command that fetches them is\n"
    "                   at the end of this text)\n"
    "  --data DIR       where voiceprint.json and gate.jsonl live (default: the data folder,\n"
    "                   $XDG_DATA_HOME/pellomar or ~/.local/share/pellomar)\n"
    "  --reset          forget the stored voice first\n"
    "  --enroll CLIP... --threshold T\n"
    "                   store a settled voiceprint made from the speech in the clips; a\n"
    "                   segment is the owner's when its score reaches T, from -1 to 1\n"
    "                   (typical: 0.4 to 0.5; a learned voice uses 0.42)\n"
    "  --enroll-mic SECONDS [--threshold T]\n"
    "                   record SECONDS (1 to 600) of the owner reading aloud from the default\n"
    "                   microphone and store a settled voiceprint made from its speech, of\n"
    "                   which at least a third of SECONDS is needed (T as for --enroll,\n"
    "                   default 0.42); Ctrl-C cancels it and leaves the voice as it was\n"
    "  --mic            listen to the default microphone instead of files, as the app does,\n"
    "                   playing the owner's voice into pellomar Microphone, until Ctrl-C or\n"
    "                   SIGTERM (after --reset, --enroll and --enroll-mic, when given)\n"
    "  --json           JSON lines even on a terminal\n"
    "  --levels         with JSON lines, the level events too\n"
    "  --strict         strict owner mode (as PELLOMAR_STRICT=1): nothing is kept until the\n"
    "                   owner's voice has settled; what was heard before is decided then,\n"
    "                   so its results come late, with their own start times\n"
    "  -h, --help       this text\n"
    "  --version        the version\n"
    "\n"
    "Exit status: 0 when everything worked; 1 when a file could not be read, enrolment or\n"
    "reset failed (too little speech, no microphone, a recording cancelled), or the output\n"
    "could not be written; 2 for a bad command line, models that cannot be loaded or no\n"
    "data folder. With --mic, an interrupt ends it with 0.\n";

// Repeating an option that takes a value keeps the last one, while clips and files add up in the
// order given, which is the order main works through them.
Parsed parseOptions(const std::vector<std::string>& args) {
  Options o;
  auto fail = [](std::string why) { return Parsed{std::nullopt, std::move(why)}; };
  // True after --enroll, until --threshold or --enroll-mic ends the list of clips. Thus "--enroll
  // a.wav --threshold 0.45 b.wav" enrols a.wav and runs b.wav. Other options leave it as it is: in
  // "--enroll a.wav --json b.wav" both are clips.
  bool enrolling = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves i onto the value, so the loop does not see it again as an argument. The value is taken
    // even when it starts with a dash, which lets "--threshold -0.5" work. False, with i unmoved,
    // when the option is the last argument.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "-h" || a == "--help") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--models") {
      if (!value(v)) return fail("--models needs a folder");
      o.models = v;
    } else if (a == "--data") {
      if (!value(v)) return fail("--data needs a folder");
      o.data = v;
    } else if (a == "--reset") {
      o.reset = true;
    } else if (a == "--mic") {
      o.mic = true;
    } else if (a == "--json") {
      o.json = true;
    } else if (a == "--levels") {
      o.levels = true;
    } else if (a == "--strict") {
      o.strict = true;
    } else if (a == "--enroll") {
      enrolling = true;
    } else if (a == "--enroll-mic") {
      // The text is read into v first, so that the message for a bad number can quote it as typed.
      if (!value(v)) return fail("--enroll-mic needs a number of seconds");
      std::optional<double> seconds = decimalNumber<double>(v);
      // Under a second holds no voiceprint; ten minutes is far more than a voice needs.
      if (!seconds || *seconds < 1.0 || *seconds > 600.0)
        return fail("--enroll-mic needs a number of seconds from 1 to 600, not \"" + v + "\"");
      o.enrollMic = seconds;
      enrolling = false;
    } else if (a == "--threshold") {
      if (!value(v)) return fail("--threshold needs a number");
      std::optional<float> t = decimalNumber<float>(v);
      // A score is a cosine similarity: a threshold beyond its range accepts or rejects all.
      if (!t || *t < -1.0f || *t > 1.0f)
        return fail("--threshold needs a number from -1 to 1, not \"" + v + "\"");
      // Kept as an optional, because whether a threshold was given at all matters below and to the
      // recording, which can go without one.
      o.threshold = t;
      enrolling = false;
    } else if (a == "--") {
      // Everything after "--" is a path, even with a leading dash, and goes to the list being
      // filled at that point. The inner loop uses up the arguments, so the outer one ends too.
      for (++i; i < args.size(); ++i) (enrolling ? o.enroll : o.files).emplace_back(args[i]);
    } else if (a.size() > 1 && a[0] == '-') {
      // Only dashes with something after them come here; a lone "-" is taken as a path.
      return fail("unknown option " + a);
    } else {
      (enrolling ? o.enroll : o.files).emplace_back(a);
    }
  }
  // Help and version skip the checks below, so neither needs a sound file. An error met in the
  // pass above still comes first: "--help --bogus" fails.
  if (o.help || o.version) return {o, {}};
  // The file run dereferences the threshold whenever there are clips to enrol, and relies on this
  // check.
  if (!o.enroll.empty() && !o.threshold) return fail("--enroll needs --threshold T");
  // An --enroll without clips leaves the list empty, so "--enroll --threshold 0.45" ends here.
  if (o.threshold && o.enroll.empty() && !o.enrollMic)
    return fail("--threshold goes with --enroll CLIP... or --enroll-mic SECONDS");
  // Each of the two would store a voiceprint of its own.
  if (!o.enroll.empty() && o.enrollMic) return fail("--enroll and --enroll-mic exclude each other");
  // Clips are still allowed with --mic: they are enrolled before the listening starts.
  if (o.mic && !o.files.empty()) return fail("--mic takes no sound files");
  // Resetting, listening or recording is work enough without a file, so "--reset" alone is a valid
  // command line.
  if (o.enroll.empty() && o.files.empty() && !o.reset && !o.mic && !o.enrollMic)
    return fail("no sound file given");
  return {o, {}};
}

}  // namespace pellomar::listen
