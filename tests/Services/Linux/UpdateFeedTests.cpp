#include "FeedSigner.h"
#include "UpdateFeed.h"
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <variant>

using namespace quillane;
using UpdateFeed::Fault;

namespace {

const std::string kAnnouncement =
    R"({"version": "1.10", "date": "2026-11-22T10:30:05Z", "page": "https://example.org/get?it#now",)"
    R"( "notes": "Faster.\n\tSmaller — and “quieter”."})";

// The announcement with one field in other words, as they stand in JSON.
std::string with(const std::string& key, const std::string& value) {
    std::string text =
        R"({"version": "1.10", "date": "2026-11-22T10:30:05Z", "page": "https://example.org/"})";
    const std::string name = "\"" + key + "\": ";
    if (const auto begin = text.find(name); begin != std::string::npos) {
        const auto end = text.find_first_of(",}", begin);
        return text.replace(begin + name.size(), end - begin - name.size(), value);
    }
    return text.insert(1, name + value + ", ");
}

bool isRead(const std::string& announcement) {
    return UpdateFeed::parse(announcement).has_value();
}

class SignedFeed : public testing::Test {
  protected:
    // Why nothing is read of it; fails where something is.
    Fault fault(const std::string& text) const {
        const auto answer = UpdateFeed::read(text, m_signer.publicKey());
        const auto* const found = std::get_if<Fault>(&answer);
        EXPECT_NE(found, nullptr) << text.substr(0, 200);
        return found == nullptr ? Fault{-1} : *found;
    }

    FeedSigner m_signer;
    const std::string m_feed = m_signer.feed(kAnnouncement);
};

} // namespace

TEST_F(SignedFeed, TellsTheVersionTheDateThePageAndTheNotes) {
    const auto answer = UpdateFeed::read(m_feed, m_signer.publicKey());
    const auto* const update = std::get_if<AppUpdate>(&answer);
    ASSERT_NE(update, nullptr);
    EXPECT_EQ(update->version.text(), "1.10");
    EXPECT_EQ(update->date, Date::fromUnix(1'795'343'405));
    EXPECT_EQ(update->page, "https://example.org/get?it#now");
    EXPECT_EQ(update->notes, "Faster.\n\tSmaller — and “quieter”.");
}

TEST_F(SignedFeed, OneBitAnywhereMakesItAForgery) {
    for (std::size_t i = 0; i < m_feed.size(); ++i) {
        std::string text = m_feed;
        text[i] = static_cast<char>(text[i] ^ 1);
        EXPECT_EQ(fault(text), Fault::notSigned) << i;
    }
}

TEST_F(SignedFeed, AnotherKeyIsAForgery) {
    EXPECT_EQ(fault(FeedSigner(2).feed(kAnnouncement)), Fault::notSigned);
    const auto answer = UpdateFeed::read(m_feed, "");
    EXPECT_TRUE(std::holds_alternative<Fault>(answer)) << "a build without a key believes nobody";
}

TEST_F(SignedFeed, WhatIsCutShortIsAForgery) {
    for (std::size_t size = 0; size < m_feed.size(); ++size) {
        EXPECT_EQ(fault(m_feed.substr(0, size)), Fault::notSigned) << size;
    }
}

TEST_F(SignedFeed, LinesOfAnotherKindAreAForgery) {
    const auto line = m_feed.substr(0, m_feed.find('\n'));
    for (const std::string& text :
         {line + "\r\n" + kAnnouncement, line + '\n' + m_feed, line + "\n\n" + kAnnouncement, '\n' + m_feed,
          ' ' + m_feed, line + " \n" + kAnnouncement, line.substr(0, 86) + "A=\n" + kAnnouncement,
          line.substr(0, 86) + '\n' + kAnnouncement, line + kAnnouncement, m_feed + '\n',
          "\xEF\xBB\xBF" + m_feed, line.substr(0, 40) + '-' + line.substr(40) + '\n' + kAnnouncement}) {
        EXPECT_EQ(fault(text), Fault::notSigned) << text.substr(0, 100);
    }
}

TEST_F(SignedFeed, WhatIsTooLargeIsNotLookedAt) {
    const auto room = UpdateFeed::kMostBytes - m_feed.size();
    const auto answer =
        UpdateFeed::read(m_signer.feed(kAnnouncement + std::string(room, ' ')), m_signer.publicKey());
    EXPECT_TRUE(std::holds_alternative<AppUpdate>(answer)) << "just within";
    EXPECT_EQ(fault(m_signer.feed(kAnnouncement + std::string(room + 1, ' '))), Fault::notSigned);
    EXPECT_FALSE(isRead(kAnnouncement + std::string(UpdateFeed::kMostBytes, ' ')));
}

TEST_F(SignedFeed, WhatIsSignedAndNoAnnouncementIsUnreadable) {
    for (const std::string& text :
         {std::string(), std::string("{}"), std::string("[]"), std::string("\"1.10\""), kAnnouncement + '}',
          kAnnouncement + std::string(1, '\0'), '[' + kAnnouncement + ']', "\xEF\xBB\xBF[]" + kAnnouncement,
          std::string(UpdateFeed::kMostBytes - 100, '[')}) {
        EXPECT_EQ(fault(m_signer.feed(text)), Fault::unreadable) << text.substr(0, 100);
    }
}

// By the program of the library, as tools/sign-feed calls it.
TEST_F(SignedFeed, WhatTheToolOfTheMakersSignedIsRead) {
    std::ifstream file(QUILLANE_FUZZ_CORPUS "/update-feed/feed", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)), {});
    EXPECT_TRUE(std::holds_alternative<AppUpdate>(UpdateFeed::read(text, m_signer.publicKey())));
}

