#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "online_config/AutoScrollView_Horizontal.h"
#include "online_config/MultiAPPRecommend.h"
#include "online_config/MultiAppRecommend_FloatingPanel.h"
#include "online_config/MultiAppRecommend_ListPanel.h"
#include "online_config/OnlineConfigUIManager.h"
#include "tests/online_config/OnlineConfigTestSupport.h"

namespace varunel::onlineconfig::testing {
namespace {

const std::vector<App> kApps = {
    {"self", "com.varunel.gaokao", "高考模拟", "本作"},
    {"b", "com.b", "珠算小铺", "拨一拨算珠"},
    {"nolang", "com.n", "", ""},
    {"noaddr", "com.x", "无地址", "没有本平台的商店", "/icons/default.svg", ""},
    {"c", "com.c", "节气手账", "二十四节气"},
};

class PanelsTest : public OnlineConfigTest {
protected:
    // Starts the library over `apps`, with every named icon already cached unless told otherwise.
    OnlineConfigManager& Start(const std::vector<App>& apps, bool cached = true) {
        if (cached)
            for (std::size_t i = 0; i < apps.size(); ++i)
                if (!apps[i].cnName.empty()) CacheIcon(apps[i].cnName, static_cast<int>(i));
        entry = &StartWithRecommendations(apps);
        Settle();
        return *entry->onlineConfigManager;
    }
    template <class P>
    P* Loaded(const std::string& name) {
        auto& dict = entry->onlineConfigManager->uiManager->panelDict;
        auto found = dict.find(name);
        return found == dict.end() ? nullptr : dynamic_cast<P*>(found->second.Get());
    }
    MultiAppRecommend_FloatingPanel& OpenStrip() {
        entry->OpenAppRecommend_FloatingPanel();
        auto* strip = Loaded<MultiAppRecommend_FloatingPanel>("MultiAppRecommend_FloatingPanel");
        EXPECT_NE(strip, nullptr);
        return *strip;
    }
    MultiAppRecommend_ListPanel* List() { return Loaded<MultiAppRecommend_ListPanel>("MultiAppRecommend_ListPanel"); }
    // The names the panel's item views show, in order.
    static std::vector<std::string> Shown(const AppRecommendPanel& panel) {
        std::vector<std::string> names;
        for (GameObject* view : panel.ItemViews()) names.push_back(view->GetChild(1)->GetComponent<Text>()->text);
        return names;
    }
    static void Tap(GameObject& view) { view.GetComponent<Button>()->Press(); }

