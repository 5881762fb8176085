// The home folder and the XDG base folders: one rule for every program.
#include "common/data_folder.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <map>
#include <string>

#include "support/fixed_environment.h"

namespace pellomar {
namespace {

namespace fs = std::filesystem;

// A variable left out of `values` stands for one that is not set, which is how the cases below
// tell a missing $HOME from an empty one.
Environment fixed(std::map<std::string, std::string> values) {
  return testing::fixedEnvironment(std::move(values));
}

TEST(DataFolder, TheHomeFolderAndTheBaseFoldersByTheXdgRules) {
  // The expected home when $HOME is missing or empty comes from the account database, so the test
  // stops here if the user running it has no entry with a home folder.
  const passwd* pw = ::getpwuid(::getuid());
  ASSERT_TRUE(pw && pw->pw_dir && *pw->pw_dir);
  // Copied at once, because getpwuid may reuse its storage at the next call.
  const fs::path account = pw->pw_dir;
  struct Case {
    std::map<std::string, std::string> values;
    fs::path home, data, config, cache;
  };
  // Paths compare element by element, so "/c/" and "/c" differ: the second case also checks that a
  // trailing slash is kept.
  const Case cases[] = {
      {{{"HOME", "/home/o"}},
       "/home/o",
       "/home/o/.local/share",
       "/home/o/.config",
       "/home/o/.cache"},
      {{{"HOME", "/home/o"},
        {"XDG_DATA_HOME", "/d"},
        {"XDG_CONFIG_HOME", "/c/"},
        {"XDG_CACHE_HOME", "/k"}},
       "/home/o",
       "/d",
       "/c/",
       "/k"},
      // A relative value is ignored, and so is an empty one.
      {{{"HOME", "/home/o"},
        {"XDG_DATA_HOME", "d"},
        {"XDG_CONFIG_HOME", "./c"},
        {"XDG_CACHE_HOME", ""}},
       "/home/o",
       "/home/o/.local/share",
       "/home/o/.config",
       "/home/o/.cache"},
      // Without $HOME, the account's own home folder.
      {{}, account, account / ".local/share", account / ".config", account / ".cache"},
      {{{"HOME", ""}, {"XDG_CONFIG_HOME", "/c"}},
       account,
       account / ".local/share",
       "/c",
       account / ".cache"},
      // $HOME is taken as it is.
      {{{"HOME", "home"}}, "home", "home/.local/share", "home/.config", "home/.cache"},
  };
  for (const Case& c : cases) {
    const Environment environment = fixed(c.values);
    // The index of the failing case; it holds only while `c` is a reference into `cases`, not a
    // copy.
    SCOPED_TRACE(&c - cases);
    EXPECT_EQ(homeFolder(environment), c.home);
    EXPECT_EQ(dataHome(environment), c.data);
    EXPECT_EQ(configHome(environment), c.config);
    EXPECT_EQ(cacheHome(environment), c.cache);
    // The program's own folder is one level below the base: with XDG_DATA_HOME at "/d" it is
    // "/d/pellomar".
    EXPECT_EQ(dataFolder(environment), c.data / "pellomar");
    EXPECT_EQ(cacheFolder(environment), c.cache / "pellomar");
  }
}

// Every case here sets $HOME, so no account lookup is needed.
TEST(DataFolder, TheStateFolderFollowsTheSameRules) {
  struct Case {
    std::map<std::string, std::string> values;
    std::filesystem::path state;
  };
  const Case cases[] = {
      {{{"HOME", "/home/o"}}, "/home/o/.local/state"},
      {{{"HOME", "/home/o"}, {"XDG_STATE_HOME", "/s"}}, "/s"},
      {{{"HOME", "/home/o"}, {"XDG_STATE_HOME", "s"}}, "/home/o/.local/state"},
      {{{"HOME", "/home/o"}, {"XDG_STATE_HOME", ""}}, "/home/o/.local/state"},
  };
  for (const Case& c : cases) {
    const Environment environment = fixed(c.values);
    SCOPED_TRACE(&c - cases);
    EXPECT_EQ(stateHome(environment), c.state);
    // The fallback carries through: a relative "s" gives "/home/o/.local/state/pellomar".
    EXPECT_EQ(stateFolder(environment), c.state / "pellomar");
  }
}

}  // namespace
}  // namespace pellomar
