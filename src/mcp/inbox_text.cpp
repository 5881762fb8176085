#include "mcp/inbox_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <simdjson.h>

namespace pellomar::mcp {
namespace {

static_assert(InboxText::padding >= simdjson::SIMDJSON_PADDING);

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

size_t sequenceLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

// Where an incomplete last character starts, when the text ends in one.
size_t cutShortCharacter(const char* data, size_t size) {
  for (size_t back = 1; back <= 3 && back <= size; ++back) {
    unsigned char c = static_cast<unsigned char>(data[size - back]);
    if (isContinuation(c)) continue;
    return (c >= 0xC2 && c <= 0xF4 && sequenceLength(c) > back) ? size - back : size;
  }
  return size;
}

}  // namespace

InboxText InboxText::read(const std::filesystem::path& path) {
  InboxText text;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return text;
  struct stat st {};
  size_t capacity = (::fstat(fd, &st) == 0 && st.st_size > 0) ? static_cast<size_t>(st.st_size)
                                                               : 0;
  // The file may grow while we read it: keep reading to its end as we find it.
  capacity += 4096;
  text.data_.reset(new char[capacity + padding]);
  size_t size = 0;
  while (true) {
    if (size == capacity) {
      size_t bigger = capacity * 2;
      std::unique_ptr<char[]> grown(new char[bigger + padding]);
      std::memcpy(grown.get(), text.data_.get(), size);
      text.data_ = std::move(grown);
      capacity = bigger;
    }
    ssize_t n = ::read(fd, text.data_.get() + size, capacity - size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return InboxText();
    }
    if (n == 0) break;
    size += static_cast<size_t>(n);
  }
  ::close(fd);
  text.size_ = size;
  text.settle();
  return text;
}

InboxText InboxText::fromBytes(std::string_view bytes) {
  InboxText text;
  text.data_.reset(new char[bytes.size() + padding]);
  if (!bytes.empty()) std::memcpy(text.data_.get(), bytes.data(), bytes.size());
  text.size_ = bytes.size();
  text.settle();
  return text;
}

void InboxText::settle() {
  std::memset(data_.get() + size_, ' ', padding);
  if (simdjson::validate_utf8(data_.get(), size_)) return;
  size_t cut = cutShortCharacter(data_.get(), size_);
  if (cut < size_ && simdjson::validate_utf8(data_.get(), cut)) {
    // Drop the whole unfinished last line, not only its last character.
    while (cut > 0 && data_[cut - 1] != '\n') --cut;
    size_ = cut;
    return;
  }
  size_ = 0;
}

}  // namespace pellomar::mcp
