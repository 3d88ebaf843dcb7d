// The wardrobe as the scene builds it, driven by the finger and the frame loop: the states of the
// skin buttons and what each shows; buying with exactly the price; an advert skin whose advert is
// closed early; the coin bonus paid once, when the advert pays, also when the scene is left during
// the coins' flight; an advert that pays after the scene has gone.
#include <climits>
#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "core/PlayData.h"
#include "game/PlayerUnitSkinLoader.h"
#include "ui/TopUI.h"
#include "core/SaveData.h"
#include "skin/SkinConditionManager.h"
#include "tests/ui/ScreensFixture.h"
#include "engine/ui/Image.h"
#include "ui/PageIndicator.h"
#include "ui/PageScrollRect.h"
#include "ui/skins/SkinSelectLayout.h"

using namespace Zumbra;
using Skin::ENUM_SKIN;
using UI::BonusRVButton;
using UI::SkinSelectButton;
using UI::SkinSelectSceneConductor;
using St = SkinSelectButton::ENUM_STATE;

namespace {

int Bit(ENUM_SKIN s) { return 1 << static_cast<int>(s); }

class SkinSelectTest : public ScreensFixture {
protected:
    // The wardrobe and an empty main scene, or the game's own scene list.
    explicit SkinSelectTest(bool gameScenes = false) {
        if (gameScenes) {
            Swarm::App::RegisterScenes(runtime);
        } else {
            runtime.Scenes().RegisterScene("SkinSelect", [](Engine::Scene& scene) { UI::BuildSkinSelectScene(scene); });
            runtime.Scenes().RegisterScene("Main", [](Engine::Scene&) {});
        }
        adverts->ready = false;
    }
    // Opens the wardrobe on these saves; it has started after two frames.
    void Open(int haveSkin, ENUM_SKIN selected, int coin) {
        SaveData::SetHaveSkin(haveSkin);
        SaveData::SetSelectedSkin(selected);
        SaveData::SetCoin(coin);
        runtime.Scenes().LoadScene("SkinSelect");
        runtime.RunFrames(2);
        conductor = runtime.Scenes().FindObjectOfType<SkinSelectSceneConductor>(false);
        ASSERT_NE(conductor, nullptr);
        bonus = conductor->m_BonusRV.Get();
    }
    SkinSelectButton& Button(ENUM_SKIN skin) {
        for (const auto& b : conductor->m_ListButton)
            if (b->Skin() == skin) return *b.Get();
        ADD_FAILURE() << "no button";
        return *conductor->m_ListButton.front().Get();
    }
    // Scrolls the button's page into view and taps it.
    void TapSkin(ENUM_SKIN skin) {
        auto* pages = runtime.Scenes().FindObjectOfType<UI::PageScrollRect>(false);
        pages->MovePage(static_cast<int>(skin) / (UI::SkinSelectNames::Columns * UI::SkinSelectNames::Rows));
        runtime.RunFrames(14);
        Tap(*Button(skin).PushButton());
    }
    void LeaveScene() {
        runtime.Scenes().LoadScene("Main");
        runtime.RunFrames(2);
    }
    ENUM_SKIN Previewed() const { return conductor->m_MgrPlayerUnit->GetSelectedSkin(); }

