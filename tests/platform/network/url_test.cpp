/*
 * Checks how Url splits an http or https address into parts, refuses malformed ones, hides queries
 * for logging and builds the Host header.
 */
#include <gtest/gtest.h>

#include "platform/network/Url.h"

using engine::network::Url;

namespace {

TEST(UrlTest, Parses) {
    // Scheme and host come out in lower case while path and query keep theirs. A missing port
    // becomes 443 or 80 by scheme, a missing path "/", and the fragment is dropped.
    struct Case {
        const char* text;
        const char* scheme;
        const char* host;
        unsigned short port;
        const char* path;
        const char* query;
    } cases[] = {
        {"https://game.example:3000/", "https", "game.example", 3000, "/", ""},
        {"https://game.example:3000/chat", "https", "game.example", 3000, "/chat", ""},
        {"HTTPS://Game.Example/V3/PHP/rest.php?applicationKey=1&access_token=t", "https", "game.example", 443,
         "/V3/PHP/rest.php", "applicationKey=1&access_token=t"},
        {"http://127.0.0.1", "http", "127.0.0.1", 80, "/", ""},
        {"https://[::1]:8443/a?b#frag", "https", "::1", 8443, "/a", "b"},
        {"https://h?x=1", "https", "h", 443, "/", "x=1"},
    };
    for (const auto& c : cases) {
        Url u;
        ASSERT_TRUE(Url::parse(c.text, u)) << c.text;
        EXPECT_EQ(u.scheme, c.scheme) << c.text;
        EXPECT_EQ(u.host, c.host) << c.text;
        EXPECT_EQ(u.port, c.port) << c.text;
        EXPECT_EQ(u.path, c.path) << c.text;
        EXPECT_EQ(u.query, c.query) << c.text;
    }
}

TEST(UrlTest, RefusesWhatIsNotAnHttpAddress) {
    // Ports must be numbers from 1 to 65535, so 0, 70000 and 30x fail; user names, unclosed
    // brackets and spaces are refused as well.
    for (const char* text : {"", "game.example/a", "ftp://h/", "https://", "https://:3000/", "https://h:0/",
                             "https://h:70000/", "https://h:30x/", "https://user@h/", "https://[::1/",
                             "https://[zz]/", "https://h/a b", "https://h i/"}) {
        Url u;
        EXPECT_FALSE(Url::parse(text, u)) << text;
    }
}

TEST(UrlTest, RedactionDropsTheQuery) {
    EXPECT_EQ(Url::redacted("https://h/V3/PHP/rest.php?user_id=1&access_token=secret"),
              "https://h/V3/PHP/rest.php?<hidden>");
    EXPECT_EQ(Url::redacted("https://h:3000/chat"), "https://h:3000/chat");
    // The question mark after "#" belongs to the fragment, so there is no query to mark as hidden.
    EXPECT_EQ(Url::redacted("https://h/a#x?y"), "https://h/a");
}

TEST(UrlTest, HostHeader) {
    Url u;
    ASSERT_TRUE(Url::parse("https://h:3000/", u));
    EXPECT_EQ(u.hostHeader(), "h:3000");
    ASSERT_TRUE(Url::parse("https://h/", u));
    // 443 is the default for https and is left out.
    EXPECT_EQ(u.hostHeader(), "h");
    ASSERT_TRUE(Url::parse("https://[::1]:3000/", u));
    // Brackets, absent from the stored host, are put back so that the address's colons cannot be
    // taken for the port's.
    EXPECT_EQ(u.hostHeader(), "[::1]:3000");
    EXPECT_TRUE(u.isHostAnIpLiteral());
}

}  // namespace
