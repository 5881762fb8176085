// The bytes of inbox.jsonl as one read sees them, split into lines on demand.
#pragma once

#include <string.h>

#include <cstddef>
#include <filesystem>
#include <string_view>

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

  // The content of the regular file at `path` (never through a link); empty when it is
  // missing, unreadable or not UTF-8. A character cut short at the very end (the app is
  // appending right now) only costs the last line. Past `bytes`, the text starts at the first
  // whole line of the last `bytes` bytes.
  static InboxText read(const std::filesystem::path& path, size_t bytes = limit);
  static InboxText fromBytes(std::string_view bytes);

  // Reads the file again into the same memory; see read().
  void load(const std::filesystem::path& path, size_t bytes = limit);
  // Forgets the content. The memory stays mapped for the next load but the system may take
  // it back whenever it needs it.
  void release();

  // Every line is followed by enough readable bytes for the JSON parser's padding.
  static constexpr size_t padding = 64;

  // Calls visit(line) for each non-empty line, newest (last) first, while it returns true.
  template <class Visit>
  void forEachLineNewestFirst(Visit&& visit) const {
    size_t end = size_;
    while (end > 0) {
      const void* lf = ::memrchr(data_, '\n', end);
      size_t start = lf ? static_cast<size_t>(static_cast<const char*>(lf) - data_) + 1 : 0;
      if (start < end && !visit(std::string_view(data_ + start, end - start))) return;
      end = start > 0 ? start - 1 : 0;
    }
  }

  std::string_view bytes() const { return {data_, size_}; }

 private:
  // Room for `bytes` plus the padding, keeping the first `keep` bytes.
  bool reserve(size_t bytes, size_t keep);
  void settle();

  char* data_ = nullptr;
  size_t size_ = 0;
  size_t mapped_ = 0;
};

}  // namespace pellomar::mcp
