// The page bridge: the send queue around "loaded", what "chrome" does, and the press rule on
// the page's own title bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/chrome.h"
#include "desktop/web_ui.h"

namespace pellomar {
namespace {

using nlohmann::json;

struct FakeView : PageView {
  std::vector<std::string> evaluated;
  std::vector<Chrome> chromes;
  void evaluate(const std::string& script) override { evaluated.push_back(script); }
  void setChrome(Chrome chrome) override { chromes.push_back(std::move(chrome)); }
  void setOnMessage(Message) override {}
};

std::string delivery(const json& message) { return WebUI::deliveryScript(message.dump()); }

// A bridge whose command handler answers "loaded" as the app does, with "native".
struct Bridge {
  FakeView view;
  WebUI web;
  std::vector<json> commands;
  explicit Bridge(std::optional<std::string> injected = std::nullopt)
      : web(view, std::move(injected)) {
    web.setOnCommand([this](const json& message) {
      commands.push_back(message);
      if (message.value("cmd", json()) == "loaded") web.send({{"type", "native"}});
    });
  }
};

TEST(WebUI, MessagesSentBeforeLoadedArriveInOrderBeforeTheAnswer) {
  Bridge b("window.injected = 1");
  b.web.send({{"type", "ready"}, {"enrolled", false}});
  b.web.send({{"type", "error"}, {"text", "é"}});
  EXPECT_TRUE(b.view.evaluated.empty());
  b.web.receive({{"cmd", "loaded"}});
  EXPECT_EQ(b.view.evaluated,
            (std::vector<std::string>{
                "window.pellomarNative && window.pellomarNative({\"enrolled\":false,"
                "\"type\":\"ready\"})",
                delivery({{"type", "error"}, {"text", "é"}}),
                "window.injected = 1",  // after the queue, before the answer
                delivery({{"type", "native"}})}));
  EXPECT_EQ(b.commands, (std::vector<json>{{{"cmd", "loaded"}}}));

  // Now delivered at once; a second "loaded" replays nothing but runs the script again.
  b.view.evaluated.clear();
  b.web.send({{"type", "speech"}, {"on", true}});
  b.web.receive({{"cmd", "loaded"}});
  EXPECT_EQ(b.view.evaluated,
            (std::vector<std::string>{delivery({{"type", "speech"}, {"on", true}}),
                                      "window.injected = 1", delivery({{"type", "native"}})}));
}

TEST(WebUI, WhatReachesTheCommandHandler) {
  Bridge b;
  b.web.receive(json::array({"cmd", "loaded"}));
  b.web.receive("loaded");
  b.web.receive(42);
  EXPECT_TRUE(b.commands.empty());
  EXPECT_FALSE(b.web.loaded());

  // Objects without a string "cmd" still go on; "chrome" never does.
  b.web.receive({{"cmd", 7}});
  b.web.receive({{"other", true}});
  b.web.receive({{"cmd", "chrome"}, {"height", 28}});
  EXPECT_EQ(b.commands, (std::vector<json>{{{"cmd", 7}}, {{"other", true}}}));
  ASSERT_EQ(b.view.chromes.size(), 1u);
  EXPECT_EQ(b.view.chromes[0].dragHeight, 28);
  EXPECT_FALSE(b.web.loaded());
}

TEST(WebUI, AMessageThatIsNotUtf8IsDroppedAndTheQueueKept) {
  Bridge b;
  b.web.send({{"type", "first"}});
  b.web.send({{"type", "error"}, {"text", std::string("bad \xff byte")}});
  b.web.receive({{"cmd", "loaded"}});
  EXPECT_EQ(b.view.evaluated, (std::vector<std::string>{delivery({{"type", "first"}}),
                                                        delivery({{"type", "native"}})}));
  b.web.send({{"type", "error"}, {"text", std::string("\xc3")}});
  EXPECT_EQ(b.view.evaluated.size(), 2u);
}

TEST(Chrome, HeightAndHolesAsThePagePostsThem) {
  struct Case {
    json message;
    double height;
    std::vector<std::vector<double>> holes;
  };
  const Case cases[] = {
      {{{"height", 28}, {"holes", {{10, 4, 30, 20}, {1, 2, 3}}}}, 28, {{10, 4, 30, 20}}},
      {{{"height", 28.5}, {"holes", {{10, 4, 30, 20}, {0, 0, 5, 5}}}},
       28.5,
       {{10, 4, 30, 20}, {0, 0, 5, 5}}},
      // One bad element spoils the whole value.
      {{{"height", 28}, {"holes", {{10, 4, 30, 20}, "x"}}}, 28, {}},
      {{{"height", 28}, {"holes", {{10, 4, 30, "20"}}}}, 28, {}},
      {{{"height", 28}, {"holes", {{"a", 4, 30, 20, 9}}}}, 28, {}},
      {{{"height", 28}, {"holes", "none"}}, 28, {}},
      {json::parse(R"({"height": 28, "holes": [["x", 1]]})"), 28, {}},
      {{{"height", 28}}, 28, {}},
      {{{"height", "28"}, {"holes", {{1, 2, 3, 4}}}}, 0, {{1, 2, 3, 4}}},
      {{{"height", true}}, 0, {}},
      {json::object(), 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message.dump());
    Chrome chrome = parseChrome(c.message);
    EXPECT_EQ(chrome.dragHeight, c.height);
    std::vector<std::vector<double>> holes;
    for (const Rect& r : chrome.holes) holes.push_back({r.x, r.y, r.width, r.height});
    EXPECT_EQ(holes, c.holes);
  }
}

TEST(Chrome, APressDragsOnlyOnTheBarOutsideItsHoles) {
  const Chrome chrome{28, {{10, 4, 30, 20}}};
  struct Case {
    double x, y;
    int clicks;
    PressAction action;
  };
  const Case cases[] = {
      {100, 10, 1, PressAction::drag},   {100, 10, 2, PressAction::zoom},
      {100, 10, 3, PressAction::drag},  // a triple click is no zoom
      {100, 27.9, 1, PressAction::drag}, {100, 28, 1, PressAction::page},  // y = height: page
      {100, 200, 2, PressAction::page},  {10, 4, 1, PressAction::page},    // top-left edge
      {20, 10, 2, PressAction::page},    {39.9, 23.9, 1, PressAction::page},
      {40, 10, 1, PressAction::drag},  // right edge
      {20, 24, 1, PressAction::drag},  // bottom edge
      {9.9, 10, 1, PressAction::drag},
  };
  for (const Case& c : cases)
    EXPECT_EQ(pressAction(chrome, c.x, c.y, c.clicks), c.action)
        << c.x << "," << c.y << " x" << c.clicks;
  // Until the page says otherwise, the whole view is the page's.
  EXPECT_EQ(pressAction(Chrome{}, 5, 0, 1), PressAction::page);
}

TEST(Chrome, APressNearTheWindowsSidesTakesTheirEdgeOrCorner) {
  using E = WindowEdge;
  struct Case {
    double x, y;
    std::optional<WindowEdge> edge;
  };
  // A 400 by 300 window, a border of 5: the sides are 5 pixels deep, and a corner reaches 15
  // pixels along each of its two sides.
  const Case cases[] = {
      {0, 0, E::northWest},
      {4.9, 14.9, E::northWest},
      {14.9, 4.9, E::northWest},
      {15, 0, E::north},
      {200, 4.9, E::north},
      {200, 5, std::nullopt},
      {399.9, 0, E::northEast},
      {385, 4, E::northEast},
      {384.9, 4, E::north},
      {395, 150, E::east},
      {394.9, 150, std::nullopt},
      {0, 150, E::west},
      {4, 15, E::west},
      {4, 14.9, E::northWest},
      {0, 299.9, E::southWest},
      {14.9, 295, E::southWest},
      {200, 295, E::south},
      {200, 294.9, std::nullopt},
      {399, 299, E::southEast},
      {395, 285, E::southEast},
      {395, 284.9, E::east},
      {200, 150, std::nullopt},
      // Outside the window: nothing.
      {-1, 0, std::nullopt},
      {400, 10, std::nullopt},
      {10, 300, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(resizeEdge(c.x, c.y, 400, 300, 5), c.edge) << c.x << "," << c.y;
  // A window too small for whole corners: each corner takes half a side, and there is no
  // middle of a side left.
  EXPECT_EQ(resizeEdge(10, 2, 20, 8), WindowEdge::northEast);
  EXPECT_EQ(resizeEdge(9.9, 6, 20, 8), WindowEdge::southWest);
}

}  // namespace
}  // namespace pellomar
