// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: any bytes read as a save file. Loading must never crash, and whatever a
// load accepts must write back to a text that loads to the same record with nothing to mend.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "save/save_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  paw::SaveParse parsed = paw::ParseSaveData(text);
  if (!parsed.valid) return 0;
  paw::RepairResumeScene(parsed);
  const std::string written = paw::SerializeSaveData(parsed.data);
  paw::SaveParse again = paw::ParseSaveData(written);
  paw::RepairResumeScene(again);
  if (!again.valid || !again.repairs.empty() || !(again.data == parsed.data) ||
      paw::SerializeSaveData(again.data) != written) {
    std::abort();
  }
  return 0;
}
