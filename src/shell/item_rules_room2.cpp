// Room 2's item rules: taking the puzzle piece and the tablet pieces, and spending them.
#include "shell/game_manager.h"

namespace paw {

void GameManager::GetItemActions_room2(const std::string&) {}
void GameManager::UsedItemAction_room2(const std::string&) {}

}  // namespace paw
