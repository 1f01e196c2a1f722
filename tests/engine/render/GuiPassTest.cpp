/*
 * Checks when the GUI pass calls OnGui and that it closes its ImGui frame even after a failure.
 * Probe behaviours write their names into one shared list as they are called, and the tests step
 * the world and compare that list with the calls they expect.
 */
#include "engine/render/GuiPass.h"
#include "tests/support/GuiTestContext.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace eng::test {
namespace {

// Shared by every probe and kept between tests in the same process, so SetUp must empty it.
std::vector<std::string>& GuiCalls() {
    static std::vector<std::string> calls;
    return calls;
}

class GuiProbe : public Behaviour {
public:
    bool Throw = false;

protected:
    void OnGui() override {
        // Logged before the possible throw, so a failing call still counts. A call outside an
        // ImGui frame gets a different text and breaks the comparison with the plain names.
        GuiCalls().push_back(Name() + (GImGui->WithinFrameScope ? "" : " outside a GUI frame"));
        ImGui::Begin(Name().c_str());
        ImGui::TextUnformatted("climb");
        // Throwing here skips End and leaves the window open.
        if (Throw)
            throw std::runtime_error("no more");
        ImGui::End();
    }
};

// The GUI pass needs no window: an ImGui context with a display size and a font atlas is enough.
class GuiPassTest : public ::testing::Test {
protected:
    void SetUp() override {
        gui.emplace(320.0f, 240.0f);
        GuiCalls().clear();
        for (const char* name : {"A", "Off", "Hidden", "B"}) {
            GameObject& go = tw.world().CreateObject(name);
            go.AddComponent<GuiProbe>();
        }
        // Two separate ways of being off: the behaviour itself, or its whole object.
        tw.Object("Off").GetComponent<GuiProbe>()->Enabled(false);
        tw.Object("Hidden").SetActive(false);
    }
    // Drops the ImGui context while the world still exists; by member order alone the world would
    // go first.
    void TearDown() override { gui.reset(); }
    std::optional<GuiTestContext> gui;
    TestWorld tw;
};

TEST_F(GuiPassTest, OnGuiRunsInAGuiFrameOnActiveEnabledBehavioursOnlyWhenSwitchedOn) {
    tw.StepFrames(1);
    EXPECT_TRUE(GuiCalls().empty()) << "headless runs have no GUI pass";

    GuiPass& pass = tw.world().System<GuiPass>();
    tw.StepFrames(1);
    EXPECT_TRUE(GuiCalls().empty()) << "the pass waits for the presenter";

    pass.Enabled(true);
    // Two frames with two live probes give four calls, in the order the objects were created.
    tw.StepFrames(2);
    EXPECT_EQ(GuiCalls(), (std::vector<std::string>{"A", "B", "A", "B"}));
    // Two frames were stepped, yet only one can be taken: taking clears the mark rather than
    // counting down.
    EXPECT_TRUE(pass.TakeFrame());
    EXPECT_FALSE(pass.TakeFrame()) << "a frame is drawn once";
    ASSERT_NE(ImGui::GetDrawData(), nullptr);
    EXPECT_TRUE(ImGui::GetDrawData()->Valid);
    EXPECT_GT(ImGui::GetDrawData()->CmdListsCount, 0);
}

TEST_F(GuiPassTest, AnOnGuiThatThrowsMidWindowIsLoggedAndTheFrameStillCloses) {
    tw.world().System<GuiPass>().Enabled(true);
    tw.Object("A").GetComponent<GuiProbe>()->Throw = true;
    tw.StepFrames(3);
    // Three frames times two live probes, with A throwing in each of them.
    EXPECT_EQ(GuiCalls().size(), 6u) << "the others still run";
    EXPECT_EQ(TestWorld::ErrorsContaining("Exception in "), 3u);
    // At least one, so the test holds whether the message comes once or every frame.
    EXPECT_GE(TestWorld::ErrorsContaining("OnGui left the GUI unbalanced"), 1u);
    EXPECT_TRUE(ImGui::GetDrawData()->Valid);
}

} // namespace
} // namespace eng::test
