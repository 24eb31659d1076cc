// The big record files the benchmarks work on: a player file of players of
// this month, and a league file with some of them among players of other
// BBSes.
#pragma once

#include <filesystem>
#include <string>

#include "formats/records/player_record.h"

namespace tovrak::bench {

inline const std::string kLocalBbs = "The Dugout BBS";

// The day the players were last on: month "mm" and date "mm-dd-yy".
struct PlayerDay {
  std::string month;
  std::string date;
};

// Player `number`, as the door writes one: "PLAYER <number>", a few games won
// and lost.
PlayerRecord BenchPlayer(int number, const PlayerDay& day);

// Players 1 to `count`.
void WritePlayerFile(const std::filesystem::path& path, int count, const PlayerDay& day);

// The score to beat, then `count` players, `local` of them (players 1 to
// `local`) of kLocalBbs spread evenly among those of other BBSes.
void WriteLeagueFile(const std::filesystem::path& path, int count, int local, const PlayerDay& day);

}  // namespace tovrak::bench
