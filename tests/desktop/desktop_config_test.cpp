// What the desktop app reads from its environment and works out once at launch: window size,
// snapshot names and pace, files to feed, folders, and the saved window frame.
#include "desktop/desktop_config.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <map>

#include "common/files.h"
#include "desktop/app_folders.h"
#include "desktop/test_hooks.h"
#include "desktop/window_frame.h"
#include "support/fixed_environment.h"
#include "support/temp_folder.h"

namespace pellomar {
namespace {

namespace fs = std::filesystem;

// A test lists the variables it wants and expects those it leaves out to read as unset, which is
// not the same as set to an empty string.
Environment fixed(std::map<std::string, std::string> values) {
  return testing::fixedEnvironment(std::move(values));
}

// The value is split at commas and the pieces that are no usable size are dropped. The first piece
// left is the width and the last is the height, so a single number gives both: "x,640,y" leaves
// 640 and plans 640 by 640.
TEST(DesktopConfig, WindowSize) {
  struct Case {
    // nullopt stands for the variable being unset; "" is a set value that names no size.
    std::optional<std::string> value;
    int width, height;
    bool savedFrame;
  };
  // 440 by 760 is the fallback size. The saved frame is used just when the variable is unset, so
  // even "" or "abc" turns it off while still giving the fallback. Fractions round to the nearest
  // pixel (320.6 to 321, 480.4 to 480), and 99999999 is held to 16384.
  const Case cases[] = {
      {std::nullopt, 440, 760, true},
      {"600,900", 600, 900, false},
      {"500", 500, 500, false},
      {"abc", 440, 760, false},
      {"", 440, 760, false},
      {",,", 440, 760, false},
      {"600,,700,900", 600, 900, false},  // first and last
      {"x,640,y", 640, 640, false},
      {"320.6,480.4", 321, 480, false},
      {" 600,900", 900, 900, false},  // the whole piece must be a number
      {"-5,600", 600, 600, false},    // nor a size no window can have
      {"inf,nan", 440, 760, false},
      {"1e3,2e3", 1000, 2000, false},
      {"+600,+900", 600, 900, false},
      {"99999999,300", 16384, 300, false},
  };
  for (const Case& c : cases) {
    WindowPlan plan = windowPlan(c.value);
    EXPECT_EQ(plan.width, c.width) << c.value.value_or("(unset)");
    EXPECT_EQ(plan.height, c.height) << c.value.value_or("(unset)");
    EXPECT_EQ(plan.savedFrame, c.savedFrame) << c.value.value_or("(unset)");
  }
}

TEST(DesktopConfig, SnapshotPaceAndNames) {
  // Without a path there is no plan at all, whatever the rate says.
  EXPECT_EQ(snapshotPlan(std::nullopt, "10"), std::nullopt);
  struct Pace {
    std::string path;
    std::optional<std::string> fps;
    bool numbered;
    double interval;
  };
  // A plain name keeps its 5 second interval and ignores the rate. A numbered one waits 1 / rate
  // seconds, 0.2 when the rate is unset or unusable, and no rate goes above 60 a second, so "1000"
  // gives 1/60. A "%s" also counts as numbered here, though it is no format that a frame number
  // can fill: pace and name are decided apart.
  const Pace paces[] = {
      {"/tmp/shot.png", std::nullopt, false, 5.0},
      {"/tmp/shot.png", "10", false, 5.0},
      {"/tmp/shot-%03d.png", "10", true, 0.1},
      {"/tmp/shot-%03d.png", std::nullopt, true, 0.2},
      {"/tmp/shot-%03d.png", "ten", true, 0.2},
      {"/tmp/shot-%03d.png", " 10", true, 0.2},
      {"/tmp/shot-%03d.png", "0", true, 0.2},
      {"/tmp/shot-%03d.png", "-4", true, 0.2},
      {"/tmp/shot-%03d.png", "inf", true, 0.2},
      {"/tmp/shot-%03d.png", "2.5", true, 0.4},
      {"/tmp/shot-%03d.png", "+2", true, 0.5},  // a leading "+", as every number may have
      {"/tmp/shot-%03d.png", "1000", true, 1.0 / 60},
      {"/tmp/shot-%s.png", "10", true, 0.1},
  };
  for (const Pace& p : paces) {
    auto plan = snapshotPlan(p.path, p.fps);
    // The loop reads through the plan right after this, so a missing one has to stop the test.
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->numbered, p.numbered) << p.path;
    // Intervals are quotients such as 1 / 2.5, which binary doubles do not hold exactly, so they
    // are compared with a tolerance.
    EXPECT_DOUBLE_EQ(plan->interval, p.interval) << p.path << " " << p.fps.value_or("-");
  }

