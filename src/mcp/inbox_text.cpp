#include "mcp/inbox_text.h"

#include <fcntl.h>
#include <simdjson.h>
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
  if (lead < 0x80) return 1;
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  return 2;
}

// Where the last character of the chunk starts when the chunk ends before that character does;
// `size` when it ends on a character boundary (or is not UTF-8 there, which the validator will
// find). Splitting there keeps every character of valid text whole in one piece.
size_t unfinishedTail(const char* data, size_t size) {
  for (size_t back = 1; back <= 3 && back <= size; ++back) {
    unsigned char c = static_cast<unsigned char>(data[size - back]);
    if (isContinuation(c)) continue;
    return sequenceLength(c) > back ? size - back : size;
  }
  return size;
}

}  // namespace

InboxText::~InboxText() {
  if (fd_ >= 0) ::close(fd_);
}

InboxText::InboxText(InboxText&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      memory_(std::move(other.memory_)),
      begin_(std::exchange(other.begin_, 0)),
      end_(std::exchange(other.end_, 0)),
      block_(other.block_),
      buffer_(std::move(other.buffer_)),
      checked_(std::move(other.checked_)),
      device_(other.device_),
      inode_(other.inode_) {}

InboxText& InboxText::operator=(InboxText&& other) noexcept {
  std::swap(fd_, other.fd_);
  std::swap(memory_, other.memory_);
  std::swap(begin_, other.begin_);
  std::swap(end_, other.end_);
  std::swap(block_, other.block_);
  std::swap(buffer_, other.buffer_);
  std::swap(checked_, other.checked_);
  std::swap(device_, other.device_);
  std::swap(inode_, other.inode_);
  return *this;
}

InboxText InboxText::read(const std::filesystem::path& path, size_t bytes, size_t blockSize) {
  InboxText text;
  text.load(path, bytes, blockSize);
  return text;
}

InboxText InboxText::fromBytes(std::string_view text, size_t bytes, size_t blockSize) {
  InboxText inbox;
  inbox.memory_.assign(text);
  inbox.open(bytes, blockSize);
  return inbox;
}

void InboxText::load(const std::filesystem::path& path, size_t bytes, size_t blockSize) {
  release();
  // A FIFO would block us for ever and a link to /dev/zero never end.
  fd_ = openRegularFile(path, O_RDONLY);
  if (fd_ < 0) return;
  open(bytes, blockSize);
  if (begin_ == end_) release();
}

void InboxText::release() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  memory_.clear();
  memory_.shrink_to_fit();
  begin_ = end_ = 0;
  // A line longer than a block grew the buffer: that much memory is not kept between calls.
  if (buffer_.size() > baseRoom()) std::vector<char>().swap(buffer_);
}

void InboxText::open(size_t bytes, size_t blockSize) {
  block_ = std::max<size_t>(blockSize, 1);
  uint64_t size = memory_.size();
  device_ = 0;
  inode_ = 0;
  if (fd_ >= 0) {
    // Only what the file held when opened: bytes appended meanwhile wait for the next call.
    struct stat st {};
    bool known = ::fstat(fd_, &st) == 0;
    size = (known && st.st_size > 0) ? static_cast<uint64_t>(st.st_size) : 0;
    if (known) {
      device_ = st.st_dev;
      inode_ = st.st_ino;
    }
  }
  // Past the limit, start one byte before the tail that fits, so a line that starts right
  // where the tail does is seen to start there.
  bool tail = size > bytes;
  end_ = size;
  if (!check(tail ? size - bytes - 1 : 0, tail)) begin_ = end_ = 0;
}

// Sets begin_ and end_ to the text that counts: from `from` (after its first line break when
// `tail`) up to end_ or wherever the file now ends. False when that text is not UTF-8 or could
// not be read.
bool InboxText::check(uint64_t from, bool tail) {
  if (tail) {
    // Only whole lines: everything up to the first line break goes.
    std::optional<uint64_t> start = firstLineStart(from);
    if (!start) {
      checked_.reset();
      return false;
    }
    from = *start;
  }
  begin_ = from;
  if (begin_ == end_) return true;
  if (stillChecked(begin_)) {
    // Valid text from a line's start on stays valid from any later line's start.
    return checkFrom(checked_->to, std::max(checked_->lineStart, begin_));
  }
  checked_.reset();
  return checkFrom(begin_, begin_);
}

std::optional<uint64_t> InboxText::firstLineStart(uint64_t from) {
  reserve(block_);
  uint64_t at = from;
  while (at < end_) {
    size_t want = static_cast<size_t>(std::min<uint64_t>(block_, end_ - at));
    ssize_t got = readAt(at, buffer_.data(), want);
    if (got < 0) return std::nullopt;
    if (got == 0) {
      end_ = at;  // it was cut short meanwhile
      break;
    }
    if (const void* lf = std::memchr(buffer_.data(), '\n', static_cast<size_t>(got)))
      return at + static_cast<uint64_t>(static_cast<const char*>(lf) - buffer_.data()) + 1;
    at += static_cast<uint64_t>(got);
  }
  return end_;
}

