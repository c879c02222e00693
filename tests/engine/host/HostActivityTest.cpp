// Tests of the host method table, signature checks and the queue that hands
// native calls from host threads to the main thread.
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/host/HostActivity.h"
#include "engine/host/HostSignature.h"

namespace {

using eng::HostActivity;
using eng::HostArgs;
using eng::HostSignature;
using eng::HostType;
using eng::HostValue;

// The parameters and result columns are compared only for valid rows; in refused rows they are
// fillers that just complete the initializer.
TEST(HostSignature, ParsesCarriedTypesAndRefusesTheRest) {
    struct Case {
        const char* text;
        bool valid;
        std::vector<HostType> parameters;
        HostType result;
    };
    const Case cases[] = {
        {"()Z", true, {}, HostType::Boolean},
        {"(I)V", true, {HostType::Int}, HostType::Void},
        {"(Ljava/lang/String;)V", true, {HostType::String}, HostType::Void},
        {"(DDLjava/lang/String;)V",
         true,
         {HostType::Double, HostType::Double, HostType::String},
         HostType::Void},
        {"", false, {}, HostType::Void},
        {"I)V", false, {}, HostType::Void},
        {"(I", false, {}, HostType::Void},
        {"(V)V", false, {}, HostType::Void},  // void is not a parameter
        {"(J)V", false, {}, HostType::Void},  // long is not carried
        {"(Ljava/lang/Object;)V", false, {}, HostType::Void},
        {"(Ljava/lang/String)V", false, {}, HostType::Void},  // missing ';'
        {"()VV", false, {}, HostType::Void},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = HostSignature::parse(c.text);
        // A mismatch ends the whole test here, so the dereferences below never touch an empty
        // optional.
        ASSERT_EQ(parsed.has_value(), c.valid);
        if (!c.valid) continue;
        EXPECT_EQ(parsed->parameters(), c.parameters);
        EXPECT_EQ(parsed->returnType(), c.result);
    }
}

class HostTable : public ::testing::Test {
protected:
    void SetUp() override {
        activity.registerStaticMethod("isGPGSupported", "()Z",
                                      [](const HostArgs&) { return HostValue{true}; });
        activity.registerStaticMethod("openAchievement", "(I)V", [this](const HostArgs& args) {
            calls.push_back("openAchievement " + std::to_string(std::get<int>(args[0])));
            return HostValue{};
        });
        activity.registerStaticMethod("share", "(Ljava/lang/String;)V", [this](const HostArgs& args) {
            calls.push_back("share " + std::get<std::string>(args[0]));
            return HostValue{};
        });
    }
    HostActivity activity{"test/Activity"};
    std::vector<std::string> calls;
};

// The lookup key is the exact pair of name and signature: the same name with "()V" misses, and so
// does a name that differs only in letter case.
TEST_F(HostTable, FindsByNameAndSignatureOnly) {
    ASSERT_NE(activity.findStaticMethod("openAchievement", "(I)V"), nullptr);
    EXPECT_EQ(activity.findStaticMethod("openAchievement", "()V"), nullptr);
    EXPECT_EQ(activity.findStaticMethod("openachievement", "(I)V"), nullptr);
    EXPECT_EQ(activity.findStaticMethod("missing", "()V"), nullptr);
    EXPECT_TRUE(activity.findStaticMethod("isGPGSupported", "()Z")->callBoolean());
}

// The default follows the result type in the signature: "()Z" gives false, while a void signature
// gives an empty HostValue. The two registered calls then show that the missing ones left no entry
// behind.
TEST_F(HostTable, MissingMethodDoesNothingAndGivesTheDefault) {
    EXPECT_EQ(activity.callStaticMethod("missingBool", "()Z"), HostValue{false});
    EXPECT_EQ(activity.callStaticMethod("missingVoid", "(I)V", {3}), HostValue{});
    activity.callStaticMethod("openAchievement", "(I)V", {7});
    activity.callStaticMethod("share", "(Ljava/lang/String;)V", {std::string("hi")});
    EXPECT_EQ(calls, (std::vector<std::string>{"openAchievement 7", "share hi"}));
}

// Too few arguments, a wrong type and too many are each refused before the handler runs. The
// handler depends on that, since it reads args[0] and calls std::get<int> with no checks of its
// own.
TEST_F(HostTable, WrongArgumentsSkipTheCall) {
    const eng::HostMethod* method = activity.findStaticMethod("openAchievement", "(I)V");
    ASSERT_NE(method, nullptr);
    method->call({});
    method->call({std::string("7")});
    method->call({1, 2});
    EXPECT_TRUE(calls.empty());
}

// An unknown type letter makes registration return false and leaves nothing to find. "()Z" is well
// formed, but native and static void handlers return nothing, so a signature that promises a
// boolean is refused for both.
TEST_F(HostTable, MalformedSignatureIsNotRegistered) {
    EXPECT_FALSE(activity.registerStaticMethod("bad", "(Q)V", [](const HostArgs&) { return HostValue{}; }));
    EXPECT_EQ(activity.findStaticMethod("bad", "(Q)V"), nullptr);
    EXPECT_FALSE(activity.registerNativeMethod("notVoid", "()Z", [](const HostArgs&) {}));
    EXPECT_FALSE(activity.registerStaticVoidMethod("notVoid", "()Z", [](const HostArgs&) {}));
    EXPECT_EQ(activity.findStaticMethod("notVoid", "()Z"), nullptr);
}

TEST(HostActivityCurrent, DestroyedActivityIsNoLongerCurrent) {
    {
        HostActivity activity("test/Activity");
        // The current activity is kept as a plain pointer. Leaving this scope destroys the object,
        // so the null seen afterwards means destruction cleared the pointer.
        HostActivity::setCurrent(&activity);
        EXPECT_EQ(HostActivity::getCurrent(), &activity);
    }
    EXPECT_EQ(HostActivity::getCurrent(), nullptr);
}

class NativeCalls : public ::testing::Test {
protected:
    void SetUp() override {
        activity.registerNativeMethod("setRank", "(I)V", [this](const HostArgs& args) {
            ranCalls.push_back({std::get<int>(args[0]), std::this_thread::get_id()});
        });
    }
    struct Ran {
        int value;
        std::thread::id thread;
    };
    HostActivity activity{"test/Activity"};
    // No lock guards this vector. It relies on the handler running only while the test's own
    // thread drains the queue or runs a dispatched task.
    std::vector<Ran> ranCalls;  // main thread only
};

TEST_F(NativeCalls, CallsFromOtherThreadsRunOnlyWhenTheMainThreadDrains) {
    constexpr int kThreads = 4;
    // Each value packs its thread and sequence number as t * 1000 + i, so call 49 of thread 3 is
    // 3049 and splits back into 3 and 49. The count must not exceed 1000 or the ranges would
    // overlap.
    constexpr int kCallsPerThread = 50;
    std::vector<std::thread> hosts;
    for (int t = 0; t < kThreads; ++t) {
        hosts.emplace_back([this, t] {
            for (int i = 0; i < kCallsPerThread; ++i)
                activity.callNativeMethod("setRank", "(I)V", {t * 1000 + i});
        });
    }
    // Joining first means every call has been queued before the counts are checked.
    for (auto& host : hosts) host.join();
    EXPECT_TRUE(ranCalls.empty());  // nothing ran on the host threads

    EXPECT_EQ(activity.runPendingNativeCalls(), static_cast<std::size_t>(kThreads * kCallsPerThread));
    ASSERT_EQ(ranCalls.size(), static_cast<std::size_t>(kThreads * kCallsPerThread));
    // Starting at -1 lets sequence number 0 pass the strict comparison. Order is checked per
    // thread only, because calls of different threads may interleave freely.
    std::vector<int> lastOfThread(kThreads, -1);
    for (const Ran& ran : ranCalls) {
        EXPECT_EQ(ran.thread, std::this_thread::get_id());
        const int thread = ran.value / 1000;
        EXPECT_GT(ran.value % 1000, lastOfThread[thread]);  // each host's calls keep their order
        lastOfThread[thread] = ran.value % 1000;
    }
    // The first drain emptied the queue, so a second one finds nothing to run.
    EXPECT_EQ(activity.runPendingNativeCalls(), 0u);
}

// Each call is refused at once with false: an unregistered signature, a string where an int is
// due, and an unknown name. The drain count of 0 shows that none of them was queued.
TEST_F(NativeCalls, UnknownOrMistypedNativeIsDropped) {
    EXPECT_FALSE(activity.callNativeMethod("setRank", "(D)V", {1.0}));
    EXPECT_FALSE(activity.callNativeMethod("setRank", "(I)V", {std::string("1")}));
    EXPECT_FALSE(activity.callNativeMethod("nothing", "()V", {}));
    EXPECT_EQ(activity.runPendingNativeCalls(), 0u);
    EXPECT_TRUE(ranCalls.empty());
}

TEST_F(NativeCalls, InstalledDispatcherReceivesTheCalls) {
    // The dispatcher captures this local by reference, so no native call may be made through the
    // activity once the test body has returned.
    std::vector<std::function<void()>> engineQueue;
    activity.setMainThreadDispatcher(
        [&engineQueue](std::function<void()> task) { engineQueue.push_back(std::move(task)); });
    activity.callNativeMethod("setRank", "(I)V", {5});
    // With a dispatcher installed the call bypasses the activity's own queue, which is why
    // draining reports 0. The handler runs only when the task taken from engineQueue is invoked.
    EXPECT_EQ(activity.runPendingNativeCalls(), 0u);
    ASSERT_EQ(engineQueue.size(), 1u);
    engineQueue.front()();
    ASSERT_EQ(ranCalls.size(), 1u);
    EXPECT_EQ(ranCalls[0].value, 5);
}

}  // namespace
