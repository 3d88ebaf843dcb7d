// AdOverlay: the desktop's rewarded advert on screen: a full-screen sheet over everything while the
// desktop advert service plays an advert, with a countdown to the reward, a progress bar and a close
// button (closing before the end gives no reward); when the advert is over, a short finish card over
// the game says whether the reward was earned. It blocks every touch to the game while the advert
// plays. Not the advert's
// timing or outcome: DesktopRewardedAdService decides both and tells the game; the overlay reads its
// state once a frame and may only close it early. With another advert service installed it stays
// hidden. One per run, on a canvas that survives scene changes (Install); main thread only.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Zumbra::UI {

class AdOverlay : public Engine::Component {
public:
    static constexpr float FinishSeconds = 0.9f;  // seconds of real time the finish card stays up
    static constexpr int SortOrder = 1000;        // over every other canvas

    // Builds the overlay on its own canvas the first time in this run; later calls find it.
    static AdOverlay& Install();

    Engine::Handle<Engine::GameObject> sheet;     // everything of the overlay; hidden when idle
    Engine::Handle<Engine::GameObject> advert;    // the advert on its backdrop: countdown, close button
    Engine::Handle<Engine::Text> countdownLabel;  // whole seconds left, rounded up
    Engine::Handle<Engine::Image> progressFill;   // how much of the advert has played
    Engine::Handle<Engine::Button> closeButton;
    Engine::Handle<Engine::GameObject> earned;    // the finish card after a watched advert
    Engine::Handle<Engine::GameObject> noReward;  // the finish card after one closed early

    bool IsShowing() const;

protected:
    void Start() override;
    void Update() override;

private:
    void Close();

    bool _playing = false;         // an advert was playing when last looked at
    bool _closedByButton = false;  // the player closed the advert playing
    double _shownAt = 0;           // seconds of real time
    double _length = 0;            // seconds the advert playing lasts
    double _finishUntil = 0;
};

}  // namespace Zumbra::UI
