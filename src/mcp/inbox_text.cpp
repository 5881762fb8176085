#include "mcp/inbox_text.h"

#include <fcntl.h>
#include <simdjson.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "common/files.h"

namespace pellomar::mcp {
namespace {

static_assert(InboxText::padding >= simdjson::SIMDJSON_PADDING);

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

size_t sequenceLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  return 2;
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

InboxText::~InboxText() {
  if (data_) ::munmap(data_, mapped_);
}

InboxText::InboxText(InboxText&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      mapped_(std::exchange(other.mapped_, 0)) {}

InboxText& InboxText::operator=(InboxText&& other) noexcept {
  std::swap(data_, other.data_);
  std::swap(size_, other.size_);
  std::swap(mapped_, other.mapped_);
  return *this;
}

bool InboxText::reserve(size_t bytes, size_t keep) {
  if (data_ && bytes + padding <= mapped_) return true;
  // Whole pages of our own, so they can be handed back between calls without a free.
  size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
  size_t want = (bytes + padding + page - 1) / page * page;
  void* fresh = ::mmap(nullptr, want, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (fresh == MAP_FAILED) return false;
  if (keep) std::memcpy(fresh, data_, keep);
  if (data_) ::munmap(data_, mapped_);
  data_ = static_cast<char*>(fresh);
  mapped_ = want;
  return true;
}

InboxText InboxText::read(const std::filesystem::path& path, size_t bytes) {
  InboxText text;
  text.load(path, bytes);
  return text;
}

void InboxText::load(const std::filesystem::path& path, size_t bytes) {
  size_ = 0;
  // A FIFO would block us for ever and a link to /dev/zero fill all memory.
  int fd = openRegularFile(path, O_RDONLY);
  if (fd < 0) return;
  struct stat st {};
  size_t expected = (::fstat(fd, &st) == 0 && st.st_size > 0) ? static_cast<size_t>(st.st_size) : 0;
  // Past the limit, start one byte before the tail that fits, so a line that starts right
  // where the tail does is seen to start there.
  bool tail = expected > bytes;
  size_t most = tail ? bytes + 1 : bytes;
  if (tail && ::lseek(fd, static_cast<off_t>(expected - most), SEEK_SET) < 0) {
    ::close(fd);
    return;
  }
  // The file may grow while we read it: read on to its end as we find it, up to the limit.
  size_t capacity = std::min(expected + 4096, most);
  size_t size = 0;
  bool ok = reserve(capacity, 0);
  bool more = false;
  while (ok) {
    if (size == most) {
      char next;
      ssize_t n;
      while ((n = ::read(fd, &next, 1)) < 0 && errno == EINTR) {
      }
      more = n > 0;
      break;
    }
    if (size == capacity) {
      capacity = std::min(capacity * 2, most);
      if (!(ok = reserve(capacity, size))) break;
    }
    ssize_t n = ::read(fd, data_ + size, capacity - size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    size += static_cast<size_t>(n);
  }
  ::close(fd);
  if (!ok) return;
  // The file went on past what we may read: its last line there may be cut.
  if (more) {
    const void* lf = ::memrchr(data_, '\n', size);
    size = lf ? static_cast<size_t>(static_cast<const char*>(lf) - data_) + 1 : 0;
  }
  if (tail) {
    // Only whole lines: drop everything up to the first line break.
    const void* lf = std::memchr(data_, '\n', size);
    size_t start = lf ? static_cast<size_t>(static_cast<const char*>(lf) - data_) + 1 : size;
    std::memmove(data_, data_ + start, size - start);
    size -= start;
  }
  size_ = size;
  settle();
}

InboxText InboxText::fromBytes(std::string_view bytes) {
  InboxText text;
  if (!text.reserve(bytes.size(), 0)) return text;
  if (!bytes.empty()) std::memcpy(text.data_, bytes.data(), bytes.size());
  text.size_ = bytes.size();
  text.settle();
  return text;
}

void InboxText::release() {
  size_ = 0;
  if (data_) ::madvise(data_, mapped_, MADV_FREE);
}

void InboxText::settle() {
  std::memset(data_ + size_, ' ', padding);
  if (simdjson::validate_utf8(data_, size_)) return;
  size_t cut = cutShortCharacter(data_, size_);
  if (cut < size_ && simdjson::validate_utf8(data_, cut)) {
    // Drop the whole unfinished last line, not only its last character.
    while (cut > 0 && data_[cut - 1] != '\n') --cut;
    size_ = cut;
    return;
  }
  size_ = 0;
}

}  // namespace pellomar::mcp
