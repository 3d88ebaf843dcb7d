// Which content folder the program reads: --content-dir over the installed layout over the source
// tree; a --content-dir that is not a directory is refused with exit code 2, and no folder at all
// with exit code 1, each with one line naming what was looked at.
#include <gtest/gtest.h>

#include <fstream>

#include "app/ContentFolder.h"
#include "tests/core/save/SaveTestSupport.h"

using namespace Swarm::App;

TEST(ContentFolderTest, TheOptionThenTheInstalledFolderThenTheSourceTree) {
    SaveTest::TempDir tmp;
    const std::filesystem::path root = tmp.Path();
    // An installed program, P/bin/swarm beside P/share/swarm/content, and a source tree elsewhere.
    const std::filesystem::path installed = root / "p" / "share" / "swarm" / "content";
    const std::filesystem::path source = root / "src" / "content", given = root / "mine";
    for (const auto& dir : {installed, source, given, root / "p" / "bin", root / "build"})
        std::filesystem::create_directories(dir);
    std::ofstream(root / "a-file") << "not a folder";
    const std::filesystem::path installedProgram = root / "p" / "bin" / "swarm";
    const std::filesystem::path buildProgram = root / "build" / "swarm";

    struct Case {
        const char* what;
        std::string given;
        std::filesystem::path program, source;
        std::filesystem::path expected;  // empty: refused
        int exitCode;
        const char* named;  // what the refusal's line names
    };
    const Case cases[] = {
        {"the option wins over an installed folder", given.string(), installedProgram, source, given, 0, ""},
        {"installed beside the program", "", installedProgram, source, installed, 0, ""},
        {"a program in the build tree reads the source tree's", "", buildProgram, source, source, 0, ""},
        {"an unknown program reads the source tree's", "", "", source, source, 0, ""},
        {"a missing --content-dir", (root / "missing").string(), installedProgram, source, "", 2, "missing"},
        {"a --content-dir that is a file", (root / "a-file").string(), installedProgram, source, "", 2, "a-file"},
        {"no folder anywhere", "", buildProgram, root / "gone", "", 1, "--content-dir"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ContentFolder found = FindContentFolder(c.given, c.program, c.source);
        EXPECT_EQ(found.dir, c.expected);
        EXPECT_EQ(found.exitCode, c.exitCode);
        if (c.expected.empty()) {
            EXPECT_NE(found.error.find(c.named), std::string::npos) << found.error;
            EXPECT_EQ(found.error.find('\n'), std::string::npos) << "one line";
        } else {
            EXPECT_TRUE(found.error.empty()) << found.error;
        }
    }
}
