// The bot in the window (attract mode) at a first start: the consent dialog is the player's to
// answer, so the bot leaves it alone (it neither answers nor opens its privacy links) and plays
// once the player has answered.
#include <gtest/gtest.h>

#include "app/Program.h"
#include "engine/ui/Button.h"
#include "game/PlayerLocomotion.h"
#include "services/UrlOpener.h"
#include "tests/core/save/SaveTestSupport.h"
#include "ui/ConsentDialogView.h"

using namespace Swarm::App;

TEST(AttractModeTest, TheBotWaitsForThePlayersConsentAndThenPlays) {
    SaveTest::TempDir dir;
    Options options;
    options.dataDir = dir.Path().string();
    options.headless = true;
    Program program(options, Program::Start::Window);
    program.UseBot(Bot::Kind::Greedy, 1);
    program.OpenFirstScene();
    Engine::SceneManager& scenes = program.GetRuntime().Scenes();
    auto consentUp = [] {
        const auto* view = Zumbra::UI::ConsentDialogView::Current();
        return view && view->IsShowing();
    };
    ASSERT_TRUE(program.FramesUntil(consentUp, 60 * 10)) << "a first start in the window asks";
    const std::size_t linksBefore = Zumbra::UrlOpener::Recorded().size();
    for (int i = 0; i < 60 * 5; ++i) program.Frame();
    EXPECT_TRUE(consentUp()) << "the bot does not answer for the player";
    EXPECT_EQ(Zumbra::UrlOpener::Recorded().size(), linksBefore) << "nor open the privacy pages";

    Zumbra::UI::ConsentDialogView::Current()->acceptButton->Click();
    auto running = [&scenes] {
        auto* locomotion = scenes.FindObjectOfType<Zumbra::Game::PlayerLocomotion>();
        return locomotion && locomotion->IsMovable();
    };
    EXPECT_TRUE(program.FramesUntil(running, 60 * 10)) << "answered, the bot starts the level";
}
