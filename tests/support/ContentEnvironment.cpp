// Every test reads the content folder the program built from this tree reads (the source tree's),
// as the program chooses it; tests that need other content swap the root themselves.
#include <gtest/gtest.h>

#include "app/ContentFolder.h"
#include "engine/assets/Resources.h"

namespace {

class ContentEnvironment : public ::testing::Environment {
public:
    void SetUp() override { Engine::Resources::SetContentRoot(Swarm::App::FindContentFolder("").dir); }
};

[[maybe_unused]] ::testing::Environment* const s_content =
    ::testing::AddGlobalTestEnvironment(new ContentEnvironment);

}  // namespace
