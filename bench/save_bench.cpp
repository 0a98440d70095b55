// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "save/save_data.h"
#include "save/save_file.h"

namespace {

namespace fs = std::filesystem;

// A record well into room 1, so strings and arrays are not all at their short defaults.
paw::SaveData MidGame() {
  paw::SaveData data;
  data.createdSaveData = true;
  data.gameSceneName = "GameScene";
  data.gameChapter = 21;
  data.album_contents = {paw::AlbumPhoto::kUnlock, paw::AlbumPhoto::kUnlock,
                         paw::AlbumPhoto::kLock};
  data.bookStatus = {"2", "0pull", "1", "3", "4"};
  data.itemTank = paw::ItemState::kWater;
  data.itemBone = {paw::ItemState::kUsed, paw::ItemState::kGet, paw::ItemState::kNone};
  data.btnsTVShelf[3] = data.btnsTVShelf[7] = true;
  return data;
}

// One save as the game does it after every change: serialise and replace the file.
void BM_SaveToDisk(benchmark::State& state) {
  const fs::path dir = fs::temp_directory_path() / ("paw-save-bench-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  paw::SaveFile file(dir);
  const paw::SaveData data = MidGame();
  for (auto _ : state) {
    if (!file.Write(data)) state.SkipWithError("save failed");
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_SaveToDisk)->Unit(benchmark::kMicrosecond);

void BM_SerializeSaveData(benchmark::State& state) {
  const paw::SaveData data = MidGame();
  for (auto _ : state) benchmark::DoNotOptimize(paw::SerializeSaveData(data));
}
BENCHMARK(BM_SerializeSaveData);

void BM_ParseSaveData(benchmark::State& state) {
  const std::string text = paw::SerializeSaveData(MidGame());
  for (auto _ : state) benchmark::DoNotOptimize(paw::ParseSaveData(text));
}
BENCHMARK(BM_ParseSaveData);

}  // namespace
