// ReviewDialog: its layout and its two answers.
#include "ui/ReviewDialog.h"

#include "core/AppConst.h"
#include "core/SaveData.h"
#include "services/NativeUtils.h"
#include "ui/UiFactory.h"
#include "ui/CommandTargets.h"

namespace Zumbra::UI {

// Lays out the review request and answers its two buttons. Build creates the frame, attaches the
// dialog and stores both buttons in handles; Start subscribes to whichever handles are filled. Yes
// records the answer and both buttons end in Hide, with the subscriptions kept in the dialog's own
// bag.
ReviewDialog& ReviewDialog::Build(Engine::Transform& parent) {
    Frame frame = BuildFrame(Name, parent, {940, 900}, "REVIEW_TITLE");
    auto& dialog = frame.root.AddComponent<ReviewDialog>();
    Engine::Transform& w = frame.window;

    // Five gold stars, drawn as text (the fonts carry the star).
    Engine::Text& stars = UiFactory::Label(UiFactory::Node("Stars", w, {0.5f, 1}, {800, 130}, {0, -180}),
                                           "\u2605\u2605\u2605\u2605\u2605", 110, Palette::Gold);
    stars.outlineWidth = 0;
    Engine::Text& ask = UiFactory::LocalizedLabel(UiFactory::Node("Message", w, {0.5f, 1}, {820, 200}, {0, -330}),
                                                  "REVIEW_MESSAGE", 54);
    // Translations differ in length, so the message may shrink from 54 down to 30 to stay in its
    // box.
    ask.bestFit = true;
    ask.minFontSize = 30;
    ask.maxFontSize = 54;

    dialog.yesButton = UiFactory::RoundButton("Yes", w, {0.5f, 0}, {600, 130}, {0, 210}, Palette::Go,
                                              "REVIEW_YES", 64);
    Engine::Button& no = UiFactory::RoundButton("No", w, {0.5f, 0}, {600, 110}, {0, 60}, Palette::Calm,
                                                "REVIEW_NO", 54);
    // Both components go on No, the answer that records nothing and just hides the dialog.
    no.GetGameObject().AddComponent<DefaultButton>();
    no.GetGameObject().AddComponent<BackButton>();
    dialog.noButton = no;
    return dialog;
}

void ReviewDialog::Start() {
    auto& bag = Disposables();
    if (Engine::Button* yes = yesButton.Get())
        yes->OnClickAsObservable()
            .Subscribe([this] {
                Vantrel::Native::NativeUtils::OpenReview(AppConst::AppleID());
                // Pressing Yes counts as a review, whatever happens on the store page. The flag
                // must be set before the flush that writes it.
                SaveData::SetHasReviewed(true);
                SaveData::Flush();  // on disk at once, so the player is never asked again
                Hide();
            })
            .AddTo(bag);
    if (Engine::Button* no = noButton.Get())
        no->OnClickAsObservable().Subscribe([this] { Hide(); }).AddTo(bag);
}

}  // namespace Zumbra::UI
