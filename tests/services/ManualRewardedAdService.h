// ManualRewardedAdService: a test double of the advertising service: it keeps every request it is
// shown and lets the test play the service's callbacks in any order. Test code only.
#pragma once

#include <memory>
#include <vector>

#include "kit/IRewardedAdService.h"

namespace ServicesTest {

class ManualRewardedAdService final : public Vantrel::TovikKit::IRewardedAdService {
public:
    bool ready = true;
    std::vector<std::shared_ptr<Vantrel::TovikKit::RewardedAdRequest>> shown;

    void Start() override {}
    bool IsReady() const override { return ready; }
    void Show(std::shared_ptr<Vantrel::TovikKit::RewardedAdRequest> request) override {
        shown.push_back(std::move(request));
    }
};

}  // namespace ServicesTest
