// DataFolderLock: a second holder of the same folder is refused and told who holds it; the folder is
// free again once the first lets go, and other folders are never in the way.
#include "app/DataFolderLock.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <optional>

#include "tests/core/save/SaveTestSupport.h"

namespace Swarm::App {
namespace {

TEST(DataFolderLockTest, OneHolderAtATimePerFolder) {
    SaveTest::TempDir dir;
    const std::filesystem::path folder = dir.Path() / "data" / "nested";  // made by the lock
    std::optional<DataFolderLock> first(std::in_place);
    ASSERT_EQ(first->Take(folder), "");
    EXPECT_TRUE(first->Held());

    DataFolderLock second;
    const std::string refused = second.Take(folder);
    EXPECT_FALSE(second.Held());
    EXPECT_NE(refused.find("another Swarm (process " + std::to_string(::getpid()) + ")"), std::string::npos)
        << refused;
    EXPECT_NE(refused.find(folder.string()), std::string::npos) << refused;

    DataFolderLock elsewhere;
    EXPECT_EQ(elsewhere.Take(dir.Path() / "other"), "");

    first.reset();
    EXPECT_EQ(second.Take(folder), "");
    EXPECT_TRUE(second.Held());
}

}  // namespace
}  // namespace Swarm::App
