#pragma once

// Hands the table its computer players (`computerPlayerHooks`): the seats of
// each level, the top level's advisor and the local seat's assistant, which
// suggests with the intermediate strategy. Done once at launch, and by the
// tests that open tables.
void installComputerPlayers();
