#pragma once

#include "MessageTable.hpp"

// A run that begins in a battle of the skeleton the device keeps, in place of
// the start-up and the lobby: the engine starts, the skeleton's records come
// from the game server, its figure and its mercenaries are built from them as
// the first lobby builds them, and the battle starts as the lobby's revival
// button starts one. The battle's way out leads to an empty scene. A failure
// to load is logged as an error, which fails the run.
void startBattleRun(MessageTable::Table messages);
