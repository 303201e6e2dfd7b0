// Handler chains: the newest handler runs first, the first that returns true
// stops the rest, and a true close handler vetoes the close.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/WEvent.h"
#include "platform/WForm.h"
#include "platform/WResources.h"
#include "platform/WTestTemplates.h"

namespace {

// Each case lists handler return values in connection order; for example {false, true, false}
// expects "21", because handler 2 runs and returns false, handler 1 returns true and stops the
// chain, and handler 0 never runs.
struct ChainCase {
    const char* name;
    std::vector<bool> results;  // in connection order
    std::string expectedCalls;  // handler indexes in call order
    bool expectedHandled;
};

// GoogleTest finds this overload by argument lookup and prints a failing case by its name instead
// of its raw bytes.
void PrintTo(const ChainCase& c, std::ostream* os)
{
    *os << c.name;
}

class HandlerChain : public testing::TestWithParam<ChainCase> {};

TEST_P(HandlerChain, RunsNewestFirstUntilOneReturnsTrue)
{
    const ChainCase& c = GetParam();
    WEvent event;
    std::string calls;
    for (std::size_t i = 0; i < c.results.size(); ++i) {
        const bool result = c.results[i];
        // The index and the result are captured by value, so each handler keeps its own after the
        // loop moves on; only the call record is shared.
        event.Connect([&calls, i, result](WEventData&) {
            calls += std::to_string(i);
            return result;
        });
    }
    WEventData data;
    // The fire's result is expected to be true only when some handler returned true, and false for
    // an empty chain.
    EXPECT_EQ(event.Fire(data), c.expectedHandled);
    EXPECT_EQ(calls, c.expectedCalls);
}

// The last argument names each instance after its case, so the case names must be unique and
// usable as test names.
INSTANTIATE_TEST_SUITE_P(Cases, HandlerChain,
                         testing::Values(ChainCase{"none", {}, "", false},
                                         ChainCase{"allFalse", {false, false, false}, "210", false},
                                         ChainCase{"newestTrue", {false, false, true}, "2", true},
                                         ChainCase{"middleTrue", {false, true, false}, "21", true},
                                         ChainCase{"oldestTrue", {true, false}, "10", true}),
                         [](const testing::TestParamInfo<ChainCase>& info) { return info.param.name; });

TEST(HandlerChainChanges, HandlersAddedOrRemovedWhileFiringWaitForTheNextFire)
{
    WEvent event;
    std::string calls;
    WEvent::HandlerId second = 0;
    event.Connect([&](WEventData&) {
        calls += 'a';
        return false;
    });
    // The id is stored before the first fire, and the handler reads it through a reference capture
    // when it runs.
    second = event.Connect([&](WEventData&) {
        calls += 'b';
        event.Disconnect(second);
        event.Connect([&](WEventData&) {
            calls += 'c';
            return false;
        });
        return false;
    });
    // Expected "ba": b, the newest, runs first, removes itself and adds c, yet a still runs and c
    // waits for the next fire.
    event.Fire();
    EXPECT_EQ(calls, "ba");
    calls.clear();
    event.Fire();
    // Now c is the newest handler and b is gone.
    EXPECT_EQ(calls, "ca");
}

const WDialogTemplate PlainForm{"EventsTest_Plain", "Plain", 0, 0, 100, 50,
                                WStyle::Caption | WStyle::SysMenu, "8.MS Sans Serif", {}};

class CloseVeto : public testing::Test {
protected:
    void SetUp() override
    {
        RegisterTestDialogTemplate(&PlainForm);
        // As every form's close handler: destroy the window.
        form.CloseEvent.Connect([this](WEventData&) {
            form.DestroyWindow();
            return true;
        });
        ASSERT_TRUE(form.Create("EventsTest_Plain"));
    }
    WForm form;
};

TEST_F(CloseVeto, AnOwnHandlerReturningTrueKeepsTheWindow)
{
    bool asked = false;
    form.CloseEvent.Connect([&](WEventData&) {
        asked = true;
        return true;
    });
    // The test's handler is newer and returns true, so the chain stops before the destroying
    // handler.
    form.Close();
    EXPECT_TRUE(asked);
    EXPECT_TRUE(form.WindowExists());
}

TEST_F(CloseVeto, AnOwnHandlerReturningFalseLetsTheCloseGoOn)
{
    // Returning false lets the chain go on to the SetUp handler, which destroys the window.
    form.CloseEvent.Connect([](WEventData&) { return false; });
    form.Close();
    EXPECT_FALSE(form.WindowExists());
}

}  // namespace