bool InboxText::stillChecked(uint64_t begin) const {
  if (!checked_ || fd_ < 0) return false;
  const Checked& c = *checked_;
  if (c.device != device_ || c.inode != inode_ || end_ < c.to || begin < c.from || begin > c.to)
    return false;
  // A file cut back and written again reads differently where the last check ended.
  size_t n = c.last.size();
  reserve(n);
  if (readAt(c.to - n, buffer_.data(), n) != static_cast<ssize_t>(n) ||
      std::memcmp(buffer_.data(), c.last.data(), n) != 0)
    return false;
  return true;
}

bool InboxText::checkFrom(uint64_t at, uint64_t lineStart) {
  // The bytes checked last, kept from the blocks themselves so they are the ones checked.
  std::string last = checked_ ? std::move(checked_->last) : std::string();
  checked_.reset();
  auto keep = [&](const char* data, size_t n) {
    if (fd_ < 0) return;
    if (n >= guard) {
      last.assign(data + n - guard, guard);
      return;
    }
    last.append(data, n);
    if (last.size() > guard) last.erase(0, last.size() - guard);
  };
  size_t carried = 0;  // an unfinished character moved to the front of the buffer
  reserve(block_ + 3);
  while (at < end_) {
    size_t want = static_cast<size_t>(std::min<uint64_t>(block_, end_ - at));
    ssize_t got = readAt(at, buffer_.data() + carried, want);
    if (got < 0) return false;
    if (got == 0) {
      end_ = at;  // it was cut short meanwhile: what is left is what counts
      break;
    }
    const char* chunk = buffer_.data();
    size_t size = carried + static_cast<size_t>(got);
    at += static_cast<uint64_t>(got);
    // Pieces split between characters, as at line breaks: the text is valid exactly when
    // each piece is.
    size_t whole = unfinishedTail(chunk, size);
    if (!simdjson::validate_utf8(chunk, whole)) return false;
    if (const void* lf = ::memrchr(chunk, '\n', whole))
      lineStart = at - (size - (static_cast<size_t>(static_cast<const char*>(lf) - chunk) + 1));
    keep(chunk, whole);
    carried = size - whole;
    std::memmove(buffer_.data(), chunk + whole, carried);
  }
  uint64_t to = at - carried;
  if (carried > 0) {
    // The text ends inside a character. A writer cut short right now: the whole unfinished
    // last line goes. Anything else there is not UTF-8.
    unsigned char lead = static_cast<unsigned char>(buffer_[0]);
    if (lead < 0xC2 || lead > 0xF4) return false;
    end_ = lineStart;
  }
  if (fd_ >= 0) checked_ = Checked{device_, inode_, begin_, to, lineStart, std::move(last)};
  return true;
}

ssize_t InboxText::readAt(uint64_t offset, char* into, size_t n) const {
  if (fd_ < 0) {
    if (offset >= memory_.size()) return 0;
    n = std::min<size_t>(n, memory_.size() - offset);
    std::memcpy(into, memory_.data() + offset, n);
    return static_cast<ssize_t>(n);
  }
  size_t got = 0;
  while (got < n) {
    ssize_t r = ::pread(fd_, into + got, n - got, static_cast<off_t>(offset + got));
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return -1;
    if (r == 0) break;
    got += static_cast<size_t>(r);
  }
  return static_cast<ssize_t>(got);
}

void InboxText::reserve(size_t bytes) const {
  size_t want = bytes + padding;
  if (buffer_.size() >= want) return;
  // A block and a partial line of up to a block's length fit from the start; only longer
  // lines grow it, geometrically.
  size_t room = std::max({want, baseRoom(), 2 * buffer_.size()});
  buffer_.reserve(room);
  buffer_.resize(room, ' ');
}

void InboxText::walkLines(bool (*visit)(void*, std::string_view), void* context) const {
  // The buffer holds file bytes [from, from + kept): older lines are read in front of the start
  // of a line whose beginning is still in the file.
  uint64_t from = end_;
  size_t kept = 0;
  while (from > begin_) {
    // At least as much as is already kept, so a line longer than a block costs linear time.
    size_t n = static_cast<size_t>(std::min<uint64_t>(std::max(block_, kept), from - begin_));
    reserve(n + kept);
    std::memmove(buffer_.data() + n, buffer_.data(), kept);
    if (readAt(from - n, buffer_.data(), n) != static_cast<ssize_t>(n)) return;
    from -= n;
    kept += n;
    const char* data = buffer_.data();
    size_t end = kept;
    while (const void* lf = ::memrchr(data, '\n', end)) {
      size_t start = static_cast<size_t>(static_cast<const char*>(lf) - data) + 1;
      if (start < end && !visit(context, std::string_view(data + start, end - start))) return;
      end = start - 1;
    }
    // What is left starts a line: it is whole at the start of the text.
    if (from == begin_) {
      if (end > 0) visit(context, std::string_view(data, end));
      return;
    }
    kept = end;
  }
}

std::string InboxText::bytes() const {
  std::string text(static_cast<size_t>(size()), '\0');
  ssize_t got = readAt(begin_, text.data(), text.size());
  text.resize(got > 0 ? static_cast<size_t>(got) : 0);
  return text;
}

}  // namespace pellomar::mcp