TEST(UpdateFeed, MayLackNotesAndHoldMore) {
    EXPECT_TRUE(isRead(with("later", R"({"a": [1, 2]})")));
    EXPECT_EQ(UpdateFeed::parse(with("later", "1"))->notes, "");
    EXPECT_TRUE(isRead("\r\n" + with("later", "1") + "\r\n"));
}

TEST(UpdateFeed, NeedsAVersion) {
    EXPECT_TRUE(isRead(with("version", R"("2.0.1")")));
    for (const char* value : {R"("")", R"("1.x")", "1.1", "null", R"(["1.1"])", R"("1.1 ")"}) {
        EXPECT_FALSE(isRead(with("version", value))) << value;
    }
}

TEST(UpdateFeed, NeedsAMomentInUTC) {
    EXPECT_TRUE(isRead(with("date", R"("2028-02-29T23:59:59Z")")));
    EXPECT_EQ(UpdateFeed::parse(with("date", R"("2001-01-01T00:00:00Z")"))->date, Date{0});
    for (const char* value :
         {R"("")", R"("2026-11-22")", R"("2026-11-22T10:30:05")", R"("2026-11-22T10:30:05+")",
          R"("2026-11-22 10:30:05Z")", R"("2026-13-22T10:30:05Z")", R"("2027-02-29T10:30:05Z")",
          R"("2026-11-00T10:30:05Z")", R"("2026-11-22T24:30:05Z")", R"("2026-11-22T10:60:05Z")",
          R"("2026-11-22T10:30:60Z")", R"("2026-1a-22T10:30:05Z")", R"("12026-1-22T10:30:05Z")", "20261122",
          "null"}) {
        EXPECT_FALSE(isRead(with("date", value))) << value;
    }
}

TEST(UpdateFeed, NeedsAPageThatIsNoneButHttps) {
    for (const char* value : {"https://example.org", "https://a.example.org:8443/b/c.html?d=e&f=%20#g",
                              "https://a?b", "https://example.org/@someone"}) {
        EXPECT_TRUE(isRead(with("page", '"' + std::string(value) + '"'))) << value;
    }
    for (const char* value : {"",
                              "http://example.org/",
                              "HTTPS://example.org/",
                              "https:/example.org/",
                              "https://",
                              "https:///a",
                              "file:///etc/passwd",
                              "javascript:alert(1)",
                              " https://example.org/",
                              "https://example.org/a b",
                              "https://example.org@evil.example/",
                              "https://example.org:8443@evil.example/",
                              "https://:443/",
                              "https://example.org:44a/",
                              "https://-a/",
                              "https://.a/",
                              "https://[::1]/",
                              "https://exämple.org/",
                              "https://example.org/\\u0000",
                              "https://example.org/\\n",
                              "https://example.org/\\\"",
                              "https://example.org\\\\@evil.example/",
                              "https://example.org/<a>"}) {
        EXPECT_FALSE(isRead(with("page", '"' + std::string(value) + '"'))) << value;
    }
    EXPECT_FALSE(isRead(with("page", "7")));
    const std::string longest = "https://example.org/" + std::string(UpdateFeed::kMostBytesOfPage - 20, 'a');
    EXPECT_TRUE(isRead(with("page", '"' + longest + '"')));
    EXPECT_FALSE(isRead(with("page", '"' + longest + "a\"")));
}

TEST(UpdateFeed, TakesNotesOfPlainTextAndOfABoundedLength) {
    for (const char* value : {R"("\u0000")", R"("\u001b[31m")", R"("a\rb")", R"("\u007f")", "\"a\nb\"",
                              "\"\xff\"", R"("\ud800")", "null", "[]"}) {
        EXPECT_FALSE(isRead(with("notes", value))) << value;
    }
    const std::string longest(UpdateFeed::kMostBytesOfNotes, 'a');
    EXPECT_EQ(UpdateFeed::parse(with("notes", '"' + longest + '"'))->notes, longest);
    EXPECT_FALSE(isRead(with("notes", '"' + longest + "a\"")));
}

TEST(UpdateFeed, DeepNestingCostsNothing) {
    const auto half = UpdateFeed::kMostBytes / 2 - 100;
    EXPECT_TRUE(isRead(with("later", std::string(half, '[') + std::string(half, ']'))));
}
