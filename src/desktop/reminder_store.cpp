/*
 * Keeps pending reminders in a JSON list plus a journal of changes, so a put or drop appends one
 * line rather than rewriting the list. When the journal is large enough or a delay has passed,
 * foldWhenDue() renames it to the folding file and a thread merges that into the list, while new
 * changes start another journal. load() reads list, folding file and journal, oldest first. The
 * caller's thread owns the byte counts and the state; the worker hands back only threadFailure_,
 * through folding_ and the join in collectFold().
 */
#include "desktop/reminder_store.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string_view>
#include <system_error>

#include "common/files.h"

namespace pellomar {

using nlohmann::json;

namespace {

using Reminders = std::map<std::string, StoredReminder>;

// The list's frame around its entries, `{"pending":[` ... `]}` and a newline.
constexpr size_t frameBytes = 16;
// Drops may use the last of the journal's room, so a cancel still goes in when puts do not.
constexpr size_t dropRoom = size_t{1} << 20;

std::string dumped(const json& value) {
  // A body that is not UTF-8 is kept with replacement characters rather than not at all.
  return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

// One entry of the list, written exactly as the list has always been.
std::string entryText(const StoredReminder& r) {
  return dumped(json{{"id", r.id}, {"body", r.body}, {"due", r.due}});
}

std::string listText(const Reminders& reminders) {
  std::string text = "{\"pending\":[";
  bool first = true;
  for (const auto& [id, reminder] : reminders) {
    if (!first) text += ',';
    first = false;
    text += entryText(reminder);
  }
  return text + "]}\n";
}

std::optional<StoredReminder> entryOf(const json& entry) {
  if (!entry.is_object()) return std::nullopt;
  auto id = entry.find("id");
  auto body = entry.find("body");
  auto due = entry.find("due");
  if (id == entry.end() || !id->is_string() || due == entry.end() || !due->is_number())
    return std::nullopt;
  StoredReminder r{id->get<std::string>(), "", due->get<double>()};
  if (body != entry.end() && body->is_string()) r.body = body->get<std::string>();
  if (!std::isfinite(r.due)) return std::nullopt;
  return r;
}

// Only a clear "not found" counts as absent: a path that cannot be examined is then tried, and not
// mistaken for a first start without reminders.
bool present(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found;
}

enum class Read { missing, ok, unreadable };

// The list: entries that do not read are skipped, the first of an id wins.
Read readList(const std::filesystem::path& path, Reminders& into) {
  if (!present(path)) return Read::missing;
  auto content = readFile(path);
  if (!content) return Read::unreadable;
  // With exceptions off, a failed parse gives a discarded value, which the object test below turns
  // away.
  json saved = json::parse(*content, nullptr, false);
  if (!saved.is_object() || !saved.contains("pending") || !saved["pending"].is_array())
    return Read::unreadable;
  for (const json& entry : saved["pending"])
    if (auto r = entryOf(entry)) into.try_emplace(r->id, std::move(*r));
  return Read::ok;
}

// A journal over what is read so far, record by record. A line that does not read (the last
// one, torn by a crash) is skipped.
Read readJournal(const std::filesystem::path& path, Reminders& into, size_t* bytes = nullptr) {
  if (!present(path)) return Read::missing;
  auto content = readFile(path);
  if (!content) return Read::unreadable;
  if (bytes) *bytes = content->size();
  std::string_view rest = *content;
  while (!rest.empty()) {
    size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    json record = json::parse(line, nullptr, false);
    if (!record.is_object()) continue;
    if (auto set = record.find("set"); set != record.end()) {
      // The last record of an id decides, so reading the same journal twice gives the same result
      // as once.
      if (auto r = entryOf(*set)) into.insert_or_assign(r->id, std::move(*r));
    } else if (auto drop = record.find("drop"); drop != record.end() && drop->is_string()) {
      into.erase(drop->get<std::string>());
    }
  }
  return Read::ok;
}

std::string excerpt(const StoredReminder& r) {
  if (r.body.empty()) return r.id;
  constexpr size_t shown = 60;
  if (r.body.size() <= shown) return "\"" + r.body + "\"";
  // When the byte at the cut is inside a UTF-8 character, the cut moves back to its first byte: an
  // "é" in bytes 59 and 60 gives a cut at 59 and goes whole.
  size_t cut = shown;
  while (cut > 0 && (static_cast<unsigned char>(r.body[cut]) & 0xC0) == 0x80) --cut;
  return "\"" + r.body.substr(0, cut) + "…\"";
}

Error notSaved(const StoredReminder& r, const std::string& reason) {
  return {ErrorKind::other, "the reminder " + excerpt(r) + " could not be saved: " + reason};
}

std::string sizeText(size_t bytes) { return std::to_string(bytes >> 20) + " MiB"; }

// The list with a journal folded into it, written whole.
std::optional<Error> foldInto(const std::filesystem::path& list,
                              const std::filesystem::path& journal) {
  // Works on files alone, as it also runs on the fold thread. An unreadable file ends it before
  // anything is written, since a list made from the part that did read would lose the rest.
  Reminders reminders;
  if (readList(list, reminders) == Read::unreadable ||
      readJournal(journal, reminders) == Read::unreadable)
    return Error{ErrorKind::other, "could not read " + journal.string()};
  if (!replaceFile(list, listText(reminders), 0600))
    return Error{ErrorKind::other,
                 "could not write " + list.string() + ": " + std::strerror(errno)};
  // Removed only after the new list is in place: a crash in between leaves a journal that is read
  // again to the same result.
  std::error_code ignored;
  std::filesystem::remove(journal, ignored);
  return std::nullopt;
}

}  // namespace

ReminderStore::ReminderStore(std::filesystem::path file, Timers& timers)
    : file_(std::move(file)), timers_(timers) {}

ReminderStore::~ReminderStore() {
  if (foldTimer_) timers_.cancel(foldTimer_);
  // The thread uses this object's members and writes the same list, so it must end before
  // foldAll() runs.
  if (fold_.joinable()) fold_.join();
  // The list is whole again when the app ends, as older versions read it.
  if (!refused_ && (journalBytes_ > 0 || present(folding()))) (void)foldAll();
}

std::optional<Error> ReminderStore::foldAll() {
  // The folding journal first, then this one, which may hold changes the other does not:
  // reading a journal again over a list that holds it is harmless, missing one is not.
  if (present(folding()))
    if (auto failure = foldInto(file_, folding())) return failure;
  if (present(journal()))
    if (auto failure = foldInto(file_, journal())) return failure;
  journalBytes_ = 0;
  return std::nullopt;
}

std::filesystem::path ReminderStore::journal() const { return file_.string() + ".journal"; }
std::filesystem::path ReminderStore::folding() const { return file_.string() + ".folding"; }

std::string ReminderStore::fitBody(std::string body) {
  if (body.size() <= bodyLimit) return body;
  size_t cut = bodyLimit;
  while (cut > 0 && (static_cast<unsigned char>(body[cut]) & 0xC0) == 0x80) --cut;
  body.resize(cut);
  return body;
}

std::optional<Error> ReminderStore::setAside(const std::filesystem::path& path) {
  std::string aside = path.string() + ".unreadable";
  // The rename below would replace an earlier file of that name, so a free one is sought:
  // ".unreadable", then ".unreadable.1" up to ".unreadable.99".
  for (int n = 1; present(aside) && n < 100; ++n)
    aside = path.string() + ".unreadable." + std::to_string(n);
  if (!present(aside) && std::rename(path.c_str(), aside.c_str()) == 0)
    return Error{ErrorKind::other, path.string() + " could not be read (larger than " +
                                       sizeText(recordFileLimit) + " or damaged) and is kept as " +
                                       aside + ": the reminders in it will not be shown"};
  std::string reason = std::strerror(errno);
  // From here put() and drop() fail before they append, so the file left in place is not written
  // over.
  refused_ = Error{ErrorKind::other, path.string() + " could not be read, nor moved aside (" +
                                         reason + "): no reminder is saved until it is moved"};
  return refused_;
}

ReminderStore::Loaded ReminderStore::load() {
  Loaded loaded;
  Reminders reminders;
  auto read = [&](const std::filesystem::path& path, Read result) {
    if (result == Read::unreadable) {
      auto failure = setAside(path);
      if (!loaded.failure) loaded.failure = std::move(failure);
    }
    return result == Read::ok;
  };
  read(file_, readList(file_, reminders));
  bool fold = read(folding(), readJournal(folding(), reminders));
  // The read stands before the "||" so that the journal is read even when the folding file already
  // calls for a fold.
  fold = read(journal(), readJournal(journal(), reminders, &journalBytes_)) || fold;
  if (fold && !refused_) (void)foldAll();  // when it fails, the journals stay and are read
  foldingLeft_ = present(folding());
  for (auto& [id, reminder] : reminders) {
    size_t bytes = entryText(reminder).size() + 1;
    sizes_[id] = bytes;
    listBytes_ += bytes;
    loaded.pending.push_back(std::move(reminder));
  }
  return loaded;
}

std::optional<Error> ReminderStore::append(const std::string& line, size_t limit) {
  collectFold();
  if (journalBytes_ + line.size() > limit) {
    std::string why = foldFailure_ ? foldFailure_->text : "the changes wait to be written";
    return Error{ErrorKind::other,
                 "the journal beside " + file_.filename().string() + " is full (" + why + ")"};
  }
  if (!appendToFile(journal(), line, 0600)) {
    std::string reason = std::strerror(errno);
    return Error{ErrorKind::other, "could not write " + journal().string() + ": " + reason};
  }
  journalBytes_ += line.size();
  foldWhenDue(false);
  return std::nullopt;
}

std::optional<Error> ReminderStore::put(const StoredReminder& reminder) {
  if (refused_) return notSaved(reminder, refused_->text);
  if (reminder.id.size() > idLimit)
    return notSaved(reminder, "its id is longer than " + std::to_string(idLimit) + " bytes");
  auto known = sizes_.find(reminder.id);
  if (known == sizes_.end() && sizes_.size() >= pendingLimit)
    return notSaved(reminder, std::to_string(pendingLimit) + " reminders are pending already");
  std::string entry = entryText(reminder);
  // One more for the comma. Sizes are taken from the dumped text, as escapes lengthen it: a
  // newline in the body takes two bytes.
  size_t bytes = entry.size() + 1;
  // A replaced entry gives back its old size: with 500 bytes listed, 100 replacing 80 makes 520.
  size_t list = listBytes_ - (known == sizes_.end() ? 0 : known->second) + bytes;
  if (list + frameBytes > recordFileLimit)
    return notSaved(reminder,
                    "the pending reminders would take more than " + sizeText(recordFileLimit));
  if (auto failure = append("{\"set\":" + entry + "}\n", recordFileLimit - dropRoom))
    return notSaved(reminder, failure->text);
  // Counted only once the journal has the record, so a refused put leaves the totals as they were.
  listBytes_ = list;
  sizes_[reminder.id] = bytes;
  return std::nullopt;
}

std::optional<Error> ReminderStore::drop(const std::string& id) {
  auto known = sizes_.find(id);
  if (known == sizes_.end()) return std::nullopt;
  // Still pending on disk until its drop is written, so a later drop writes it again.
  std::optional<Error> failure = refused_;
  if (!failure) failure = append(dumped(json{{"drop", id}}) + "\n", recordFileLimit);
  if (failure) return failure;
  listBytes_ -= known->second;
  sizes_.erase(known);
  return std::nullopt;
}

// Does not wait for a fold at work: while folding_ is set it returns at once. The thread clears
// that flag as its last step, after writing threadFailure_, so the result is complete when it is
// taken here.
void ReminderStore::collectFold() {
  if (folding_.load(std::memory_order_acquire) || !fold_.joinable()) return;
  fold_.join();
  foldFailure_ = std::move(threadFailure_);
  threadFailure_.reset();
  foldingLeft_ = present(folding());
}

// append() calls this with false and the timer with true. Below foldAt_ a change only arms the
// timer, and later changes share it, so a burst of small ones ends in one fold.
void ReminderStore::foldWhenDue(bool now) {
  if (!now && journalBytes_ < foldAt_) {
    if (!foldTimer_)
      foldTimer_ = timers_.after(foldDelay, [this] {
        // Cleared first, because foldWhenDue() arms a new timer only while this is 0.
        foldTimer_ = 0;
        foldWhenDue(true);
      });
    return;
  }
  if (folding_.load(std::memory_order_acquire)) {
    if (now && !foldTimer_)
      foldTimer_ = timers_.after(foldDelay, [this] {
        foldTimer_ = 0;
        foldWhenDue(true);
      });
    return;
  }
  // Assigning to a std::thread that is still joinable ends the program, so the finished one is
  // joined before fold_ is set again.
  collectFold();
  if (journalBytes_ == 0 && !foldingLeft_) return;
  // A folding journal left by a failed fold is folded first; this journal waits for the next.
  if (!foldingLeft_) {
    // Only reached with no folding file left, as the rename would replace one and lose its
    // changes.
    if (std::rename(journal().c_str(), folding().c_str()) != 0) {
      // The next try by size waits for another foldAfter bytes, not for the very next change.
      foldAt_ = journalBytes_ + foldAfter;
      return;
    }
    foldingLeft_ = true;
    journalBytes_ = 0;
  }
  foldAt_ = journalBytes_ + foldAfter;
  // Set before the thread starts; set afterwards, it could overwrite the thread's own false and
  // block later folds for good.
  folding_.store(true, std::memory_order_release);
  fold_ = std::thread([this, list = file_, folded = folding()] {
    threadFailure_ = foldInto(list, folded);
    folding_.store(false, std::memory_order_release);
  });
}

}  // namespace pellomar
