// Opening web addresses: only https addresses go out, whole; with no browser they are recorded and
// appended to links.log; a browser that fails is logged; the shipped addresses are all allowed.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/Runtime.h"
#include "services/Links.h"
#include "services/UrlOpener.h"
#include "tests/core/save/SaveTestSupport.h"

namespace {

using Zumbra::UrlOpener;

// The constructor points the runtime's data path at this test's own temporary folder, so the log
// that LogLines reads holds just what the test itself caused to be written.
class UrlOpenerTest : public ::testing::Test {
protected:
    UrlOpenerTest() { runtime.App().SetPersistentDataPath(dir.Path()); }
    // Returns one entry per line of the log. If the file was never made, the stream fails at once
    // and the result is empty, so an empty result covers both a missing file and an empty one.
    std::vector<std::string> LogLines() const {
        std::vector<std::string> lines;
        std::ifstream in(dir.Path() / UrlOpener::LogFileName);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // Declared before the runtime, so it is made first and destroyed last: the folder still exists
    // while the runtime shuts down.
    SaveTest::TempDir dir;
    Engine::Runtime runtime;
};

TEST_F(UrlOpenerTest, OnlyHttpsAddressesAreOpened) {
    // Nearly every entry differs from an acceptable address in one respect: the case of the
    // scheme, a missing host, another scheme, or a space, newline or quote at some place in it.
    const char* refused[] = {
        "", "http://example.com/", "HTTPS://example.com/", "https://", "https:///etc/passwd",
        "file:///etc/passwd", "javascript:alert(1)", "https://example.com/a b", "https://example.com/\n",
        "https://example.com/\";rm -rf ~", "ftp://example.com/", " https://example.com/",
    };
    SaveTest::LogCapture log;
    for (const char* url : refused) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(UrlOpener::Open(url));
    }
    EXPECT_NE(log.Text().find("refused"), std::string::npos);
    // The prefix is 20 characters, so the whole is MaxLength + 20. The padding is plain letters,
    // which leaves the length as the only ground for refusal.
    EXPECT_FALSE(UrlOpener::Open(std::string("https://example.com/") + std::string(UrlOpener::MaxLength, 'a')));
    // Checked before anything valid is opened, so the exact comparisons further down start from
    // two empty lists.
    EXPECT_TRUE(UrlOpener::Recorded().empty());
    EXPECT_TRUE(LogLines().empty());

    EXPECT_TRUE(UrlOpener::Open("https://example.com/path?q=1&r=2#top"));
    EXPECT_TRUE(UrlOpener::Open("https://www.example.com/"));
    const std::vector<std::string> opened{"https://example.com/path?q=1&r=2#top", "https://www.example.com/"};
    EXPECT_EQ(UrlOpener::Recorded(), opened);
    EXPECT_EQ(LogLines(), opened);
}

// In the window the address goes to the browser whole and is not recorded; a failure is logged.
TEST_F(UrlOpenerTest, TheBrowserGetsTheAddressWholeAndAFailureIsLogged) {
    std::vector<std::string> given;
    bool works = true;
    // Both locals are captured by reference: setting works to false later changes the browser's
    // answer without installing another one.
    UrlOpener::SetBrowser([&](const std::string& url) {
        given.push_back(url);
        return works;
    });
    EXPECT_TRUE(UrlOpener::Open("https://example.com/a?b=c;d"));
    works = false;
    SaveTest::LogCapture log;
    EXPECT_FALSE(UrlOpener::Open("https://example.com/"));
    EXPECT_NE(log.Text().find("did not open https://example.com/"), std::string::npos) << log.Text();
    EXPECT_FALSE(UrlOpener::Open("http://example.com/")) << "refused before the browser";
    // The address that failed is in the list too, since the browser was asked first; the http one
    // is absent because it never got that far.
    EXPECT_EQ(given, (std::vector<std::string>{"https://example.com/a?b=c;d", "https://example.com/"}));
    EXPECT_TRUE(UrlOpener::Recorded().empty());
}

// A non-https address in the configuration is left empty and counted; the shipped file has none.
TEST_F(UrlOpenerTest, TheConfiguredAddresses) {
    Zumbra::Links::Values bad;
    SaveTest::LogCapture log;
    // The result is the number of addresses turned down: only store uses http here, hence 1.
    EXPECT_EQ(Zumbra::Links::Parse("Links", R"({"store": "http://store.example/", "twitter": "https://x.example/",
        "instagram": "https://i.example/", "facebook": "https://f.example/", "youtube": "https://y.example/",
        "website": "https://w.example/"})", bad), 1);
    // A bad address costs its own field alone; its neighbours in the same JSON are still read.
    EXPECT_EQ(bad.store, "");
    EXPECT_EQ(bad.twitter, "https://x.example/");
    EXPECT_NE(log.Text().find("store"), std::string::npos);

    Zumbra::Links::Values shipped;
    const auto text = Engine::Resources::LoadText(Zumbra::Links::ResourcePath);
    // ASSERT and not EXPECT, because the text is dereferenced on the next line.
    ASSERT_TRUE(text);
    EXPECT_EQ(Zumbra::Links::Parse("Links", *text, shipped), 0);
    for (const std::string* url : {&shipped.store, &shipped.twitter, &shipped.instagram, &shipped.facebook,
                                   &shipped.youtube, &shipped.website})
        EXPECT_TRUE(UrlOpener::IsAllowed(*url)) << *url;
}

}  // namespace
