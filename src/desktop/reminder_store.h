// Where the pending reminders are kept: reminders.json, as a whole list, and beside it a journal
// of the changes since, one line each. A change is one small append, so scheduling never
// rewrites the whole list; the journal is folded back into the list at start and at the end,
// and meanwhile on a thread of its own, a moment after a change or at once when it has grown.
//
// Why this survives kill -9 at any moment: a change counts as stored once its line is appended
// (write(2) returned; the kernel keeps it when the process dies), and every record sets or drops
// one id whole, so reading a journal again over a list that already holds it changes nothing.
// A fold first renames the journal to reminders.json.folding (new changes go to a fresh
// journal), then writes list + folding as the new list (temporary file, fsync, rename), then
// removes the folding one. The reader takes list, folding, journal in that order, so a crash
// between any two steps reads the same reminders. The list is the format older versions wrote
// and read, and they still read it; only a power cut can lose changes not yet folded.
//
// What is kept is bounded so the list never outgrows what the reader takes (recordFileLimit):
// a body is cut to bodyLimit bytes, an id is at most idLimit bytes, at most pendingLimit are
// pending, and a change that would make the list or the journal too big is refused. A file that
// cannot be read is moved aside (reminders.json.unreadable), never overwritten with less.
#pragma once

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "common/error.h"
#include "desktop/timers.h"

namespace pellomar {

struct StoredReminder {
  std::string id;
  std::string body;
  double due = 0;
};

class ReminderStore {
 public:
  static constexpr size_t bodyLimit = 4096;
  static constexpr size_t idLimit = 256;
  static constexpr size_t pendingLimit = 10000;
  // The journal is folded this long after a change, or once it holds foldAfter bytes.
  static constexpr double foldDelay = 1.0;
  static constexpr size_t foldAfter = size_t{1} << 20;

  // `file` is reminders.json; the journal and the other files are named after it. The timers
  // time the folds.
  ReminderStore(std::filesystem::path file, Timers& timers);
  ~ReminderStore();  // folds what is left, after a fold under way
  ReminderStore(const ReminderStore&) = delete;
  ReminderStore& operator=(const ReminderStore&) = delete;

  struct Loaded {
    std::vector<StoredReminder> pending;  // in no particular order
    std::optional<Error> failure;         // a file that could not be read, said once
  };
  // Reads what is stored and folds the journal into the list. Once, before any change.
  Loaded load();

  // Keeps the reminder in place of a pending one of the same id. An error says why it was not
  // stored; nothing changed then.
  std::optional<Error> put(const StoredReminder& reminder);
  // Forgets a pending reminder; nothing for an id that is not pending. An error says the drop
  // was not written: the reminder is still pending then, here as on disk.
  std::optional<Error> drop(const std::string& id);

  // The body as it is kept: at most bodyLimit bytes, cut where a UTF-8 character starts.
  static std::string fitBody(std::string body);

  // The files beside `file`.
  std::filesystem::path journal() const;
  std::filesystem::path folding() const;

 private:
  std::optional<Error> append(const std::string& line, size_t limit);
  std::optional<Error> setAside(const std::filesystem::path& path);
  std::optional<Error> foldAll();
  void foldWhenDue(bool now);
  void collectFold();

  const std::filesystem::path file_;
  Timers& timers_;
  Timers::Id foldTimer_ = 0;
  std::map<std::string, size_t> sizes_;  // each pending one's bytes in the list
  size_t listBytes_ = 0;
  size_t journalBytes_ = 0;
  size_t foldAt_ = foldAfter;
  bool foldingLeft_ = false;            // reminders.json.folding is there, not yet folded
  std::optional<Error> refused_;        // every change is refused: a file could not be kept aside
  std::optional<Error> foldFailure_;    // the last fold's, read on the main thread after it
  std::optional<Error> threadFailure_;  // written by the fold's thread
  std::atomic<bool> folding_{false};
  std::thread fold_;
};

}  // namespace pellomar
