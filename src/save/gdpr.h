// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The player's consent answer, kept by name in the preferences store.

#include <optional>
#include <string_view>

#include "platform/controller.h"
#include "platform/preferences.h"

namespace paw {

enum class GdprAnswer { UNANSWERD = 0, CONSENT = 1, NOT_CONSENT = 2 };

// The stored name of an answer: "UNANSWERD", "CONSENT" or "NOT_CONSENT".
const char* GdprAnswerName(GdprAnswer answer);

// The answer of a stored name; nullopt for any other text.
std::optional<GdprAnswer> GdprAnswerFromName(std::string_view name);

// A scene component whose answers the scene's controls may bind; the game's behaviour does
// not depend on them.
class Gdpr : public Controller {
 public:
  static constexpr const char* STATUS_KEY = "GdprStatus";

  // On a scene object: uses the engine's preferences store.
  Gdpr() = default;
  explicit Gdpr(Preferences& preferences) : preferences_(&preferences) {}

  void Declare(Declarations& d) override;
  void Awake() override;

  // The answers are flushed at once: a consent choice must survive a crash.
  void UserConsentGdpr();
  void UserNotConsentGdpr();

  // Reading stores "UNANSWERD" when the key is absent or holds an unknown text.
  bool IsUserAnswerdGdpr();
  bool IsUserConsentGdpr();

 private:
  GdprAnswer Status();
  void Answer(GdprAnswer answer);

  Preferences* preferences_ = nullptr;
};

}  // namespace paw
