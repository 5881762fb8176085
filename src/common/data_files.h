// The names of the files pellomar keeps in its data folder (and the one in its cache folder),
// spelled once for every program that reads or writes them.
#pragma once

namespace pellomar::data_files {

// The inbox: the page's packets, one JSON object per line, and the same for people.
inline constexpr char inboxJsonl[] = "inbox.jsonl";
inline constexpr char inboxMarkdown[] = "inbox.md";
// The agents pellomar-mcp has served, with the time of each one's last connection.
inline constexpr char agents[] = "agents.json";
// The owner's voiceprint between runs.
inline constexpr char voiceprint[] = "voiceprint.json";
// Strict mode's voice groups between runs: centroids and seconds of speech, never audio.
inline constexpr char voiceGroups[] = "voices.json";
// One decision line per segment; with debugging on, the virtual microphone's line per second.
inline constexpr char gateLog[] = "gate.jsonl";
inline constexpr char micLog[] = "mic.jsonl";
// The desktop app's: the owner's choices, pending reminders, the window's frame, and the page's
// own storage (a folder).
inline constexpr char settings[] = "settings.json";
inline constexpr char reminders[] = "reminders.json";
inline constexpr char windowFrame[] = "window.json";
inline constexpr char pageStorage[] = "web";

// In the cache folder: the models that passed their check at an earlier start.
inline constexpr char modelChecks[] = "model-checks.json";

}  // namespace pellomar::data_files
