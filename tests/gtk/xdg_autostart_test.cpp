// The login item as an XDG autostart entry: its text, and writing and removing it.
#include "gtk/xdg_autostart.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "common/files.h"
#include "support/temp_folder.h"

namespace pellomar {
namespace {

namespace fs = std::filesystem;

// Gives the value of the Exec key with its quotes, or "(none)" when the path gets no entry. The
// match starts at the line break before the key, so 6 skips "\nExec=", and the search for the end
// starts at + 1 to pass that first line break.
std::string execLine(const fs::path& program) {
  auto entry = XdgAutostart::desktopEntry(program);
  if (!entry) return "(none)";
  auto at = entry->find("\nExec=");
  return entry->substr(at + 6, entry->find('\n', at + 1) - at - 6);
}

TEST(XdgAutostart, TheProgramPathIsQuotedForTheExecKey) {
  struct Case {
    const char* program;
    const char* exec;
  };
  // Two layers of escaping add up. Quoting puts a backslash before a quote, dollar sign, backtick
  // or backslash, and the entry file's own string rules then double every backslash. So a quote
  // comes out behind two backslashes, and one backslash in the path becomes four. A percent sign
  // is doubled because a single one starts a field code. Control characters and bytes that are not
  // UTF-8 get no entry at all.
  const Case cases[] = {
      {"/usr/bin/pellomar", R"("/usr/bin/pellomar")"},
      {"/opt/my apps/bin/pellomar", R"("/opt/my apps/bin/pellomar")"},
      {"/opt/100%/pellomar", R"("/opt/100%%/pellomar")"},
      {"/opt/a\"b/pellomar", R"("/opt/a\\"b/pellomar")"},
      {"/opt/$HOME/`x`/pellomar", R"("/opt/\\$HOME/\\`x\\`/pellomar")"},
      {"/opt/back\\slash/pellomar", R"("/opt/back\\\\slash/pellomar")"},
      {"/opt/ünï/pellomar", R"("/opt/ünï/pellomar")"},
      // A line break would start a key of its own.
      {"/opt/a\nExec=/bin/evil/pellomar", "(none)"},
      {"/opt/tab\there/pellomar", "(none)"},
      {"/opt/\xff/pellomar", "(none)"},
  };
  for (const Case& c : cases) EXPECT_EQ(execLine(c.program), c.exec) << c.program;
  EXPECT_EQ(*XdgAutostart::desktopEntry("/usr/bin/pellomar"),
            "[Desktop Entry]\n"
            "Type=Application\n"
            "Name=pellomar\n"
            "Comment=Personal voice inbox\n"
            "Exec=\"/usr/bin/pellomar\"\n"
            "Terminal=false\n"
            "X-GNOME-Autostart-enabled=true\n");
}

TEST(XdgAutostart, WritesAndRemovesTheEntry) {
  testing::TempFolder temp;
  // Neither folder has been made yet; enabling has to create both.
  XdgAutostart item(temp / "config" / "autostart", "/usr/bin/pellomar");
  EXPECT_EQ(item.entry(), temp / "config" / "autostart" / "pellomar.desktop");
  EXPECT_EQ(item.setEnabled(false), std::nullopt);  // nothing there: no failure
  EXPECT_EQ(item.setEnabled(true), std::nullopt);
  EXPECT_EQ(readFile(item.entry()), XdgAutostart::desktopEntry("/usr/bin/pellomar"));
  struct stat info;
  // An assertion that ends the test, since info holds nothing to read if stat fails.
  ASSERT_EQ(::stat(item.entry().c_str(), &info), 0);
  // The mask drops the file type bits and leaves the permissions: the owner writes, everyone
  // reads.
  EXPECT_EQ(info.st_mode & 0777, 0644u);
  EXPECT_TRUE(item.enabled());
  EXPECT_EQ(item.setEnabled(true), std::nullopt);  // again: the same entry
  EXPECT_EQ(fs::directory_iterator(item.entry().parent_path())->path(), item.entry());
  EXPECT_EQ(item.setEnabled(false), std::nullopt);
  EXPECT_FALSE(fs::exists(item.entry()));
  EXPECT_FALSE(item.enabled());
}

TEST(XdgAutostart, FailuresSayWhatWentWrong) {
  testing::TempFolder temp;
  // A plain file sits where a parent folder is needed, so the folder cannot be made below it. The
  // failure must name that path and carry the system's own reason.
  ASSERT_TRUE(replaceFile(temp / "config", "a file where the folder should be"));
  XdgAutostart blocked(temp / "config" / "autostart", "/usr/bin/pellomar");
  auto failure = blocked.setEnabled(true);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->kind, ErrorKind::autostart);
  EXPECT_NE(failure->text.find((temp / "config").string()), std::string::npos) << failure->text;
  EXPECT_NE(failure->text.find("Not a directory"), std::string::npos) << failure->text;

  // The entry is a folder: it cannot be replaced, nor removed as a file.
  fs::create_directories(temp / "autostart" / "pellomar.desktop");
  XdgAutostart occupied(temp / "autostart", "/usr/bin/pellomar");
  ASSERT_TRUE(occupied.setEnabled(true));
  // The second attempt fails like the first, and its text starts with what was being done,
  // followed by the path.
  EXPECT_TRUE(occupied.setEnabled(true)->text.starts_with("open at login: " +
                                                          (temp / "autostart").string()));
  ASSERT_TRUE(occupied.setEnabled(false));
  // No temporary file is left behind.
  int files = 0;
  // The folder named pellomar.desktop is still there and is not counted, so anything above 0 is a
  // leftover from the failed write.
  for (const auto& entry : fs::directory_iterator(temp / "autostart"))
    files += !entry.is_directory();
  EXPECT_EQ(files, 0);

  // The line break leaves this path without an entry text, as in the quoting cases, and enabling
  // must report that as a failure.
  XdgAutostart unwritable(temp / "auto", "/opt/a\nb/pellomar");
  EXPECT_TRUE(unwritable.setEnabled(true));
}

}  // namespace
}  // namespace pellomar
