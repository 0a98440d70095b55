// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace paw::bench {

// While on, every fsync of the benchmark binary this is linked into first takes 50 ms, as on
// an SD card or eMMC. The game's own calls reach it because the binary defines fsync itself.
void SlowSyncs(bool on);

}  // namespace paw::bench