    InterfaceToOnlineConfigMng* entry = nullptr;
};

// This app, an app without texts in the language and one without a store address are left out; the two
// others show in document order and the strip moves on by one every five seconds of game time.
TEST_F(PanelsTest, TheStripShowsTheOtherAppsAndCyclesThroughThem) {
    Start(kApps);
    MultiAppRecommend_FloatingPanel& strip = OpenStrip();
    EXPECT_TRUE(strip.gameObject().activeInHierarchy());
    EXPECT_EQ(Shown(strip), (std::vector<std::string>{"珠算小铺", "节气手账"}));
    AutoScrollView_Horizontal& scroll = *strip.autoScrollView.Get();
    EXPECT_EQ(scroll.totalItemNum, 2);
    EXPECT_FLOAT_EQ(AutoScrollView_Horizontal::StepTarget(2), 1.0f - 0.0024f);

    Time::SetTimeScale(0);  // a frozen game freezes the strip
    Frames(400);
    EXPECT_FALSE(scroll.sliding);
    Time::SetTimeScale(1);
    Frames(5 * 60 - 3);
    EXPECT_FALSE(scroll.sliding);
    Frames(5);
    EXPECT_TRUE(scroll.sliding);
    Frames(15);
    EXPECT_GT(scroll.scrollRect.Get()->horizontalNormalizedPosition(), 0.5f) << "half way through the step";
    Frames(30);
    EXPECT_FALSE(scroll.sliding);
    EXPECT_FLOAT_EQ(scroll.scrollRect.Get()->horizontalNormalizedPosition(), 0);
    EXPECT_EQ(Shown(strip), (std::vector<std::string>{"节气手账", "珠算小铺"}));
}

TEST_F(PanelsTest, OneAppNeverScrolls) {
    Start({kApps[0], kApps[1]});
    MultiAppRecommend_FloatingPanel& strip = OpenStrip();
    EXPECT_EQ(Shown(strip), std::vector<std::string>{"珠算小铺"});
    EXPECT_EQ(strip.autoScrollView.Get()->totalItemNum, 1);
    Frames(12 * 60);
    EXPECT_FALSE(strip.autoScrollView.Get()->sliding);
    EXPECT_FLOAT_EQ(strip.autoScrollView.Get()->slideTimer, 0);
}

// A panel of another screen is shown where it is and registered under its class name; the surplus item
// views it came with are removed from the last.
TEST_F(PanelsTest, AHandedInPanelStaysOnItsScreenAndLosesSurplusViewsFromTheLast) {
    Start(kApps);
    GameObject& hub = engine->world().CreateObject("Hub");
    GameObject* placed = Instantiate("prefabs/online_config/MultiAppRecommend_FloatingPanel.json", &hub);
    ASSERT_NE(placed, nullptr);
    auto& strip = *placed->GetComponent<MultiAppRecommend_FloatingPanel>();
    for (int i = 0; i < 4; ++i)
        Instantiate(strip.infoTemplate.path, strip.contentRectTrans.Get())->SetName("V" + std::to_string(i));
    entry->OpenAppRecommend_FloatingPanel(&strip);
    Frames(2);
    EXPECT_EQ(placed->parent(), &hub);
    EXPECT_TRUE(placed->activeInHierarchy());
    EXPECT_EQ(Loaded<MultiAppRecommend_FloatingPanel>("MultiAppRecommend_FloatingPanel"), &strip);
    std::vector<std::string> names;
    for (GameObject* view : strip.ItemViews()) names.push_back(view->name());
    EXPECT_EQ(names, (std::vector<std::string>{"V0", "V1"}));
    EXPECT_EQ(strip.contentRectTrans.Get()->childCount(), 2u);
    EXPECT_EQ(Shown(strip), (std::vector<std::string>{"珠算小铺", "节气手账"}));
}

// Tapping the second app of the strip opens the list with it on top and no repeat; the list opened
// directly keeps list order; a tap in the list opens the store address, http and https only.
TEST_F(PanelsTest, TappingAnAppOpensTheListWithItOnTopAndThenItsStore) {
    std::vector<App> apps = kApps;
    apps.push_back({"d", "com.d", "汉字拼拼乐", "偏旁部首", "/icons/default.svg", "javascript:alert(1)"});
    Start(apps);
    MultiAppRecommend_FloatingPanel& strip = OpenStrip();
    ASSERT_EQ(Shown(strip), (std::vector<std::string>{"珠算小铺", "节气手账", "汉字拼拼乐"}));
    Tap(*strip.ItemViews()[1]);
    ASSERT_NE(List(), nullptr);
    EXPECT_TRUE(List()->gameObject().activeInHierarchy());
    EXPECT_EQ(List()->gameObject().parent(), entry->onlineConfigManager->onlineConfigCanvas.Get());
    EXPECT_EQ(Shown(*List()), (std::vector<std::string>{"节气手账", "珠算小铺", "汉字拼拼乐"}));

    List()->closeButton.Get()->Press();
    EXPECT_FALSE(List()->gameObject().activeInHierarchy());
    entry->OpenAppRecommend_ListPanel();
    Frames(1);
    EXPECT_EQ(Shown(*List()), (std::vector<std::string>{"珠算小铺", "节气手账", "汉字拼拼乐"}));
    int lists = 0;
    for (std::size_t i = 0; i < engine->world().Find("OnlineConfigCanvas")->childCount(); ++i)
        lists += engine->world().Find("OnlineConfigCanvas")->GetChild(i)->name() == "MultiAppRecommend_ListPanel";
    EXPECT_EQ(lists, 1) << "a panel shown again is not made twice";

    Tap(*List()->ItemViews()[0]);
    Tap(*List()->ItemViews()[2]);
    EXPECT_EQ(engine->headless()->openedUrls(), std::vector<std::string>{"https://store.example/app"});
    EXPECT_TRUE(log.Has(LogKind::Error, {"拒绝打开", "javascript:alert(1)"}));
}

// With no icon cached the first show finds nothing and closes; once the icons are in, the next show lists
// the apps in the order their icons arrived.
TEST_F(PanelsTest, AppsWaitingForIconsJoinInArrivalOrder) {
    std::vector<App> apps = {kApps[1], kApps[4]};
    apps[0].iconPath = "/slow.svg";
    apps[1].iconPath = "/fast.svg";
    ServerReply slow = ServerReply::Body(200, IconSvg(1), "image/svg+xml");
    slow.delayMs = 300;
    server.Route("/slow.svg", slow);
    server.Route("/fast.svg", ServerReply::Body(200, IconSvg(2), "image/svg+xml"));
    ServeRecommendations(apps);
    InterfaceToOnlineConfigMng& e = MakeEntry("", "/recommend.json");
    entry = &e;
    e.Init("test", "cn");
    ASSERT_TRUE(StepUntil([&] { return e.onlineConfigManager != nullptr; }));
    // The prefetch has asked for both icons; the strip's first show asks again and finds nothing yet.
    MultiAppRecommend_FloatingPanel& strip = OpenStrip();
    EXPECT_FALSE(strip.gameObject().activeInHierarchy());
    Settle();
    EXPECT_TRUE(StepUntil([&] { return strip.appShowList.size() == 2; }));
    OpenStrip();
    EXPECT_TRUE(strip.gameObject().activeInHierarchy());
    EXPECT_EQ(Shown(strip), (std::vector<std::string>{"节气手账", "珠算小铺"}));
}

TEST_F(PanelsTest, TheManagerLogsUnknownNamesAndClosingWhatNeverOpened) {
    OnlineConfigManager& manager = Start({});
    bool called = false;
    manager.uiManager->ShowUIPanel("NoSuchPanel", [&](OnlineConfigPanelBase&) { called = true; });
    manager.uiManager->CloseUIPanelByName("MultiAppRecommend_ListPanel");
    EXPECT_FALSE(called);
    EXPECT_EQ(log.Count(LogKind::Error, "无法加载NoSuchPanel面板，检查panelName的拼写！"), 1);
    EXPECT_EQ(log.Count(LogKind::Error, "关闭了一个还没有打开的面板！面板名为：MultiAppRecommend_ListPanel"), 1);
    // No entry to show: the list closes itself at once.
    entry->OpenAppRecommend_ListPanel();
    ASSERT_NE(List(), nullptr);
    EXPECT_FALSE(List()->gameObject().activeInHierarchy());
}

}  // namespace
}  // namespace varunel::onlineconfig::testing
