// What the game adds to the kit's consent dialog: the privacy link it does not offer is taken out at
// every opening, a refusal given again does not forget the device again, and the visibility
// components decide once (the data-protection one after the kit's start-up, even when its object
// is gone by then).
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "tests/services/ServicesTestSupport.h"
#include "engine/scene/GameObject.h"
#include "kit/ConsentDialog.h"
#include "services/PrivacyLinksPatch.h"
#include "services/VisibilityComponents.h"

namespace {

using Vantrel::TovikKit::ConsentDialog;
using Vantrel::TovikKit::Kit;
using Vantrel::TovikKit::KitSettings;
using Zumbra::PrivacyLinksPatch;

class ConsentServicesTest : public ServicesTest::ServicesFixture {};

TEST_F(ConsentServicesTest, TheLinkPatchRemovesItsEntryAtEveryOpening) {
    PrivacyLinksPatch::Initialize();
    ASSERT_EQ(PrivacyLinksPatch::RemoveLinks().size(), 1u) << "the shipped list";
    const std::string removed = PrivacyLinksPatch::RemoveLinks().front();
    KitSettings settings;
    settings.startupSeconds = 0;
    settings.consentAnswer = true;
    settings.privacyLinks = {"https://a.example/privacy", removed, "https://b.example/privacy"};
    Kit::Initialize(settings);  // first start: the kit opens the dialog
    const std::vector<std::string> kept{"https://a.example/privacy", "https://b.example/privacy"};
    EXPECT_EQ(ConsentDialog::PrivacyLinks(), kept);
    for (int i = 0; i < 2; ++i) {
        ConsentDialog::PrivacyLinks().push_back(removed);
        ConsentDialog::Open();
        EXPECT_EQ(ConsentDialog::PrivacyLinks(), kept) << "opening " << i;
        ConsentDialog::Close(true);
    }
}

TEST_F(ConsentServicesTest, ADamagedLinkListIsLoggedAndRemovesNothing) {
    for (const char* text : {"[1]", R"({"removeLinks": "https://x"})", R"({"removeLinks": ["https://x", 2]})", "{"}) {
        SaveTest::LogCapture log;
        EXPECT_TRUE(PrivacyLinksPatch::Parse("PrivacyLinksPatch", text).empty()) << text;
        EXPECT_NE(log.Text().find("PrivacyLinksPatch"), std::string::npos) << text;
    }
    EXPECT_EQ(PrivacyLinksPatch::Parse("p", R"({"removeLinks": ["https://x"]})"),
              std::vector<std::string>{"https://x"});
}

// Each answer is given in a run of its own over the same data directory, as a player would over
// several days; the attribution SDK forgets the device only when the answer becomes "refused".
TEST_F(ConsentServicesTest, RefusingAgainDoesNotForgetTheDeviceAgain) {
    struct Step {
        bool answer;
        int forgetsSoFar;
    };
    const Step steps[] = {{false, 1}, {false, 1}, {true, 1}, {false, 2}, {false, 2}};
    int step = 0;
    for (const Step& s : steps) {
        NextRun();
        Vantrel::TovikKitIntegration::SdkInitializer::Initialize();
        KitSettings settings;
        settings.startupSeconds = 0;
        Kit::Initialize(settings);
        if (!ConsentDialog::IsOpen()) ConsentDialog::Open();  // the settings' privacy button
        ConsentDialog::Close(s.answer);
        const auto lines = AnalyticsLines("adjust");
        const auto forgets = std::count_if(lines.begin(), lines.end(),
                                           [](const nlohmann::json& j) { return j["event"] == "gdpr_forget_me"; });
        EXPECT_EQ(forgets, s.forgetsSoFar) << "step " << step++;
    }
}

TEST_F(ConsentServicesTest, VisibilityComponentsDecideOnce) {
    for (bool gdpr : {true, false}) {
        NextRun();
        auto& ios = Engine::GameObject::Create("Ios");
        ios.AddComponent<ActiveOnlyIOS>();
        EXPECT_FALSE(ios.ActiveSelf());
        auto& shown = Engine::GameObject::Create("China");
        auto& hidden = Engine::GameObject::Create("ChinaHidden");
        hidden.SetActive(false);
        shown.AddComponent<Zumbra::ActiveExceptCNBuild>();
        hidden.AddComponent<Zumbra::ActiveExceptCNBuild>();
        EXPECT_TRUE(shown.ActiveSelf());
        EXPECT_FALSE(hidden.ActiveSelf());

        auto& note = Engine::GameObject::Create("Note");
        note.AddComponent<Zumbra::ActiveOnlyGDPRApplied>();
        auto& gone = Engine::GameObject::Create("Gone");
        gone.AddComponent<Zumbra::ActiveOnlyGDPRApplied>();
        EXPECT_FALSE(note.ActiveSelf()) << "hidden until the kit knows";
        KitSettings settings;
        settings.startupSeconds = 0.1;
        settings.consentAnswer = true;
        settings.gdprApplies = gdpr;
        Kit::Initialize(settings);
        Engine::Destroy(gone);  // before the check: the check skips it
        rt().RunFrames(2);
        EXPECT_FALSE(note.ActiveSelf()) << "the kit has not initialised yet";
        rt().RunFrames(6);
        ASSERT_TRUE(Kit::IsInitialized());
        EXPECT_EQ(note.ActiveSelf(), gdpr);
    }
}

}  // namespace
