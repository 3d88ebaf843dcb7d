// The store review request made when the title shows: only on the designer's review levels, never
// after the player reviewed, at most once in a run however often a listed level is retried; the
// store's own sheet first, the game's dialog when the sheet cannot be shown.
#include <gtest/gtest.h>

#include "core/PlayData.h"
#include "core/SaveData.h"
#include "services/AndroidInAppReviewManager.h"
#include "services/desktop/InAppReviewService.h"
#include "tests/support/CaseNames.h"
#include "tests/support/GameFixture.h"
#include "ui/DialogManager.h"
#include "ui/ReviewDialog.h"
#include "ui/ReviewManager.h"

namespace {

struct ReviewCase {
    const char* name;
    int level;
    bool hasReviewed;
    bool supported;       // the store's in-app review exists (never on the desktop)
    bool sheetShown;      // and its sheet could be shown
    int requests;         // titles shown in the run
    int flows;            // in-app flows run
    bool reviewedAfter;   // HasReviewed afterwards
    bool asked;
    int dialogs;          // times the game's own review dialog came up (each closed with No)
};
void PrintTo(const ReviewCase& c, std::ostream* os) { *os << c.name; }

class ReviewRequest : public GameFixture, public ::testing::WithParamInterface<ReviewCase> {};

TEST_P(ReviewRequest, AskedOnlyWhenDue) {
    const ReviewCase& c = GetParam();
    Zumbra::UI::DialogManager& dialogs = Zumbra::UI::DialogManager::Create();
    AndroidInAppReviewManager::Initialize();
    Desktop::InAppReviewService::Instance().SetSupported(c.supported);
    Desktop::InAppReviewService::Instance().SetFlowSucceeds(c.sheetShown);
    Zumbra::SaveData::SetHasReviewed(c.hasReviewed);
    Zumbra::PlayData::Instance().PlayingLevel = c.level;
    int shown = 0;
    for (int i = 0; i < c.requests; ++i) {
        Zumbra::ReviewManager::RequestReviewIfNeed();
        if (auto* dialog = dynamic_cast<Zumbra::UI::ReviewDialog*>(dialogs.Current())) {
            ++shown;
            dialog->Hide();  // No
            runtime.RunFrames(1);
        }
    }
    EXPECT_EQ(Desktop::InAppReviewService::Instance().Flows(), c.flows);
    EXPECT_EQ(Zumbra::SaveData::HasReviewed(), c.reviewedAfter);
    EXPECT_EQ(Zumbra::ReviewManager::AskedThisRun(), c.asked);
    EXPECT_EQ(shown, c.dialogs);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReviewRequest,
    ::testing::Values(
        // The designer's levels are 5, 15 and 30 (GameFixture's constants keep the asset's default).
        ReviewCase{"DesktopFallsBackToTheDialog", 5, false, false, false, 1, 0, false, true, 1},
        ReviewCase{"SheetShownMarksReviewed", 15, false, true, true, 1, 1, true, true, 0},
        ReviewCase{"SheetFailingFallsBackToTheDialog", 30, false, true, false, 1, 1, false, true, 1},
        ReviewCase{"RetriedLevelAskedOnce", 5, false, true, false, 3, 1, false, true, 1},
        ReviewCase{"UnlistedLevel", 4, false, true, true, 1, 0, false, false, 0},
        ReviewCase{"NeverAfterReviewed", 5, true, true, true, 1, 0, true, false, 0}),
    TestCases::ByName);

}  // namespace
