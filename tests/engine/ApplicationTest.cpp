// The platform's notifications and defaults.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Runtime.h"

using Engine::Application;

TEST(ApplicationTest, PauseAndQuitAreReportedOnceEach) {
    Engine::Runtime rt;
    Application& app = Application::Current();
    std::vector<bool> pauses;
    int quits = 0;
    // Declared after the list and the counter that the lambdas capture by reference, so the bag is
    // destroyed before them.
    Engine::Rx::CompositeDisposable bag;
    app.OnPause().Subscribe([&](bool paused) { pauses.push_back(paused); }).AddTo(bag);
    app.OnQuit().Subscribe([&] { ++quits; }).AddTo(bag);
    app.NotifyPause(true);
    app.NotifyPause(true);  // still paused: not reported again
    app.NotifyPause(false);
    app.NotifyQuit();
    app.NotifyQuit();
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(app.IsQuitting());
}

TEST(ApplicationTest, LanguageFromLocale) {
    struct Case {
        const char* locale;
        const char* code;
    };
    // What follows the dot is ignored. Chinese is split by script: CN, SG and no region give
    // zh-Hans, TW, HK and an explicit Hant give zh-Hant. C, POSIX, an empty locale and the
    // one-letter "x" fall back to "en", while a three-letter code such as "fil" is kept.
    for (Case c : {Case{"ja_JP.UTF-8", "ja"}, Case{"en_US", "en"}, Case{"ru", "ru"}, Case{"zh_CN.GB2312", "zh-Hans"},
                   Case{"zh_SG", "zh-Hans"}, Case{"zh_TW.UTF-8", "zh-Hant"}, Case{"zh_HK", "zh-Hant"},
                   Case{"zh-Hant-TW", "zh-Hant"}, Case{"zh", "zh-Hans"},
                   Case{"C", "en"}, Case{"POSIX", "en"}, Case{"", "en"}, Case{"C.UTF-8", "en"}, Case{"fil_PH", "fil"},
                   Case{"x", "en"}})
        EXPECT_EQ(Application::LanguageFromLocale(c.locale), c.code) << c.locale;
}
