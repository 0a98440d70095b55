// SPDX-License-Identifier: GPL-3.0-or-later
#include "save/gdpr.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/files.h"

namespace paw {
namespace {

using testing::FileSizeLimit;
using testing::LogCapture;
using testing::Slurp;
using testing::Spit;
using testing::TempDir;

namespace fs = std::filesystem;

TEST(Gdpr, FreshInstallIsUnansweredAndSaysSo) {
  TempDir dir;
  Preferences prefs(dir.path() / Preferences::FILE_NAME);
  Gdpr gdpr(prefs);
  // Constructing Gdpr stores nothing; it is the first question that writes the unanswered state.
  // The later checks spell the key out, which pins its text as well as the constant.
  EXPECT_FALSE(prefs.HasKey(Gdpr::STATUS_KEY));
  EXPECT_FALSE(gdpr.IsUserAnswerdGdpr());
  EXPECT_EQ(prefs.GetString("GdprStatus"), "UNANSWERD");
  EXPECT_FALSE(gdpr.IsUserConsentGdpr());
  EXPECT_EQ(prefs.GetString("GdprStatus"), "UNANSWERD");
}

TEST(Gdpr, AnswersAreStoredByNameAndKept) {
  struct Case {
    // A pointer to the member function lets one loop drive both answers.
    void (Gdpr::*answer)();
    const char* stored;
    bool consent;
  };
  const Case cases[] = {
      {&Gdpr::UserNotConsentGdpr, "NOT_CONSENT", false},
      {&Gdpr::UserConsentGdpr, "CONSENT", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    // Declared outside the inner block, so the directory outlives the first Preferences and the
    // second one reads the same file.
    TempDir dir;
    {
      Preferences prefs(dir.path() / Preferences::FILE_NAME);
      Gdpr gdpr(prefs);
      (gdpr.*c.answer)();
      EXPECT_EQ(prefs.GetString("GdprStatus"), c.stored);
      // A refusal counts as answered too; only the consent question tells the two answers apart.
      EXPECT_TRUE(gdpr.IsUserAnswerdGdpr());
      EXPECT_EQ(gdpr.IsUserConsentGdpr(), c.consent);
    }
    // The answer outlives the session without anyone else flushing.
    Preferences reloaded(dir.path() / Preferences::FILE_NAME);
    Gdpr again(reloaded);
    EXPECT_TRUE(again.IsUserAnswerdGdpr());
    EXPECT_EQ(again.IsUserConsentGdpr(), c.consent);
  }
}

TEST(Gdpr, ChangedAnswerReplacesTheOld) {
  TempDir dir;
  Preferences prefs(dir.path() / Preferences::FILE_NAME);
  Gdpr gdpr(prefs);
  gdpr.UserConsentGdpr();
  gdpr.UserNotConsentGdpr();
  EXPECT_TRUE(gdpr.IsUserAnswerdGdpr());
  EXPECT_FALSE(gdpr.IsUserConsentGdpr());
}

TEST(Gdpr, UnknownStoredTextReadsAsUnansweredAndIsReplaced) {
  // Near misses: wrong case, a number, a trailing space, a space for the underscore, and
  // UNANSWERED where the stored word is spelled UNANSWERD. The match is exact, with no trimming.
  for (const char* stored : {"", "consent", "1", "CONSENT ", "NOT CONSENT", "UNANSWERED"}) {
    SCOPED_TRACE(stored);
    TempDir dir;
    Preferences prefs(dir.path() / Preferences::FILE_NAME);
    prefs.SetString(Gdpr::STATUS_KEY, stored);
    Gdpr gdpr(prefs);
    // Consent is asked first, so the replaced text below shows that this question mends the store
    // without the other one.
    EXPECT_FALSE(gdpr.IsUserConsentGdpr());
    EXPECT_EQ(prefs.GetString("GdprStatus"), "UNANSWERD");
    EXPECT_FALSE(gdpr.IsUserAnswerdGdpr());
  }
}

TEST(Gdpr, ClearedStoreForgetsTheAnswer) {
  TempDir dir;
  Preferences prefs(dir.path() / Preferences::FILE_NAME);
  Gdpr gdpr(prefs);
  gdpr.UserConsentGdpr();
  // Cleared behind the back of a live Gdpr: its next question has to go to the store and not to an
  // answer it remembers.
  prefs.DeleteAll();
  EXPECT_FALSE(gdpr.IsUserAnswerdGdpr());
  EXPECT_EQ(prefs.GetString("GdprStatus"), "UNANSWERD");
}

TEST(GdprAnswer, NamesAreTheStoredTexts) {
  EXPECT_STREQ(GdprAnswerName(GdprAnswer::UNANSWERD), "UNANSWERD");
  EXPECT_STREQ(GdprAnswerName(GdprAnswer::CONSENT), "CONSENT");
  EXPECT_STREQ(GdprAnswerName(GdprAnswer::NOT_CONSENT), "NOT_CONSENT");
  // Pins the number as well as the name, so reordering the enumerators fails here.
  EXPECT_EQ(static_cast<int>(GdprAnswer::NOT_CONSENT), 2);
  for (const auto answer : {GdprAnswer::UNANSWERD, GdprAnswer::CONSENT, GdprAnswer::NOT_CONSENT}) {
    EXPECT_EQ(GdprAnswerFromName(GdprAnswerName(answer)), answer);
  }
  // An unknown name gives no value here; turning that into UNANSWERD is left to Gdpr.
  EXPECT_EQ(GdprAnswerFromName("Consent"), std::nullopt);
}

}  // namespace
}  // namespace paw
