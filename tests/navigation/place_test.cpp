// SPDX-License-Identifier: GPL-3.0-or-later
#include "navigation/place.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/gesture.h"
#include "shell/item_id.h"

namespace paw {
namespace {

// Each spelling table reads back to the value it was written from: a name written twice, or
// a row out of the enum's order, would send a scene's binding or a saved name elsewhere.
template <std::size_t N, class Named>
void ExpectEachNameReadsBack(const std::string_view (&names)[N], Named named) {
  for (std::size_t i = 0; i < N; ++i) {
    SCOPED_TRACE(std::string(names[i]));
    const auto read = named(names[i]);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(static_cast<std::size_t>(*read), i);
  }
}

TEST(NamesTest, PlacesItemsAndSwipesReadBackFromTheirSpellings) {
  ExpectEachNameReadsBack(kPlaceNames, PlaceNamed);
  ExpectEachNameReadsBack(kItemNames, ItemNamed);
  ExpectEachNameReadsBack(kSwipeNames, SwipeNamed);
  for (const char* unknown : {"", "Default", "cellar"}) EXPECT_FALSE(PlaceNamed(unknown));
  EXPECT_FALSE(ItemNamed(""));
  EXPECT_TRUE("" != Item::Puzzle) << "no item selected is no item";
}

}  // namespace
}  // namespace paw
