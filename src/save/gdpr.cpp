// SPDX-License-Identifier: GPL-3.0-or-later
#include "save/gdpr.h"

#include "platform/engine.h"

namespace paw {

// These spellings are the stored format, so changing one makes answers already saved under it read
// as unknown. A value outside the enum also gives "UNANSWERD".
const char* GdprAnswerName(GdprAnswer answer) {
  switch (answer) {
    case GdprAnswer::CONSENT:
      return "CONSENT";
    case GdprAnswer::NOT_CONSENT:
      return "NOT_CONSENT";
    case GdprAnswer::UNANSWERD:
      break;
  }
  return "UNANSWERD";
}

// Compares with GdprAnswerName so both directions share one spelling; a new answer must join this
// list to be readable.
std::optional<GdprAnswer> GdprAnswerFromName(std::string_view name) {
  for (const auto answer : {GdprAnswer::UNANSWERD, GdprAnswer::CONSENT, GdprAnswer::NOT_CONSENT}) {
    if (name == GdprAnswerName(answer)) return answer;
  }
  return std::nullopt;
}

void Gdpr::Declare(Declarations& d) {
  d.Handler("UserConsentGdpr", [this] { UserConsentGdpr(); });
  d.Handler("UserNotConsentGdpr", [this] { UserNotConsentGdpr(); });
}

void Gdpr::Awake() {
  // A store given to the constructor is kept. Without one the pointer is null until this runs, so
  // it must come before any reading or answering.
  if (!preferences_) preferences_ = &engine().preferences;
}

void Gdpr::UserConsentGdpr() { Answer(GdprAnswer::CONSENT); }

void Gdpr::UserNotConsentGdpr() { Answer(GdprAnswer::NOT_CONSENT); }

// A refusal counts as an answer too.
bool Gdpr::IsUserAnswerdGdpr() { return Status() != GdprAnswer::UNANSWERD; }

bool Gdpr::IsUserConsentGdpr() { return Status() == GdprAnswer::CONSENT; }

GdprAnswer Gdpr::Status() {
  if (const auto answer = GdprAnswerFromName(preferences_->GetString(STATUS_KEY))) return *answer;
  // Absent or an unknown text: no answer yet, and the store says so from now on.
  preferences_->SetString(STATUS_KEY, GdprAnswerName(GdprAnswer::UNANSWERD));
  return GdprAnswer::UNANSWERD;
}

void Gdpr::Answer(GdprAnswer answer) {
  preferences_->SetString(STATUS_KEY, GdprAnswerName(answer));
  preferences_->Flush();
}

}  // namespace paw