  struct Name {
    std::string path;
    long frame;
    std::string file;
  };
  // The width in a conversion is a minimum: with "%03d" frame 12 becomes 012, but 12345 keeps its
  // five digits. Without a leading zero the padding is spaces, as "%4d" shows.
  const Name names[] = {
      {"/tmp/shot.png", 7, "/tmp/shot.png"},
      {"/tmp/shot-%03d.png", 0, "/tmp/shot-000.png"},
      {"/tmp/shot-%03d.png", 12, "/tmp/shot-012.png"},
      {"/tmp/shot-%03d.png", 12345, "/tmp/shot-12345.png"},
      {"/tmp/shot-%d.png", 42, "/tmp/shot-42.png"},
      {"/tmp/shot-%i.png", 3, "/tmp/shot-3.png"},
      {"/tmp/shot-%4d.png", 5, "/tmp/shot-   5.png"},
      // Anything but one integer conversion is a plain name, never a format.
      {"/tmp/shot-%s.png", 1, "/tmp/shot-%s.png"},
      {"/tmp/shot-%n.png", 1, "/tmp/shot-%n.png"},
      {"/tmp/shot-%x.png", 1, "/tmp/shot-%x.png"},
      {"/tmp/shot-%ld.png", 1, "/tmp/shot-%ld.png"},
      {"/tmp/100%.png", 1, "/tmp/100%.png"},
      {"/tmp/%%d.png", 1, "/tmp/%%d.png"},
      {"/tmp/%d-%d.png", 1, "/tmp/%d-%d.png"},
      {"/tmp/%d/%s.png", 1, "/tmp/%d/%s.png"},
      {"/tmp/shot-%999d.png", 1, "/tmp/shot-%999d.png"},
      {"/tmp/shot-%-3d.png", 1, "/tmp/shot-%-3d.png"},
      {"/tmp/shot-%*d.png", 1, "/tmp/shot-%*d.png"},
      {"/tmp/shot-%.3d.png", 1, "/tmp/shot-%.3d.png"},
      {"/tmp/shot-%", 1, "/tmp/shot-%"},
  };
  for (const Name& n : names) {
    // The rate plays no part in file names, so it is left unset; a path is given in each case, so
    // there is a plan to read.
    SnapshotPlan plan = *snapshotPlan(n.path, std::nullopt);
    EXPECT_EQ(plan.fileName(n.frame), n.file) << n.path;
  }
}

// One environment feeds both readers: desktopConfig takes the settings and testHooks the script,
// snapshot and automation switches. The second half repeats the check with almost nothing set, to
// pin the defaults.
TEST(DesktopConfig, SettingsAndTestHooksReadOnce) {
  const Environment environment = fixed({
      {"PELLOMAR_FEED", "a.wav,,b.wav,"},
      {"PELLOMAR_DEBUG", ""},
      {"PELLOMAR_JS", "document.title = 'x'"},
      {"PELLOMAR_ROOT", "/dev/root"},
      {"XDG_CONFIG_HOME", "/home/o/.cfg"},
      {"HOME", "/home/o"},
      {"LANG", "de_DE.UTF-8"},
  });
  DesktopConfig config = desktopConfig(environment);
  TestHooks hooks = testHooks(environment);
  // The empty pieces, between the two commas and after the last one, name no file and are dropped.
  EXPECT_EQ(config.feed, (std::vector<fs::path>{"a.wav", "b.wav"}));
  // Being set is what counts: an empty PELLOMAR_DEBUG turns debugging on, and the engine's own
  // settings get the same flag.
  EXPECT_TRUE(config.debug);
  EXPECT_TRUE(config.engine.debug);
  EXPECT_EQ(hooks.injectedScript, "document.title = 'x'");
  EXPECT_EQ(config.root, fs::path("/dev/root"));
  EXPECT_FALSE(hooks.automation);
  // An absolute XDG_CONFIG_HOME wins over the .config folder under HOME.
  EXPECT_EQ(config.autostartFolder, "/home/o/.cfg/autostart");
  // The encoding after the dot is cut off, so "de_DE.UTF-8" becomes "de_DE".
  EXPECT_EQ(config.dateLocale, "de_DE");
  EXPECT_EQ(feedFiles(" a , b"), (std::vector<fs::path>{" a ", " b"}));  // nothing trimmed

  const Environment plainEnvironment = fixed({{"HOME", "/home/o"}, {"XDG_CONFIG_HOME", "rel"}});
  DesktopConfig plain = desktopConfig(plainEnvironment);
  TestHooks plainHooks = testHooks(plainEnvironment);
  EXPECT_TRUE(plain.feed.empty());
  EXPECT_FALSE(plain.debug);
  EXPECT_EQ(plainHooks.injectedScript, std::nullopt);
  EXPECT_EQ(plainHooks.snapshot, std::nullopt);
  EXPECT_TRUE(plain.window.savedFrame);
  // XDG says a relative value is to be ignored.
  EXPECT_EQ(plain.autostartFolder, "/home/o/.config/autostart");
  // With no LANG the locale falls back to a fixed one instead of being left empty.
  EXPECT_EQ(plain.dateLocale, "en_US_POSIX");
  EXPECT_EQ(desktopConfig(fixed({{"PATH", "/usr/bin:/bin"}})).searchPath, "/usr/bin:/bin");
  EXPECT_TRUE(testHooks(fixed({{"PELLOMAR_AUTOMATION", "1"}})).automation);
}

TEST(DesktopConfig, FoldersOfAnInstallAndOfADevelopmentRoot) {
  // The shared files are looked for next to the folder of the binaries: from /opt/p/bin the path
  // goes up to /opt/p and down into share/pellomar.
  AppFolders installed =
      appFolders(std::nullopt, "/opt/p/bin", "/home/o/.local/share/pellomar", "");
  EXPECT_EQ(installed.ui, "/opt/p/share/pellomar/UI");
  EXPECT_EQ(installed.models, "/opt/p/share/pellomar/Models");
  EXPECT_EQ(installed.mcp, "/opt/p/bin/pellomar-mcp");
  EXPECT_EQ(installed.micFragment, "/opt/p/share/pellomar/mic/pellomar-microphone.conf");

  // Used even when the folders are missing: the page then fails to load.
  AppFolders dev = appFolders(fs::path("/src/pellomar"), "/opt/p/bin", "/home/o/data", "");
  EXPECT_EQ(dev.ui, "/src/pellomar/ui/dist");
  EXPECT_EQ(dev.models, "/src/pellomar/Models");
  // A development root moves the page and the models into the source tree, but the helper binary
  // is still taken from the folder of the running one.
  EXPECT_EQ(dev.mcp, "/opt/p/bin/pellomar-mcp");
  // This is a command line, not a path: the script, a space, and the folder it is to fill.
  EXPECT_EQ(dev.fetchModels, "/src/pellomar/scripts/fetch-models /src/pellomar/Models");

  // A relative root is resolved against the current folder, so the result does not depend on a
  // later change of folder.
  AppFolders relative = appFolders(fs::path("checkout"), "/opt/p/bin", "/home/o/data", "");
  EXPECT_TRUE(relative.ui.is_absolute());
  EXPECT_EQ(relative.ui, fs::current_path() / "checkout" / "ui" / "dist");
}

TEST(WindowFrameStore, SavedFramesComeBackByName) {
  testing::TempFolder temp;
  WindowFrameStore store(temp / "window.json");
  EXPECT_EQ(store.load("PellomarMain"), std::nullopt);
  store.save("PellomarMain", {120, 80, 440, 760});
  store.save("Other", {1, 2, 300, 400});
  // Saving again under a name replaces that name's frame and leaves the others in the file, which
  // the check on "Other" confirms.
  store.save("PellomarMain", {-30, 40, 500, 700});
  auto frame = store.load("PellomarMain");
  ASSERT_TRUE(frame);
  EXPECT_EQ((std::vector<int>{frame->x, frame->y, frame->width, frame->height}),
            (std::vector<int>{-30, 40, 500, 700}));
  EXPECT_EQ(store.load("Other")->width, 300);
  struct stat info;
  ASSERT_EQ(::stat((temp / "window.json").c_str(), &info), 0);
  // The mask keeps the permission bits and drops the file type, leaving read and write for the
  // owner alone.
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  // A damaged or odd file gives no frame, and the next save mends it.
  for (const char* text : {"{", "[]", R"({"PellomarMain": {"x": 1, "y": 2, "width": 30,
                                "height": 400}})",
                           R"({"PellomarMain": {"x": 1.5, "y": 2, "width": 300, "height": 400}})",
                           R"({"PellomarMain": {"x": 1, "y": 2, "width": 1e9, "height": 400}})",
                           R"({"PellomarMain": {"x": 1, "y": 2, "width": 300}})"}) {
    // In turn: cut-off JSON, an array at the top, a width of 30 that is too small, a fractional x,
    // a width far too large, and a missing height.
    ASSERT_TRUE(replaceFile(temp / "window.json", text));
    EXPECT_EQ(store.load("PellomarMain"), std::nullopt) << text;
  }
  store.save("PellomarMain", {0, 0, 440, 760});
  EXPECT_EQ(store.load("PellomarMain")->height, 760);
}

