// Serving the page: which requests get which file, with which type, and which fail.
#include "desktop/scheme_handler.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "desktop/mime_type.h"
#include "support/temp_folder.h"

namespace pellomar {
namespace {

namespace fs = std::filesystem;

// What a served answer's file holds, read as WebKit would.
std::string content(const SchemeResponse& answer) {
  std::string out;
  char buffer[4096];
  ssize_t n;
  // Both the end of the file (0) and a failed read (-1) end the loop; the check on n tells them
  // apart.
  while ((n = ::read(answer.file.fd(), buffer, sizeof buffer)) > 0)
    out.append(buffer, static_cast<size_t>(n));
  EXPECT_EQ(n, 0);
  EXPECT_EQ(out.size(), answer.size);
  return out;
}

// Resident memory of this process in KiB, from /proc.
long residentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  // For "VmRSS:   5120 kB", dropping the six-character label leaves "   5120 kB"; stol skips the
  // blanks and stops at the unit, giving 5120.
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

void write(const fs::path& file, const std::string& content) {
  fs::create_directories(file.parent_path());
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // caller goes on.
  std::ofstream(file, std::ios::binary) << content;
}

// A scratch folder holding the UI folder "ui" and, beside it, what must stay out of reach.
struct UiFolder {
  // Members are initialised in this order: ui needs temp, and handler needs ui. The handler exists
  // before the constructor body writes a file, so it has to look files up at request time.
  testing::TempFolder temp;
  fs::path ui = temp / "ui";
  SchemeHandler handler{ui};
  UiFolder() {
    write(ui / "index.html", "<!doctype html>index");
    write(ui / "app.css", "body{}");
    write(ui / "img" / "logo.PNG", "\x89PNG");
    write(ui / "LICENSE", "text");
    write(ui / "a b%.txt", "spaced");
    write(temp / "secret.txt", "secret");
    // Comparing paths as text would place this file inside the UI folder, since its path starts
    // with that folder's path.
    write(temp / "ui-private" / "key.txt", "key");
  }
  std::optional<std::string> body(const std::string& uri) const {
    auto answer = handler.answer(uri);
    if (!answer) return std::nullopt;
    return content(*answer);
  }
};

TEST(SchemeHandler, ServesTheUiFolderWhateverTheHost) {
  UiFolder f;
  struct Case {
    const char* uri;
    std::optional<std::string> body;
  };
  // "a%20b%25.txt" decodes to "a b%.txt", and "img/../app.css" still ends up inside the folder.
  // "index.html%00.png" must fail although index.html exists: the decoded zero byte would cut the
  // name short as a C string.
  const Case cases[] = {
      {"pellomar://app/index.html", "<!doctype html>index"},
      {"pellomar://app/", "<!doctype html>index"},
      {"pellomar://app", "<!doctype html>index"},
      {"pellomar://other/index.html", "<!doctype html>index"},
      {"pellomar://app/?x=1#top", "<!doctype html>index"},
      {"pellomar://app/app.css?v=2", "body{}"},
      {"pellomar://app/img/logo.PNG", "\x89PNG"},
      {"pellomar://app/a%20b%25.txt", "spaced"},
      {"pellomar://app/img/../app.css", "body{}"},
      {"pellomar://app//app.css", "body{}"},  // a second "/" does not make the path absolute
      {"pellomar://app/missing.js", std::nullopt},
      {"pellomar://app/img", std::nullopt},  // a folder
      {"pellomar://app/img/", std::nullopt},
      {"pellomar://app/index.html%00.png", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(f.body(c.uri), c.body) << c.uri;
}

TEST(SchemeHandler, NoRequestLeavesTheUiFolder) {
  UiFolder f;
  // secret.txt and ui-private/key.txt exist, so nullopt means refusal, not a missing file.
  // "..%2fsecret.txt" shows no parent step until %2f becomes "/", so the check has to follow
  // decoding. "%2fetc%2fpasswd" decodes to an absolute path, and joining one to the root with
  // fs::path would drop the root.
  for (const char* uri : {
           "pellomar://app/../secret.txt",
           "pellomar://app/..%2fsecret.txt",
           "pellomar://app/%2e%2e/secret.txt",
           "pellomar://app/%2E%2E%2Fsecret.txt",
           "pellomar://app/img/..%2f..%2fsecret.txt",
           // The neighbour whose name begins with the UI folder's name.
           "pellomar://app/../ui-private/key.txt",
           "pellomar://app/..%2fui-private%2fkey.txt",
           "pellomar://app/%2fetc%2fpasswd",
           "pellomar://app/..%2f..%2f..%2f..%2f..%2fetc%2fpasswd",
       })
    EXPECT_EQ(f.body(uri), std::nullopt) << uri;
}

TEST(SchemeHandler, OnlyRegularFilesReachedWithoutLinks) {
  UiFolder f;
  fs::create_symlink(f.temp / "secret.txt", f.ui / "inside-link.txt");
  fs::create_directory_symlink(f.temp / "ui-private", f.ui / "linked-folder");
  // Opening a pipe for reading normally blocks until a writer appears. Without the assert, a pipe
  // that was not made would pass below as a missing file.
  ASSERT_EQ(::mkfifo((f.ui / "pipe.txt").c_str(), 0600), 0);
  for (const char* uri : {"pellomar://app/inside-link.txt", "pellomar://app/linked-folder/key.txt",
                          "pellomar://app/pipe.txt"})
    EXPECT_EQ(f.body(uri), std::nullopt) << uri;

  // The UI folder itself may be a link: the build tree points at the page that way.
  fs::create_directory_symlink(f.ui, f.temp / "ui-link");
  EXPECT_EQ(content(SchemeHandler(f.temp / "ui-link").answer("pellomar://app/app.css").value()),
            "body{}");
  // A relative or unnormalised root works as well.
  EXPECT_EQ(
      content(SchemeHandler(f.temp / "ui" / "." / "img" / "..").answer("pellomar://app/").value()),
      "<!doctype html>index");
}

// A file larger than memory is answered open, not read: nothing of it is in memory yet.
TEST(SchemeHandler, AFileOfAnySizeIsAnsweredOpenNotRead) {
  UiFolder f;
  // 8,589,934,592 bytes; widened before the shift, as 8 << 30 does not fit a 32-bit int.
  constexpr uint64_t size = uint64_t{8} << 30;
  write(f.ui / "big.bin", "");
  fs::resize_file(f.ui / "big.bin", size);  // sparse: no disk either
  long before = residentKiB();
  auto answer = f.handler.answer("pellomar://app/big.bin");
  // The two readings are only printed. What the test asserts is the size, the open descriptor and
  // its offset.
  long after = residentKiB();
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->size, size);
  ASSERT_GE(answer->file.fd(), 0);
  EXPECT_EQ(::lseek(answer->file.fd(), 0, SEEK_CUR), 0);  // no byte read
  // Filled with ones so that the zeros found below must have come from the file.
  char first[4] = {1, 1, 1, 1};
  EXPECT_EQ(::read(answer->file.fd(), first, sizeof first), 4);
  EXPECT_EQ(std::string(first, 4), std::string(4, '\0'));
  std::printf("resident memory answering an 8 GiB file: %ld KiB before, %ld KiB after\n", before,
              after);
}

TEST(SchemeHandler, TypesAndTextEncodings) {
  UiFolder f;
  auto css = f.handler.answer("pellomar://app/app.css");
  ASSERT_TRUE(css);
  EXPECT_EQ(css->mimeType, "text/css");
  EXPECT_EQ(css->encoding, "utf-8");
  auto png = f.handler.answer("pellomar://app/img/logo.PNG");
  ASSERT_TRUE(png);
  EXPECT_EQ(png->mimeType, "image/png");
  EXPECT_EQ(png->encoding, std::nullopt);
  auto bare = f.handler.answer("pellomar://app/LICENSE");
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->mimeType, "application/octet-stream");
  EXPECT_EQ(bare->encoding, std::nullopt);

  struct Case {
    const char* file;
    const char* type;
    bool utf8;
  };
  // The last extension decides, in either letter case: "chunk.MJS" is JavaScript, "archive.tar.gz"
  // goes by gz and gets the fallback type. utf8 is false for JSON and SVG although they are text.
  const Case cases[] = {
      {"index.html", "text/html", true},
      {"main.js", "text/javascript", true},
      {"chunk.MJS", "text/javascript", true},
      {"data.json", "application/json", false},
      {"icon.svg", "image/svg+xml", false},
      {"font.woff2", "font/woff2", false},
      {"photo.jpeg", "image/jpeg", false},
      {"notes.txt", "text/plain", true},
      {"module.wasm", "application/wasm", false},
      {"archive.tar.gz", "application/octet-stream", false},
      {".hidden", "application/octet-stream", false},
      {"trailing.", "application/octet-stream", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(mimeType(c.file), c.type) << c.file;
    EXPECT_EQ(textEncoding(mimeType(c.file)).has_value(), c.utf8) << c.file;
  }
  EXPECT_EQ(textEncoding("application/javascript"), "utf-8");
}

TEST(SchemeHandler, OnlyThePagesOwnOriginMayLoad) {
  struct Case {
    const char* uri;
    bool allowed;
  };
  // The host has to be exactly "app", while serving also answers "other". In "app@evil" the host
  // is evil and app a user name. The blob address contains the page's origin under another scheme,
  // so finding the origin somewhere in the text is not enough.
  const Case cases[] = {
      {"pellomar://app/index.html", true},
      {"pellomar://app/sub/frame.html?x", true},
      {"pellomar://app", true},
      {"pellomar://app#top", true},
      {"pellomar://other/index.html", false},
      {"pellomar://app@evil/index.html", false},
      {"pellomar://app.evil/", false},
      {"about:blank", false},
      {"about:srcdoc", false},
      {"data:text/html,<script>1</script>", false},
      {"file:///etc/passwd", false},
      {"http://127.0.0.1:8000/", false},
      {"https://example.org/", false},
      {"blob:pellomar://app/1234", false},
      {"javascript:alert(1)", false},
  };
  for (const Case& c : cases) EXPECT_EQ(mayLoad(c.uri), c.allowed) << c.uri;
}

}  // namespace
}  // namespace pellomar
