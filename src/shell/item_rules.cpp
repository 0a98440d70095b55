// The item rules: where the camera must stand, what the record must say, and what taking or
// spending each item changes.
#include "shell/game_manager.h"

namespace paw {

void GameManager::GetItemActions(const std::string&) {}
void GameManager::UsedItemAction(const std::string&) {}

}  // namespace paw
