// The run's globals: one object per type, fresh in every Runtime with no list of what to reset,
// and destroyed after the scenes, the last made first, while the hub and the schedulers still run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/rx/MessageBroker.h"
#include "engine/scene/GameObject.h"
#include "engine/task/Task.h"
#include "engine/task/TaskScheduler.h"
#include "engine/task/Waits.h"
#include "engine/tween/Tweens.h"

using namespace Engine;

namespace {

using Log = std::vector<std::string>;
Log* s_log = nullptr;  // where the types below write their ends; set by each test

// A singleton the engine has never heard of: registering is using it.
struct Counter {
    int value = 0;
};

template <char Name>
struct Noted {
    ~Noted() {
        if (s_log) s_log->push_back(std::string(1, Name));
    }
};
// Makes another global as it is made: that one is needed by it, so it must outlive it.
struct Dependent {
    Dependent() { Globals::Of<Noted<'u'>>(); }
    ~Dependent() {
        if (s_log) s_log->push_back("dependent");
    }
};

struct NotesItsEnd : Component {
    void OnDestroy() override { s_log->push_back("scene"); }
};

Tasks::Task<> Forever() {
    for (;;) co_await Tasks::NextFrame();
}
// What a static manager holds: a subscription to the hub, a task and a tween of the run.
struct Busy {
    Busy() {
        Rx::MessageBroker::Default().Receive<int>().Subscribe([this](int v) { heard += v; }).AddTo(bag);
        task = Tasks::Start(CancellationToken(), Forever());
        tween = Tweens::To([this] { return value; }, [this](float v) { value = v; }, 1.0f, 10.0f);
    }
    ~Busy() {
        task.Cancel();
        tween.Kill();
        bag.Dispose();
    }
    Rx::CompositeDisposable bag;
    Tasks::TaskHandle task;
    Tweens::Tween tween;
    float value = 0;
    int heard = 0;
};

}  // namespace

TEST(GlobalsTest, ATypeUsedThroughTheRegistryStartsAfreshInEachRuntime) {
    EXPECT_EQ(Globals::Find<Counter>(), nullptr) << "no Runtime, no globals";
    {
        Runtime rt;
        EXPECT_EQ(Globals::Find<Counter>(), nullptr) << "made on first use only";
        Counter& counter = Globals::Of<Counter>();
        counter.value = 5;
        EXPECT_EQ(&Globals::Of<Counter>(), &counter) << "one object per type";
        EXPECT_EQ(Globals::Find<Counter>(), &counter);
    }
    Runtime next;
    EXPECT_EQ(Globals::Find<Counter>(), nullptr);
    EXPECT_EQ(Globals::Of<Counter>().value, 0);
}

TEST(GlobalsTest, TheyDieAfterTheScenesTheLastMadeFirst) {
    Log log;
    s_log = &log;
    {
        Runtime rt;
        GameObject::Create("survivor").AddComponent<NotesItsEnd>();
        Globals::Of<Noted<'a'>>();
        Globals::Of<Dependent>();
        Globals::Of<Noted<'b'>>();
        rt.RunFrames(1);
    }
    s_log = nullptr;
    EXPECT_EQ(log, (Log{"scene", "b", "dependent", "u", "a"}));
}

TEST(GlobalsTest, OneHoldingASubscriptionATaskAndATweenEndsWithTheRuntime) {
    // The sanitizer build checks that nothing is reached after its end.
    for (int run = 0; run < 2; ++run) {
        Runtime rt;
        Busy& busy = Globals::Of<Busy>();
        EXPECT_EQ(busy.heard, 0) << "run " << run;
        Rx::MessageBroker::Default().Publish(3);
        rt.RunFrames(30);
        EXPECT_EQ(busy.heard, 3);
        EXPECT_GT(busy.value, 0.0f) << "the tween runs";
    }
}
