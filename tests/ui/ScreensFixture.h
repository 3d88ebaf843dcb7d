// ScreensFixture: a level's screens in a test: a fresh run of the game (GameFixture), the services a
// screen calls (haptics on, an advert double whose callbacks the test plays), the shipped text table
// and a finger that taps a widget where it is drawn. Test code only.
#pragma once

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "services/HapticManager.h"
#include "services/desktop/Vibrator.h"
#include "kit/RewardedAds.h"
#include "tests/services/ManualRewardedAdService.h"
#include "tests/support/GameFixture.h"
#include "ui/LocalizeTextMaster.h"

class ScreensFixture : public GameFixture {
protected:
    ScreensFixture() {
        Zumbra::HapticManager::Initialize();
        auto service = std::make_unique<ServicesTest::ManualRewardedAdService>();
        adverts = service.get();
        Vantrel::TovikKit::RewardedAds::SetService(std::move(service));
    }

    // The finger goes down on the widget's centre in one frame and comes up there in the next.
    void Tap(const Engine::Component& widget) {
        const Engine::Rect r = widget.GetGameObject().GetComponent<Engine::RectTransform>()->ScreenRect();
        const Engine::Vector2 at{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
        runtime.GetInput().SetPointer(true, at);
        runtime.RunFrames(1);
        runtime.GetInput().SetPointer(false, at);
        runtime.RunFrames(1);
    }
    // Medium impacts played since the test began.
    static std::size_t Vibrations() { return Desktop::Vibrator::Instance().Recorded().size(); }
    // Closes the newest advert shown, with or without the reward.
    void CloseAdvert(bool rewarded) {
        auto& request = *adverts->shown.back();
        request.onDisplayed.Invoke("unit");
        if (rewarded) request.onRewardReceived.Invoke("unit", "reward", 1);
        request.onHidden.Invoke("unit");
    }

    ServicesTest::ManualRewardedAdService* adverts = nullptr;  // owned by RewardedAds
};