// Size and position are settled apart: the size is kept or shrunk to fit the screen, and a
// position that would leave the window out of reach is given up as nullopt.
TEST(WindowFrameStore, ARestoredFrameStaysReachable) {
  const WindowFrame screen{0, 0, 1280, 1000};
  struct Case {
    WindowFrame frame;
    int width, height;
    std::optional<std::pair<int, int>> position;
  };
  // At x = -200 a window 440 wide still shows 240 pixels, so it stays. At y = 990 just 10 rows
  // show on a screen 1000 high, yet its top can be grabbed, while y = -50 hides that top and loses
  // the position.
  const Case cases[] = {
      {{100, 50, 440, 760}, 440, 760, std::make_pair(100, 50)},
      {{-200, 50, 440, 760}, 440, 760, std::make_pair(-200, 50)},  // partly off to the left
      {{2000, 50, 440, 760}, 440, 760, std::nullopt},              // on a screen now gone
      {{100, -50, 440, 760}, 440, 760, std::nullopt},              // its grip above the top
      {{100, 990, 440, 760}, 440, 760, std::make_pair(100, 990)},
      {{0, 0, 3000, 2000}, 1280, 1000, std::make_pair(0, 0)},  // shrunk to the screen
  };
  for (const Case& c : cases) {
    Placement place = placeFrame(c.frame, screen);
    EXPECT_EQ(place.width, c.width);
    EXPECT_EQ(place.height, c.height);
    EXPECT_EQ(place.position, c.position) << c.frame.x << "," << c.frame.y;
  }
}

}  // namespace
}  // namespace pellomar
