// inbox.jsonl as one read sees it: which of its bytes count, checked once as they stream past,
// and then its lines read again from the end in blocks, so memory stays small however large
// the inbox grows. A reader loaded again and again from the same file checks only what was
// appended since its last load.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace pellomar::mcp {

class InboxText {
 public:
  InboxText() = default;
  ~InboxText();
  InboxText(InboxText&& other) noexcept;
  InboxText& operator=(InboxText&& other) noexcept;

  // How much of inbox.jsonl is read: years of packets, while a runaway file cannot take all
  // of memory. Past it only the newest lines that fit are read.
  static constexpr size_t limit = size_t{256} << 20;
  // How much is read at a time: few system calls, and a block stays in the CPU's cache while
  // it is checked.
  static constexpr size_t block = size_t{256} << 10;

  // The content of the regular file at `path` (never through a link) as fstat sizes it when
  // opened; empty when it is missing, unreadable or not UTF-8. A character cut short at the
  // very end (the app is appending right now) only costs the last line. Past `bytes`, the text
  // starts at the first whole line of the last `bytes` bytes. The file stays open until
  // release(), and its lines are read from it on demand, `blockSize` bytes at a time.
  static InboxText read(const std::filesystem::path& path, size_t bytes = limit,
                        size_t blockSize = block);
  // The same rules applied to a copy of `text` as if it were the file.
  static InboxText fromBytes(std::string_view text, size_t bytes = limit, size_t blockSize = block);

  // Reads the file again, reusing the same memory; see read(). What an earlier load found valid
  // is not checked again while the file is the same one, no shorter, and unchanged in the last
  // `guard` bytes of what was checked: the app only appends, and takes back only a line it has
  // just written.
  void load(const std::filesystem::path& path, size_t bytes = limit, size_t blockSize = block);
  // Forgets the content and closes the file; memory beyond one block is handed back.
  void release();

  // Every line handed out is followed by enough readable bytes for the JSON parser's padding.
  static constexpr size_t padding = 64;
  static constexpr size_t guard = size_t{4} << 10;

  // Calls visit(line) for each non-empty line, newest (last) first, while it returns true. The
  // view holds only during the call. Lines that can no longer be read (the file was cut short
  // since it was checked) end the walk early.
  template <class Visit>
  void forEachLineNewestFirst(Visit&& visit) const {
    using V = std::remove_reference_t<Visit>;
    walkLines([](void* v,
                 std::string_view line) { return static_cast<bool>((*static_cast<V*>(v))(line)); },
              &visit);
  }

  // The bytes that count, read again in one piece.
  std::string bytes() const;
  uint64_t size() const { return end_ - begin_; }

 private:
  // A run of the file found valid by an earlier load: [from, to), `from` a line's start and
  // `to` a character boundary inside the line that starts at `lineStart`.
  struct Checked {
    dev_t device = 0;
    ino_t inode = 0;
    uint64_t from = 0;
    uint64_t to = 0;
    uint64_t lineStart = 0;
    std::string last;  // the bytes just before `to`, to tell a file rewritten in place
  };

  void open(size_t bytes, size_t blockSize);
  bool check(uint64_t from, bool tail);
  // Where the first whole line at or after `from` starts; end_ when there is none, nothing when
  // reading failed.
  std::optional<uint64_t> firstLineStart(uint64_t from);
  // Whether the earlier check still holds for the file, so this one may continue it.
  bool stillChecked(uint64_t begin) const;
  // Checks [at, end_) as the continuation of valid text whose last line starts at `lineStart`.
  bool checkFrom(uint64_t at, uint64_t lineStart);
  // Up to `n` bytes at `offset`: fewer at the end of the file, -1 when reading failed.
  ssize_t readAt(uint64_t offset, char* into, size_t n) const;
  // Room for `bytes` plus the padding; what the buffer holds stays.
  void reserve(size_t bytes) const;
  size_t baseRoom() const { return 2 * block_ + padding; }
  void walkLines(bool (*visit)(void*, std::string_view), void* context) const;

  int fd_ = -1;
  std::string memory_;  // the text itself, for fromBytes()
  uint64_t begin_ = 0;
  uint64_t end_ = 0;
  size_t block_ = block;
  mutable std::vector<char> buffer_;
  std::optional<Checked> checked_;  // kept across release(), for the next load()
  dev_t device_ = 0;
  ino_t inode_ = 0;
};

}  // namespace pellomar::mcp
