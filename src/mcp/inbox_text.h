// The bytes of inbox.jsonl as one read sees them, split into lines on demand.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string_view>

namespace pellomar::mcp {

class InboxText {
 public:
  InboxText() = default;

  // The file's content; empty when it is missing, unreadable or not UTF-8. A character cut
  // short at the very end (the app is appending right now) only costs the last line.
  static InboxText read(const std::filesystem::path& path);
  static InboxText fromBytes(std::string_view bytes);

  // Every line is followed by enough readable bytes for the JSON parser's padding.
  static constexpr size_t padding = 64;

  // Calls visit(line) for each non-empty line, newest (last) first, while it returns true.
  template <class Visit>
  void forEachLineNewestFirst(Visit&& visit) const {
    size_t end = size_;
    while (end > 0) {
      size_t start = end;
      while (start > 0 && data_[start - 1] != '\n') --start;
      if (start < end && !visit(std::string_view(data_.get() + start, end - start))) return;
      end = start > 0 ? start - 1 : 0;
    }
  }

  std::string_view bytes() const { return {data_.get(), size_}; }

 private:
  void settle();

  std::unique_ptr<char[]> data_;
  size_t size_ = 0;
};

}  // namespace pellomar::mcp