    SkinSelectSceneConductor* conductor = nullptr;
    BonusRVButton* bonus = nullptr;
};

bool Up(const Engine::Handle<Engine::GameObject>& o) { return o && o->ActiveInHierarchy(); }

// What a button shows: S selected marker, T tag, B price, b its cover, L lock, l its cover, R advert
// tag, r its cover, O spinner, E push button enabled.
std::string Shown(SkinSelectButton& b) {
    std::string s;
    for (auto [mark, object] : std::vector<std::pair<char, Engine::Handle<Engine::GameObject>>>{
             {'S', b.m_Selected}, {'T', b.m_TagBase}, {'B', b.m_Buyable}, {'b', b.m_UnableBuyable},
             {'L', b.m_Lock}, {'l', b.m_UnableLock}, {'R', b.m_Rv}, {'r', b.m_UnableRv}, {'O', b.m_Loading}})
        if (Up(object)) s += mark;
    if (b.PushButton()->Enabled()) s += 'E';
    if (Up(b.m_UnableBase)) s += '!';
    return s;
}

TEST_F(SkinSelectTest, EachButtonShowsTheStateOfItsSkin) {
    struct Case {
        ENUM_SKIN skin;
        St state;
        const char* shown;
    };
    // Owned: Default, Glass (worn), Bat. 2000 coins: exactly Hat's price, below Swim's. No advert ready.
    Open(Bit(ENUM_SKIN::SKIN_DEFAULT) | Bit(ENUM_SKIN::SKIN_GLASS) | Bit(ENUM_SKIN::SKIN_BAT), ENUM_SKIN::SKIN_GLASS,
         2000);
    const Case cases[] = {
        {ENUM_SKIN::SKIN_GLASS, St::STATE_SELECTED, "S"},
        {ENUM_SKIN::SKIN_DEFAULT, St::STATE_SELECTABLE, "E"},
        {ENUM_SKIN::SKIN_GOLD, St::STATE_SELECTABLE, "E"},
        {ENUM_SKIN::SKIN_BAT, St::STATE_SELECTABLE, "E"},
        {ENUM_SKIN::SKIN_HAT, St::STATE_BUYABLE, "TBE"},
        {ENUM_SKIN::SKIN_SWIM, St::STATE_NOT_BUYABLE, "TBb"},
        {ENUM_SKIN::SKIN_BEE, St::STATE_LOCK, "TLl"},
        {ENUM_SKIN::SKIN_SYRINGE, St::STATE_RV_IN_PROGRESS, "TRrO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Skin::SkinConditionManager::ConvertNameBySkin(c.skin));
        SkinSelectButton& b = Button(c.skin);
        EXPECT_STREQ(ToString(b.State()), ToString(c.state));
        EXPECT_EQ(Shown(b), c.shown);
    }
    EXPECT_EQ(Button(ENUM_SKIN::SKIN_SWIM).m_TextBlood->GetText(), "3000");
    EXPECT_EQ(conductor->m_ListButton.size(), static_cast<std::size_t>(Skin::SKIN_COUNT));
    EXPECT_EQ(Button(ENUM_SKIN::SKIN_SYRINGE).GetTransform().Find(SkinSelectButton::DIR_ICON)
                  ->GetGameObject().GetComponent<Engine::Image>()->Sprite(),
              "IconSkins/Syringe");

    // A click is handled by the state the button is in: a locked or unaffordable one does nothing.
    for (ENUM_SKIN s : {ENUM_SKIN::SKIN_BEE, ENUM_SKIN::SKIN_SWIM, ENUM_SKIN::SKIN_GLASS}) TapSkin(s);
    EXPECT_EQ(SaveData::Coin(), 2000);
    EXPECT_EQ(SaveData::SelectedSkin(), ENUM_SKIN::SKIN_GLASS);

    // Selecting an owned skin wears it at once; the one worn before turns selectable.
    const std::size_t before = Vibrations();
    TapSkin(ENUM_SKIN::SKIN_BAT);
    EXPECT_EQ(Button(ENUM_SKIN::SKIN_BAT).State(), St::STATE_SELECTED);
    EXPECT_EQ(Button(ENUM_SKIN::SKIN_GLASS).State(), St::STATE_SELECTABLE);
    EXPECT_EQ(SaveData::SelectedSkin(), ENUM_SKIN::SKIN_BAT);
    EXPECT_EQ(Previewed(), ENUM_SKIN::SKIN_BAT);
    EXPECT_EQ(Vibrations(), before + 1);
}

TEST_F(SkinSelectTest, ThePageDotsLieInARowOnePerPage) {
    Open(Bit(ENUM_SKIN::SKIN_DEFAULT), ENUM_SKIN::SKIN_DEFAULT, 0);
    auto* indicator = runtime.Scenes().FindObjectOfType<UI::PageIndicator>(false);
    ASSERT_NE(indicator, nullptr);
    ASSERT_EQ(indicator->Dots().size(), 3u);
    float previous = -1e9f;
    for (const auto& dot : indicator->Dots()) {
        const Engine::Rect r = dot->GetGameObject().GetComponent<Engine::RectTransform>()->ScreenRect();
        EXPECT_GT(r.x, previous + r.width) << "apart, left to right";
        previous = r.x;
    }
}

TEST_F(SkinSelectTest, BuyingWithExactlyThePriceLeavesNothingAndDimsTheOtherPrices) {
    Open(Bit(ENUM_SKIN::SKIN_DEFAULT), ENUM_SKIN::SKIN_DEFAULT, 1000);
    ASSERT_EQ(Button(ENUM_SKIN::SKIN_GLASS).State(), St::STATE_BUYABLE);
    TapSkin(ENUM_SKIN::SKIN_GLASS);
    EXPECT_EQ(SaveData::Coin(), 0);
    EXPECT_EQ(PlayData::Instance().DisplayCoin, 0);
    EXPECT_TRUE(Skin::SkinConditionManager::HaveSkin(ENUM_SKIN::SKIN_GLASS));
    EXPECT_EQ(SaveData::SelectedSkin(), ENUM_SKIN::SKIN_GLASS);
    // On disk at once: the purse, the skin and its choice.
    EXPECT_EQ(OnDisk<std::int32_t>(SaveData::CoinKey), 0);
    EXPECT_EQ(OnDisk<std::int32_t>(SaveData::HaveSkinKey).value_or(0) & Bit(ENUM_SKIN::SKIN_GLASS),
              Bit(ENUM_SKIN::SKIN_GLASS));
    EXPECT_EQ(OnDisk<ENUM_SKIN>(SaveData::SelectedSkinKey), ENUM_SKIN::SKIN_GLASS);
    EXPECT_EQ(Previewed(), ENUM_SKIN::SKIN_GLASS);
    EXPECT_EQ(Button(ENUM_SKIN::SKIN_GLASS).State(), St::STATE_SELECTED);
    EXPECT_EQ(Button(ENUM_SKIN::SKIN_DEFAULT).State(), St::STATE_SELECTABLE);
    for (ENUM_SKIN s : {ENUM_SKIN::SKIN_HAT, ENUM_SKIN::SKIN_SWIM, ENUM_SKIN::SKIN_FOOTBALL})
        EXPECT_EQ(Button(s).State(), St::STATE_NOT_BUYABLE) << Skin::SkinConditionManager::ConvertNameBySkin(s);
}

TEST_F(SkinSelectTest, APurchaseChecksTheCoinsWhenItHappens) {
    Open(Bit(ENUM_SKIN::SKIN_DEFAULT), ENUM_SKIN::SKIN_DEFAULT, 2000);
    ASSERT_EQ(Button(ENUM_SKIN::SKIN_HAT).State(), St::STATE_BUYABLE);
    SaveData::SetCoin(1999);  // spent elsewhere after the tag was drawn
    Button(ENUM_SKIN::SKIN_HAT).PushButton()->Click();
    EXPECT_EQ(SaveData::Coin(), 1999);
    EXPECT_FALSE(Skin::SkinConditionManager::HaveSkin(ENUM_SKIN::SKIN_HAT));
    EXPECT_EQ(Button(ENUM_SKIN::SKIN_HAT).State(), St::STATE_NOT_BUYABLE);
    EXPECT_EQ(SaveData::SelectedSkin(), ENUM_SKIN::SKIN_DEFAULT);
}

TEST_F(SkinSelectTest, AnAdvertClosedEarlyLeavesTheSkinWaitingForTheNextAdvert) {
    Open(Bit(ENUM_SKIN::SKIN_DEFAULT), ENUM_SKIN::SKIN_DEFAULT, 0);
    SkinSelectButton& ufo = Button(ENUM_SKIN::SKIN_UFO);
    ASSERT_EQ(ufo.State(), St::STATE_RV_IN_PROGRESS);
    EXPECT_TRUE(ufo.Spinning());
    runtime.RunFrames(45);  // a quarter turn of the 3 s spinner
    EXPECT_NEAR(ufo.m_Loading->GetTransform().LocalEulerAngles().z, 90, 3);
    EXPECT_EQ(ufo.State(), St::STATE_RV_IN_PROGRESS);

    adverts->ready = true;
    runtime.RunFrames(1);
    EXPECT_EQ(ufo.State(), St::STATE_RV);
    EXPECT_FALSE(ufo.Spinning());
    EXPECT_FALSE(ufo.Polling());
    EXPECT_EQ(Shown(ufo), "TRE");

    TapSkin(ENUM_SKIN::SKIN_UFO);
    ASSERT_EQ(adverts->shown.size(), 1u);
    adverts->ready = false;
    CloseAdvert(false);
    EXPECT_EQ(ufo.State(), St::STATE_RV_IN_PROGRESS);
    EXPECT_TRUE(ufo.Spinning());
    EXPECT_FALSE(Skin::SkinConditionManager::HaveSkin(ENUM_SKIN::SKIN_UFO));
    runtime.RunFrames(30);
    EXPECT_EQ(ufo.State(), St::STATE_RV_IN_PROGRESS);

    adverts->ready = true;
    runtime.RunFrames(1);
    TapSkin(ENUM_SKIN::SKIN_UFO);
    ASSERT_EQ(adverts->shown.size(), 2u);
    CloseAdvert(true);
    EXPECT_TRUE(Skin::SkinConditionManager::HaveSkin(ENUM_SKIN::SKIN_UFO));
    EXPECT_EQ(ufo.State(), St::STATE_SELECTED);
    EXPECT_FALSE(ufo.Spinning());
    EXPECT_EQ(SaveData::SelectedSkin(), ENUM_SKIN::SKIN_UFO);
    EXPECT_EQ(Previewed(), ENUM_SKIN::SKIN_UFO);
}

TEST_F(SkinSelectTest, AnAdvertThatPaysAfterTheSceneHasGoneStillGrantsTheSkin) {
    adverts->ready = true;
    Open(Bit(ENUM_SKIN::SKIN_DEFAULT), ENUM_SKIN::SKIN_DEFAULT, 0);
    TapSkin(ENUM_SKIN::SKIN_AIRPLANE);
    ASSERT_EQ(adverts->shown.size(), 1u);
    LeaveScene();
    CloseAdvert(true);
    runtime.RunFrames(2);
    EXPECT_TRUE(Skin::SkinConditionManager::HaveSkin(ENUM_SKIN::SKIN_AIRPLANE));
    EXPECT_EQ(OnDisk<std::int32_t>(SaveData::HaveSkinKey).value_or(0) & Bit(ENUM_SKIN::SKIN_AIRPLANE),
              Bit(ENUM_SKIN::SKIN_AIRPLANE))
        << "the granted skin is on disk at once";
}

TEST_F(SkinSelectTest, TheBonusIsPaidOnceWhenTheAdvertPays) {
    Open(Bit(ENUM_SKIN::SKIN_DEFAULT), ENUM_SKIN::SKIN_DEFAULT, 2500);
    EXPECT_EQ(bonus->m_TextBonus->GetText(), "+800");
    EXPECT_FALSE(bonus->PushButton()->Enabled());
    EXPECT_TRUE(bonus->Spinning());
    adverts->ready = true;
    runtime.RunFrames(1);
    EXPECT_TRUE(bonus->PushButton()->Enabled());
    EXPECT_FALSE(bonus->Spinning());
    EXPECT_FALSE(bonus->Polling());
    ASSERT_EQ(Button(ENUM_SKIN::SKIN_SWIM).State(), St::STATE_NOT_BUYABLE);

    Tap(*bonus->PushButton());
    ASSERT_EQ(adverts->shown.size(), 1u);
    adverts->ready = false;
    CloseAdvert(true);
    EXPECT_EQ(SaveData::Coin(), 3300) << "paid when the advert pays";
    EXPECT_EQ(OnDisk<std::int32_t>(SaveData::CoinKey), 3300) << "and flushed then";
    EXPECT_EQ(PlayData::Instance().DisplayCoin, 2500) << "the counter waits for the first coin";
    EXPECT_EQ(Button(ENUM_SKIN::SKIN_SWIM).State(), St::STATE_BUYABLE);
    EXPECT_FALSE(bonus->PushButton()->Enabled());
    runtime.RunFrames(90);  // the coins land
    EXPECT_EQ(SaveData::Coin(), 3300);
    EXPECT_EQ(PlayData::Instance().DisplayCoin, 3300);

    // Again, leaving the scene while the coins fly: paid once, and the next scene's count shows it.
    adverts->ready = true;
    runtime.RunFrames(1);
    Tap(*bonus->PushButton());
    CloseAdvert(true);
    LeaveScene();
    runtime.RunFrames(90);
    EXPECT_EQ(SaveData::Coin(), 4100);
    EXPECT_EQ(PlayData::Instance().DisplayCoin, 4100);
}

TEST_F(SkinSelectTest, TheBonusSaturatesAndANotWatchedAdvertPaysNothing) {
    adverts->ready = true;
    Open(Bit(ENUM_SKIN::SKIN_DEFAULT), ENUM_SKIN::SKIN_DEFAULT, INT_MAX - 100);
    Tap(*bonus->PushButton());
    CloseAdvert(false);
    EXPECT_EQ(SaveData::Coin(), INT_MAX - 100);
    EXPECT_TRUE(bonus->PushButton()->Enabled());
    Tap(*bonus->PushButton());
    CloseAdvert(true);
    EXPECT_EQ(SaveData::Coin(), INT_MAX);
}

// The real scene list: the title's skin button opens the wardrobe, Back returns to the same level,
// and its units wear the skin selected there.
class WardrobeSceneListTest : public SkinSelectTest {
protected:
    WardrobeSceneListTest() : SkinSelectTest(true) {}
    std::string Active() { return runtime.Scenes().ActiveScene().Name(); }
};

TEST_F(WardrobeSceneListTest, MainToWardrobeAndBackWearsTheSelectedSkinOnTheSameLevel) {
    SaveData::SetLevel(4);
    SaveData::SetHaveSkin(Bit(ENUM_SKIN::SKIN_DEFAULT) | Bit(ENUM_SKIN::SKIN_BAT));
    runtime.Scenes().LoadScene("Main");
    runtime.RunFrames(3);
    auto* title = runtime.Scenes().FindObjectOfType<UI::TopUI>(false);
    ASSERT_NE(title, nullptr);
    Tap(*title->skinSelectButton.Get());
    runtime.RunFrames(2);
    ASSERT_EQ(Active(), "SkinSelect");
    conductor = runtime.Scenes().FindObjectOfType<SkinSelectSceneConductor>(false);
    ASSERT_NE(conductor, nullptr);
    TapSkin(ENUM_SKIN::SKIN_BAT);
    EXPECT_EQ(SaveData::SelectedSkin(), ENUM_SKIN::SKIN_BAT);

    Tap(*conductor->m_Back.Get());
    runtime.RunFrames(3);
    ASSERT_EQ(Active(), "Main");
    EXPECT_EQ(SaveData::Level(), 4);
    EXPECT_EQ(PlayData::Instance().PlayingLevel, 4);
    const auto units = runtime.Scenes().FindObjectsOfType<Game::PlayerUnitSkinLoader>(false);
    ASSERT_FALSE(units.empty());
    for (const auto* unit : units) EXPECT_EQ(unit->LoadedSkin(), ENUM_SKIN::SKIN_BAT);
}

}  // namespace
